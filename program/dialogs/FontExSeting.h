// The character spacing dialog: spacing and raise of the selected characters
// and their vertical stacking. A box the user leaves alone goes back with the
// value the editor gave, so an opening without an edit changes nothing.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "platform/window/window.h"
#include "tools/records/LayoutRecords.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

class FontExSeting : public QDialog {
  public:
    explicit FontExSeting(QWidget* parent);

    // screenDpi turns stored spacings into what the boxes show; canStack
    // offers the stacking options.
    void Show(plat::Hwnd editor, int32_t screenDpi, bool canStack);

    // Spacing, raise and the stacking space.
    static constexpr int kBoxes = 3;
    std::array<QLineEdit*, kBoxes> txt{};
    std::array<UpDown*, kBoxes> UpDowns{};
    // No stacking, stacked upward, stacked downward.
    std::array<QRadioButton*, 3> Option1{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load(bool canStack);
    void cmdOK_Click();
    void cmdCancel_Click();

  private:
    void UpDown_Change(int Index);
    void Option1_Click(int Index);
    float& field(FontExInfo& info, int Index);
    int shownTenths(float stored) const;
    // Stored spacings are shown in millimetres at the screen's DPI.
    double shownPerStored() const;
    int checkedOption() const;
    double typedTenths(int Index) const;

    plat::Hwnd editor_ = 0;
    int32_t screenDpi_ = 96;
    FontExInfo received_;
    FontExInfo info_;
    int loadedOption_ = 0;
    // Boxes the user changed in this opening; none while the dialog fills.
    std::array<bool, kBoxes> touched_{};
    bool loading_ = false;
};
