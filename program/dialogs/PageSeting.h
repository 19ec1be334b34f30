// The page setup dialog: background, paper, orientation, zoom, page numbers
// and margins of the document. It edits a copy of the editor's page record
// and hands it back only when something changed; the editor records the
// change as one undo step.
#pragma once

#include <QDialog>
#include <array>

#include "platform/window/window.h"
#include "tools/records/DocumentRecords.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

class PageSeting : public QDialog {
  public:
    explicit PageSeting(QWidget* parent);

    // Fills the dialog from the editor whose window is editor and shows it
    // modally; returns when it closes.
    void Show(plat::Hwnd editor);

    QComboBox* PageColorCombo = nullptr;
    QComboBox* PageSizeCombo = nullptr;
    std::array<QRadioButton*, 2> PaperFX{};
    QLineEdit* ScaleText = nullptr;
    QComboBox* PageWordPos = nullptr;
    QComboBox* PageWordSize = nullptr;
    std::array<QLineEdit*, 4> RectTxt{};  // top, bottom, left, right
    std::array<UpDown*, 4> UpDownRect{};
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel

    void Form_Load();
    void PageSizeCombo_Click();
    void Command1_Click();
    void Command2_Click();

  private:
    void UpDownRect_Change(int Index);
    void PaperFX_Click(int Index);
    int32_t& margin(int Index);

    plat::Hwnd editor_ = 0;
    AboutPageInfo page_;
    bool changed_ = false;
    QButtonGroup* fx_ = nullptr;
};
