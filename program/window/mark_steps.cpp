// The six step buttons of the attached-mark panel: each runs the action its
// mark type's row gives it, then that row's tail. Every value change goes
// through the control's members, so each is an undoable edit.
#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <climits>
#include <variant>

#include "editor/control/VOVudi.h"
#include "platform/window/window.h"
#include "program/panels/mark_panel_tables.h"
#include "program/window/MainForm.h"

namespace {

// The leading decimal number of a text (blanks skipped, an optional sign);
// 0 when it has none.
int32_t LeadingNumber(const std::u16string& text) {
    // Only spaces are skipped, and reading stops at the first character that is not a digit: "
    // -12ab" gives -12, and a lone sign gives 0.
    size_t i = text.find_first_not_of(u' ');
    if (i == std::u16string::npos) return 0;
    const bool negative = text[i] == u'-';
    if (text[i] == u'-' || text[i] == u'+') ++i;
    // Summed in 64 bits and capped after each digit, so a long run of digits cannot overflow:
    // 99999999999 ends as 2147483647.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), INT32_MAX);
    return int32_t(negative ? -value : value);
}

// One slot of the caret character, its fields read and written as numbers.
struct PickedMark {
    VOVudi& editor;
    int16_t slot;

    int32_t read(MarkField field) const {
        // The caret is asked for at each access while the slot stays fixed, so the caret must not
        // move between the reads and writes of one step.
        const int32_t caret = editor.SelStart();
        switch (field) {
            case MarkField::Val1:
                return editor.ExtralWordVal1(caret, slot);
            case MarkField::Val2:
                return editor.ExtralWordVal2(caret, slot);
            case MarkField::Text:
                return LeadingNumber(editor.ExtralWordVal3(caret, slot));
        }
        return 0;
    }
    // Writing Text replaces the whole string with the number: "12ab" is read as 12, and a step of
    // +1 stores "13".
    void write(MarkField field, int32_t value) const {
        const int32_t caret = editor.SelStart();
        switch (field) {
            case MarkField::Val1:
                return editor.ExtralWordVal1(caret, slot, value);
            case MarkField::Val2:
                return editor.ExtralWordVal2(caret, slot, value);
            case MarkField::Text:
                return editor.ExtralWordVal3(caret, slot, QString::number(value).toStdU16String());
        }
    }
};

bool Passes(int32_t value, const ValueTest& test) {
    switch (test.half) {
        case ValueHalf::Whole:
            break;
        case ValueHalf::Low:
            // Each half counts as a signed 16-bit number: 0x0001FFFF has a low half of -1 and a
            // high half of 1.
            value = int16_t(uint32_t(value) & 0xFFFF);
            break;
        case ValueHalf::High:
            value = int16_t(uint32_t(value) >> 16);
            break;
    }
    switch (test.cmp) {
        case ValueCmp::Lt:
            return value < test.bound;
        case ValueCmp::Le:
            return value <= test.bound;
        case ValueCmp::Gt:
            return value > test.bound;
        case ValueCmp::Ne:
            return value != test.bound;
        case ValueCmp::Eq:
            return value == test.bound;
    }
    return false;
}

// False when the click ends here, without its tail.
bool RunValueStep(const PickedMark& mark, const ValueStep& step) {
    if (step.refusedAtGuard && mark.editor.SpanStepDownHeld(mark.editor.SelStart(), mark.slot)) {
        plat::beep();
        return false;
    }
    const int32_t before = mark.read(step.field);
    // The guard tests the value before the step. With a guard of Gt 1 and a delta of -1, 2 becomes
    // 1 but 1 is refused. Skip and Write still return true, so the row's tail runs; Stop and Beep
    // end the click.
    if (step.guard && !Passes(before, step.guard->when)) {
        switch (step.guard->refused) {
            case StepRefused::Skip:
                return true;
            case StepRefused::Stop:
                return false;
            case StepRefused::Beep:
                plat::beep();
                return false;
            case StepRefused::Write:
                mark.write(step.field, step.guard->otherwise);
                return true;
        }
    }
    // Added as unsigned so that an overflow wraps instead of being undefined. A delta of 65536
    // raises the high half by 1 and leaves the low half alone.
    mark.write(step.field, int32_t(uint32_t(before) + uint32_t(step.delta)));
    // Tests the value read back after the write, which lets a step wrap round: with a delta of +1
    // and a fix of Gt 5 to 0, 5 becomes 6 and then 0.
    if (step.fix && Passes(mark.read(step.field), step.fix->when)) {
        mark.write(step.field, step.fix->to);
        if (step.fix->beeps) plat::beep();
    }
    return true;
}

}  // namespace

void MainForm::CmdChangExtralValue_Click(int Index) {
    const int picked = ExtralValCombo->currentIndex();
    const StepRow* row = StepRowOf(CurExtralType);
    // Also covers a type without a row, and must come before the row is used below.
    if (picked < 0 || !row || Index < 0 || Index >= int(row->buttons.size())) return;
    const StepAction& action = row->buttons[size_t(Index)];

    if (const auto* step = std::get_if<TypeStep>(&action)) {
        // Saved because CurExtralType is overwritten before the editor is told. With pairEnds the
        // closing mark's type is the opening one plus 1, so going from 10 to 12 also turns 11 into
        // 13.
        const int32_t old = CurExtralType;
        const int16_t next = NextInRing(*step, int16_t(old));
        ExtralValCombo->removeItem(picked);
        CurExtralType = next;
        if (step->via == RetypeVia::ConChangInputWord)
            VOVudi1->ConChangInputWord(old, next);
        else if (step->pairEnds)
            VOVudi1->ChangExtralType(old, next, old + 1, next + 1);
        else
            VOVudi1->ChangExtralType(old, next);
        // Reads the list back from the document and picks its last item, which sets CurExtralType
        // and CurExtralSlot again. A type step ends here and does not use the row's tail.
        GetCurrIndexType();
        VOVudi1->RefreshExtralChang();
        VOVudi1->SetFocus();
        return;
    }
    const PickedMark mark{*VOVudi1, CurExtralSlot};
    if (const auto* step = std::get_if<ValueStep>(&action)) {
        // A refused step leaves before the tail, so nothing is refreshed and the focus is not
        // moved.
        if (!RunValueStep(mark, *step)) return;
    } else if (const auto* grace = std::get_if<SetGraceAfter>(&action)) {
        VOVudi1->SetQianYY(grace->after);
    }

    // Grace needs both refreshes and falls through to Value for the second.
    switch (row->tail) {
        case StepTail::Grace:
            VOVudi1->RefreshAll();
            [[fallthrough]];
        case StepTail::Value:
            VOVudi1->RefreshExtralChang();
            break;
        case StepTail::LineSpacing:
            // Read again after the step, so the status bar shows the value as stored, including
            // any fix.
            StatusBar1[2]->setText(QStringLiteral("  行距：") + QString::number(mark.read(MarkField::Val1)));
            VOVudi1->RefreshAll();
            break;
        case StepTail::Alignment:
            // Latches the button whose index equals the stored value and releases the others.
            ShowAlignment(mark.read(MarkField::Val1));
            VOVudi1->RefreshAll();
            break;
    }
    VOVudi1->SetFocus();
}
