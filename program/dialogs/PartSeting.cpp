/*
 * Edits one paragraph record that travels by window message. Show keeps the editor's handle,
 * Form_Load copies the editor's record into part_ and fills the controls from it, and cmdOK_Click
 * carries the controls back into part_ and sends it. A box, its arrows and its record field share
 * one index, which field() maps to the record. touched_ picks the fields to rewrite, changed_
 * decides whether the record is sent, and loading_ keeps the filling of the boxes from counting as
 * an edit.
 */
#include "program/dialogs/PartSeting.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "platform/dialogs/modal.h"
#include "platform/window/messages.h"
#include "program/status/conversions.h"
#include "program/widgets/dialog_buttons.h"
#include "program/widgets/key_filter.h"
#include "program/widgets/up_down.h"
#include "tools/records/Enums.h"

namespace {

// Sent, each paragraph keeps its own value; received, the paragraphs differ.
constexpr int16_t kMixed = -10001;
// Index of the last option button. Buttons 0 to 5 are alignment values themselves; 6 is translated
// to and from kMixed and is not sent as a number.
constexpr int kMixedOption = 6;

// The limits bound the arrows only and count tenths: 10000 stands for 1000 mm, and for the first
// line, measured in characters, 100 stands for 10.
struct FieldRow {
    const char* label;
    int minimum;
    int maximum;
};

// The order must match field(), and the constructor puts the first three rows under the indents
// and the other three under the spacings.
constexpr FieldRow kRows[PartSeting::kFields] = {{"首行缩进:", -100, 100},     {"左缩进:", 0, 10000},
                                                 {"右缩进:", 0, 10000},        {"行间距:", -10000, 10000},
                                                 {"段前间距:", -10000, 10000}, {"段后间距:", -10000, 10000}};

}  // namespace

PartSeting::PartSeting(QWidget* parent, std::function<void(int32_t alignment)> showAlignment)
    : QDialog(parent), showAlignment_(std::move(showAlignment)) {
    setWindowTitle(QStringLiteral("段落设置"));
    auto* alignment = new QGroupBox(QStringLiteral("对齐方式"));
    auto* options = new QVBoxLayout(alignment);
    // The button ids equal the option indexes. Form_Load finds this group again through the first
    // button.
    auto* group = new QButtonGroup(this);
    const char* const captions[] = {"左对齐",   "居中对齐", "分散对齐",  "右对齐",
                                    "词谱对齐", "小节对齐", "不统一设置"};
    for (int i = 0; i < 7; ++i) {
        optAlignment[i] = new QRadioButton(QString::fromUtf8(captions[i]));
        group->addButton(optAlignment[i], i);
        options->addWidget(optAlignment[i]);
        // clicked comes from the user and not from setChecked, so showing the received alignment
        // in Form_Load does not reach optAlignment_Click.
        connect(optAlignment[i], &QRadioButton::clicked, this, [this, i] { optAlignment_Click(i); });
    }

    auto* indents = new QGroupBox(QStringLiteral("缩进/毫米"));
    auto* spacings = new QGroupBox(QStringLiteral("间距/毫米"));
    auto* indentGrid = new QGridLayout(indents);
    auto* spacingGrid = new QGridLayout(spacings);
    for (int i = 0; i < kFields; ++i) {
        // Both groups reuse grid rows 0 to 2: field 4, for instance, goes to the spacings at row 4
        // % 3 = 1.
        QGroupBox* box = i < 3 ? indents : spacings;
        QGridLayout* grid = i < 3 ? indentGrid : spacingGrid;
        txt[i] = new QLineEdit(QStringLiteral("0"));
        txt[i]->setFixedWidth(90);
        UpDowns[i] = new UpDown(box, txt[i], 10, kRows[i].minimum, kRows[i].maximum, 5);
        UpDowns[i]->Change = [this, i] { UpDown_Change(i); };
        FilterKeys(txt[i], NumKeyFilter);
        // textChanged also follows setText, so a step of the arrows marks its box as touched
        // through here as well. Form_Load raises loading_ to stay out of it.
        connect(txt[i], &QLineEdit::textChanged, this, [this, i] {
            if (loading_) return;
            touched_[i] = true;
            changed_ = true;
        });
        auto* label = new QLabel(QString::fromUtf8(kRows[i].label));
        if (i == 0) FirstLineLabel = label;
        const int row = i % 3;
        grid->addWidget(label, row, 0);
        grid->addWidget(txt[i], row, 1);
        grid->addWidget(UpDowns[i], row, 2);
        if (i == 0) grid->addWidget(new QLabel(QStringLiteral("字符")), row, 3);
    }
    txt[4]->setToolTip(QStringLiteral("使用Ctrl+上下箭头，快速调节。"));

    const DialogButtons buttons = MakeDialogButtons(
        this, [this] { cmdOK_Click(); }, [this] { cmdCancel_Click(); });
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;

    // Adding the groups to the dialog's layout also makes the dialog their parent, and so the
    // owner of everything inside them.
    auto* form = new QGridLayout(this);
    form->addWidget(alignment, 0, 0, 2, 1);
    form->addWidget(indents, 0, 1);
    form->addWidget(spacings, 1, 1);
    form->addLayout(buttons.row, 2, 0, 1, 2);
}

// The handle must be stored first, because Form_Load already sends to it. The modal result is not
// needed: cmdOK_Click sends the record itself.
void PartSeting::Show(plat::Hwnd editor) {
    editor_ = editor;
    Form_Load();
    plat::execModal(*this);
}

// Returns a reference into part_, so assigning to it edits the record that OK sends. Index must
// lie in 0 to kFields - 1; it is not checked.
int16_t& PartSeting::field(int Index) {
    int16_t* const fields[] = {&part_.FirstLineIndentation, &part_.LeftIndentation,
                               &part_.RightIndentation,     &part_.LineSpace,
                               &part_.SpacingBefore,        &part_.SpacingAfter};
    return *fields[Index];
}

void PartSeting::Form_Load() {
    loading_ = true;
    touched_ = {};
    // The answer to the message is the address of a record. It is copied at once, and edits stay
    // in this copy until OK.
    part_ = *reinterpret_cast<const aPartInfo*>(
        plat::sendMessage(editor_, EM_GetPartInfo, 0, reinterpret_cast<plat::LParam>(&part_)));

    // An alignment without an option shows none and goes back as it came.
    const int32_t shown = part_.AlignmentMethod == kMixed ? kMixedOption : part_.AlignmentMethod;
    QButtonGroup* group = optAlignment[0]->group();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the state "none checked" may have to be set.
    group->setExclusive(false);
    for (int i = 0; i < 7; ++i) optAlignment[i]->setChecked(i == shown);
    group->setExclusive(true);

    for (int i = 0; i < kFields; ++i) {
        if (field(i) == kMixed) {
            txt[i]->clear();
            continue;
        }
        // The box shows the value as received, also one the arrows cannot reach.
        UpDowns[i]->SetValue(field(i));
        txt[i]->setText(QString::fromStdU16String(TenthsText(field(i))));
    }
    // Reset after the boxes are filled, since UpDown_Change sets changed_ without looking at
    // loading_.
    changed_ = false;
    loading_ = false;
}

// Writes the arrows' value into the box, whose textChanged then sets touched_. For the first line
// the label also changes its wording: a value below zero is a hanging indent.
void PartSeting::UpDown_Change(int Index) {
    const int value = UpDowns[Index]->Value();
    txt[Index]->setText(QString::fromStdU16String(TenthsText(value)));
    changed_ = true;
    if (Index == 0)
        FirstLineLabel->setText(value < 0 ? QStringLiteral("首行悬进：") : QStringLiteral("首行缩进："));
}

// Returning to the received option does not clear changed_, so OK then still sends the record.
void PartSeting::optAlignment_Click(int Index) {
    if (Index != part_.AlignmentMethod) changed_ = true;
}

void PartSeting::cmdOK_Click() {
    for (int i = 0; i < 7; ++i) {
        if (optAlignment[i]->isChecked()) {
            part_.AlignmentMethod = i == kMixedOption ? Alignment(kMixed) : Alignment(i);
            break;
        }
    }
    // Runs on every OK, even when nothing is sent, and passes kMixed on when the alignment stays
    // mixed.
    showAlignment_(part_.AlignmentMethod);

    // A box left alone sends back what it received.
    for (int i = 0; i < kFields; ++i) {
        if (!touched_[i]) continue;
        const QString text = txt[i]->text();
        if (text.isEmpty()) {
            // An emptied box means the same as one that came empty: each paragraph keeps its own
            // value.
            field(i) = kMixed;
            continue;
        }
        // A typed value may go past the arrows' range, as far as a song's files can hold.
        const double tenths = BoxTenths(text.toStdU16String()).value_or(0);
        // Clamped before the cast, because converting a double outside the int16_t range is
        // undefined: 50000 tenths become 32767. Text that yields no number counts as 0.
        field(i) = int16_t(std::clamp<double>(tenths, INT16_MIN, INT16_MAX));
    }
    if (changed_) plat::sendMessage(editor_, EM_SetPartInfo, 0, reinterpret_cast<plat::LParam>(&part_));
    accept();
}

void PartSeting::cmdCancel_Click() { reject(); }
