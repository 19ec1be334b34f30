// The paragraph dialog: alignment, indents and spacings of the paragraphs
// the selection touches. A value that differs between them shows empty (or
// as "不统一设置") and, left so, each paragraph keeps its own. On OK the main
// window's alignment buttons show the chosen alignment.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "platform/window/window.h"
#include "tools/records/LayoutRecords.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

class PartSeting : public QDialog {
  public:
    // showAlignment presses the main window's button of an alignment and
    // releases the others; an alignment without a button releases them all.
    PartSeting(QWidget* parent, std::function<void(int32_t alignment)> showAlignment);

    void Show(plat::Hwnd editor);

    static constexpr int kFields = 6;
    std::array<QRadioButton*, 7> optAlignment{};
    // First-line, left and right indent, line spacing, before and after.
    std::array<QLineEdit*, kFields> txt{};
    std::array<UpDown*, kFields> UpDowns{};
    QLabel* FirstLineLabel = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

  private:
    void UpDown_Change(int Index);
    void optAlignment_Click(int Index);
    int16_t& field(int Index);

    std::function<void(int32_t)> showAlignment_;
    plat::Hwnd editor_ = 0;
    aPartInfo part_;
    bool changed_ = false;
    bool loading_ = false;
    std::array<bool, kFields> touched_{};  // the boxes edited since opening
};
