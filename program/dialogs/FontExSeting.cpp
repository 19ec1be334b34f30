/*
 * Shows three spacings of the selected characters in millimetres and sends the record back when
 * the user edited something. Form_Load fetches the record from the editor and fills the controls;
 * arrow steps and option clicks then write into info_ directly, while typed text becomes a stored
 * value on OK. touched_ and the option checked at load decide whether OK sends anything.
 */
#include "program/dialogs/FontExSeting.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "platform/dialogs/modal.h"
#include "platform/window/messages.h"
#include "program/status/conversions.h"
#include "program/widgets/dialog_buttons.h"
#include "program/widgets/key_filter.h"
#include "program/widgets/up_down.h"
#include "tools/records/Enums.h"

namespace {

// Sent, each character keeps its own value; received, the characters differ.
constexpr float kMixed = -10001.0f;
constexpr int kStackSpace = 2;

struct BoxRow {
    int minimum;
    int maximum;
    int increment;
};

// In tenths of a millimetre: the position boxes run from -1000 to 1000 mm in steps of 0.1, the
// stacking space from 0 to 3 mm in steps of 0.5.
constexpr BoxRow kRows[FontExSeting::kBoxes] = {{-10000, 10000, 1}, {-10000, 10000, 1}, {0, 30, 5}};

}  // namespace

FontExSeting::FontExSeting(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("字体拓展"));
    auto* position = new QGroupBox(QStringLiteral("选中字符位置调整/毫米"));
    auto* stacking = new QGroupBox(QStringLiteral("纵向排列字符/毫米"));
    auto* positionGrid = new QGridLayout(position);
    auto* stackingGrid = new QGridLayout(stacking);

    auto* group = new QButtonGroup(this);
    const char* const options[] = {"不纵向排列", "向上排列", "向下排列"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(options[i]));
        group->addButton(Option1[i], i);
        stackingGrid->addWidget(Option1[i], i, 0, 1, 3);
        // clicked comes from the user and not from setChecked, so Option1_Click can check its
        // button without being called again.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    const char* const labels[] = {"字符间距：", "字符升降：", "纵向间距："};
    const char* const hints[] = {"或用Ctrl+左右箭头调整", "或用Ctrl+上下箭头调整"};
    for (int i = 0; i < kBoxes; ++i) {
        QGroupBox* box = i < kStackSpace ? position : stacking;
        txt[i] = new QLineEdit;
        UpDowns[i] = new UpDown(box, txt[i], 10, kRows[i].minimum, kRows[i].maximum, kRows[i].increment);
        UpDowns[i]->Change = [this, i] { UpDown_Change(i); };
        // textChanged also fires for setText, so an arrow step marks its box as touched just as
        // typing does; loading_ keeps the filling in Form_Load out.
        connect(txt[i], &QLineEdit::textChanged, this, [this, i] {
            if (!loading_) touched_[i] = true;
        });
        if (i < kStackSpace) {
            FilterKeys(txt[i], NumKeyFilter);
            positionGrid->addWidget(new QLabel(QString::fromUtf8(labels[i])), i * 2, 0);
            positionGrid->addWidget(txt[i], i * 2, 1);
            positionGrid->addWidget(UpDowns[i], i * 2, 2);
            positionGrid->addWidget(new QLabel(QString::fromUtf8(hints[i])), i * 2 + 1, 1, 1, 2);
        } else {
            // Only the arrows change the stacking space.
            txt[i]->setReadOnly(true);
            stackingGrid->addWidget(new QLabel(QString::fromUtf8(labels[i])), 3, 0);
            stackingGrid->addWidget(txt[i], 3, 1);
            stackingGrid->addWidget(UpDowns[i], 3, 2);
        }
    }

    const DialogButtons buttons = MakeDialogButtons(
        this, [this] { cmdOK_Click(); }, [this] { cmdCancel_Click(); });
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;

    auto* form = new QGridLayout(this);
    form->addWidget(position, 0, 0);
    form->addWidget(stacking, 0, 1);
    form->addLayout(buttons.row, 1, 0, 1, 2);
}

void FontExSeting::Show(plat::Hwnd editor, int32_t screenDpi, bool canStack) {
    editor_ = editor;
    screenDpi_ = screenDpi;
    Form_Load(canStack);
    plat::execModal(*this);
}

// Index must be 0 to 2, in the order of kRows and the labels. The result refers into the record
// passed in, so assigning to it changes that record.
float& FontExSeting::field(FontExInfo& info, int Index) {
    float* const fields[] = {&info.SelWdSpace, &info.SelWdUpSpace, &info.SelShuPai.Space};
    return *fields[Index];
}

// At 96 DPI the factor is about 0.378, so a stored 10 is 3.8 mm after rounding. The DPI must not
// be 0, since the way back divides by this factor.
double FontExSeting::shownPerStored() const { return screenDpi_ / 254.0; }

int FontExSeting::shownTenths(float stored) const {
    const double tenths = std::nearbyint(stored * shownPerStored() * 10);
    // The clamp comes before the cast, because converting a double beyond int's range is
    // undefined.
    return int(std::clamp(tenths, -1e9, 1e9));
}

double FontExSeting::typedTenths(int Index) const {
    // A typed value stays within its box's range, which keeps it within what
    // the song's files can hold.
    const double tenths = BoxNumber(txt[Index]->text().toStdU16String()).value_or(0) * 10;
    // A typed 2000 makes 20000 tenths and is cut to 10000, which is 1000 mm. Text that is no
    // number counts as 0.
    return std::clamp<double>(tenths, UpDowns[Index]->Min(), UpDowns[Index]->Max());
}

int FontExSeting::checkedOption() const {
    for (int i = 0; i < 3; ++i)
        if (Option1[i]->isChecked()) return i;
    return 0;
}

void FontExSeting::Form_Load(bool canStack) {
    loading_ = true;
    touched_ = {};
    // The reply is a pointer to a record, copied at once. received_ keeps the values as they came
    // while info_ takes the edits.
    received_ = *reinterpret_cast<const FontExInfo*>(
        plat::sendMessage(editor_, EM_GetFontExInfo, 0, reinterpret_cast<plat::LParam>(&info_)));
    info_ = received_;

    for (int i = 0; i < kStackSpace; ++i) {
        if (field(info_, i) == kMixed) {
            txt[i]->clear();
            continue;
        }
        UpDowns[i]->SetValue(shownTenths(field(info_, i)));
        txt[i]->setText(QString::fromStdU16String(TenthsText(UpDowns[i]->Value())));
    }

    QLineEdit* space = txt[kStackSpace];
    if (canStack) {
        const int16_t number = info_.SelShuPai.Number;
        Option1[1]->setEnabled(true);
        Option1[2]->setEnabled(true);
        // The sign of the number picks the option: 3 gives upward, -3 downward, 0 no stacking.
        Option1_Click(number == 0 ? 0 : number > 0 ? 1 : 2);
        UpDowns[kStackSpace]->SetValue(shownTenths(info_.SelShuPai.Space));
        space->setText(QString::fromStdU16String(TenthsText(UpDowns[kStackSpace]->Value())));
    } else {
        Option1_Click(0);
        Option1[1]->setEnabled(false);
        Option1[2]->setEnabled(false);
        space->clear();
    }
    loadedOption_ = checkedOption();
    loading_ = false;
}

// For the stacking space this is where the user's value enters info_; OK recomputes the other two
// from their text.
void FontExSeting::UpDown_Change(int Index) {
    const int value = UpDowns[Index]->Value();
    txt[Index]->setText(QString::fromStdU16String(TenthsText(value)));
    field(info_, Index) = float(value / shownPerStored() / 10);
}

// Checking one button unchecks the others through the group. The space applies only to stacked
// characters, so option 0 disables its box and arrows.
void FontExSeting::Option1_Click(int Index) {
    Option1[Index]->setChecked(true);
    txt[kStackSpace]->setEnabled(Index != 0);
    UpDowns[kStackSpace]->setEnabled(Index != 0);
    info_.SelShuPai.Number = int16_t(Index);
}

void FontExSeting::cmdOK_Click() {
    // The options are compared, not their clicks counted, so switching away and back is no edit.
    const bool edited = std::find(touched_.begin(), touched_.end(), true) != touched_.end() ||
                        checkedOption() != loadedOption_;
    if (edited) {
        // A box left alone, or emptied, changes nothing: only what the user
        // edited becomes an undo step.
        for (int i = 0; i < kStackSpace; ++i) {
            if (!touched_[i] || txt[i]->text().isEmpty())
                field(info_, i) = kMixed;
            else
                field(info_, i) = float(typedTenths(i) / shownPerStored() / 10);
        }
        // An untouched space goes back exactly as received, not rounded to tenths by its up-down.
        if (!touched_[kStackSpace]) info_.SelShuPai.Space = received_.SelShuPai.Space;
        plat::sendMessage(editor_, EM_SetFontExInfo, 0, reinterpret_cast<plat::LParam>(&info_));
    }
    accept();
}

void FontExSeting::cmdCancel_Click() { reject(); }
