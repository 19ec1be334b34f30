// The six step buttons of the attached-mark panel on the real control: what
// each writes or retypes, what follows, and the clicks that do nothing.
#include <QLabel>
#include <QPlainTextEdit>

#include "editor/document/mark_slots.h"
#include "platform/window/window.h"
#include "support/mark_panel_fixture.h"

namespace {

using mark_panel_test::MarkPanelTest;

// What a step can change in one slot: the type, two values, and the text, which is read separately
// by word and slot. The comparison covers all four, so a step that also disturbs a neighbouring
// value fails.
struct MarkState {
    int32_t type, val1, val2;
    std::u16string text;
    bool operator==(const MarkState&) const = default;
};

// gtest finds this operator through the namespace of the type and prints failed comparisons with
// it. The text is converted because a narrow stream does not print UTF-16 strings.
std::ostream& operator<<(std::ostream& out, const MarkState& m) {
    return out << m.type << " " << m.val1 << " " << m.val2 << " \""
               << QString::fromStdU16String(m.text).toStdString() << "\"";
}

class MarkSteps : public MarkPanelTest {
  protected:
    // The form is shown because a widget in a hidden window cannot hold the keyboard focus these
    // tests check.
    void SetUp() override {
        MarkPanelTest::SetUp();
        showForm();
    }
    // The mark on word 5, slot 2, picked in the panel, the focus away from the editor.
    void pick(const MarkState& m) {
        // The order matters: the list is filled from the marks at the caret, so marks and
        // selection come first, and the focus moves away last. A failed ASSERT leaves only this
        // function, not the calling test.
        for (int w = 0; w <= 8; ++w) word(w).ExtralWordInfo = {};
        mark(5, 2, m.type, m.val1, m.val2);
        SetExtralWordVal3(editor().document(), 5, 2, m.text);
        select(5, 0);
        form->GetCurrIndexType();
        ASSERT_EQ(form->CurExtralType, m.type);
        form->RichTextBox1->setFocus();
        ASSERT_FALSE(editorHasFocus());
    }
    // Reads the document, not the panel, so the result stays right when a refill picks another
    // item.
    MarkState picked() {
        const aExtralWordInfo& s = slot(5, 2);
        return {s.IndexType, s.ExtralWordVal1, s.ExtralWordVal2,
                GetExtralWordVal3(editor().document(), 5, 2)};
    }
};

}  // namespace

TEST_F(MarkSteps, StepTable) {
    // Tail means the click ends with the focus in the editor, Nothing that the focus stays away.
    // This does not depend on a change of value: a bar rest at 100 stays at 100 and is still Tail.
    enum Follows { Tail, Nothing };
    // Buttons 0 and 1 usually raise and lower the first value, 2 and 3 the second, while 4 and 5
    // step the type forward and back. Rows also pin the exceptions: for 16 button 2 lowers, for
    // 160 button 0 lowers, and 97 goes to 94 with either type button. Types 152 and 153 pack two
    // numbers into the first value: (3 << 16) | 300 holds 3 above 300, and button 2 makes it (2 <<
    // 16) | 300.
    const struct {
        const char* name;
        MarkState before;
        int button;
        MarkState after;
        // Reaching a limit does not always beep. Alignment at 5 beeps and keeps Tail, legato
        // staccato at 400 beeps with Nothing, and a hairpin at 1 stays silent with Nothing.
        int beeps;
        Follows follows;
    } cases[] = {
        {"value up", {24, 7, 3, u""}, 0, {24, 8, 3, u""}, 0, Tail},
        {"second value down", {8, 7, 3, u""}, 3, {8, 7, 2, u""}, 0, Tail},
        {"dynamics, previous wraps", {24, 7, 3, u""}, 5, {32, 7, 3, u""}, 0, Tail},
        {"dynamics, next wraps", {32, 7, 3, u""}, 4, {24, 7, 3, u""}, 0, Tail},
        {"tempo words wrap", {176, 0, 0, u""}, 4, {163, 0, 0, u""}, 0, Tail},
        {"bar lines: 178 to 39", {178, 0, 0, u""}, 4, {39, 0, 0, u""}, 0, Tail},
        {"bar lines: 39 to 178", {39, 0, 0, u""}, 5, {178, 0, 0, u""}, 0, Tail},
        {"bar lines: 45 to 177", {45, 0, 0, u""}, 4, {177, 0, 0, u""}, 0, Tail},
        {"bowing forward with 4", {97, 0, 0, u""}, 4, {94, 0, 0, u""}, 0, Tail},
        {"bowing forward with 5", {97, 0, 0, u""}, 5, {94, 0, 0, u""}, 0, Tail},
        {"any button steps 63", {63, 0, 0, u""}, 0, {64, 0, 0, u""}, 0, Tail},
        {"bar rest at 100 stays", {16, 100, 0, u""}, 0, {16, 100, 0, u""}, 0, Tail},
        {"bar rest, second value reversed", {16, 1, 5, u""}, 2, {16, 1, 4, u""}, 0, Tail},
        {"time signature at 16 stays", {33, 16, 4, u""}, 0, {33, 16, 4, u""}, 0, Tail},
        {"time signature at 1 stays", {33, 4, 1, u""}, 3, {33, 4, 1, u""}, 0, Tail},
        {"key change 17 wraps to 1", {85, 0, 17, u""}, 4, {85, 0, 1, u""}, 0, Tail},
        {"key change 1 wraps to 17", {85, 0, 1, u""}, 5, {85, 0, 17, u""}, 0, Tail},
        {"key change steps", {85, 0, 5, u""}, 4, {85, 0, 6, u""}, 0, Tail},
        {"long slide 314 to 1", {87, 0, 314, u""}, 2, {87, 0, 1, u""}, 0, Tail},
        {"long slide 0 to 314", {87, 0, 0, u""}, 3, {87, 0, 314, u""}, 0, Tail},
        {"long slide first value at least 1", {87, 1, 0, u""}, 1, {87, 1, 0, u""}, 0, Tail},
        {"octave line at least 1", {76, 0, 1, u""}, 3, {76, 0, 1, u""}, 0, Tail},
        {"arpeggio at least 0", {117, 4, 0, u""}, 1, {117, 4, 0, u""}, 0, Tail},
        {"hairpin with second value 1", {81, 5, 1, u""}, 3, {81, 5, 1, u""}, 0, Nothing},
        {"hairpin down", {81, 5, 2, u""}, 3, {81, 5, 1, u""}, 0, Tail},
        {"hairpins forward", {84, 0, 0, u""}, 5, {81, 0, 0, u""}, 0, Tail},
        {"tuplet text 2 stays 2", {74, 0, 0, u"2"}, 3, {74, 0, 0, u"2"}, 0, Tail},
        {"tuplet text up", {74, 0, 0, u"3"}, 2, {74, 0, 0, u"4"}, 0, Tail},
        {"tuplet text without a number", {75, 0, 0, u"x"}, 2, {75, 0, 0, u"1"}, 0, Tail},
        {"legato staccato low half at 400", {152, 400, 0, u""}, 0, {152, 400, 0, u""}, 1, Nothing},
        {"legato staccato low half at 200", {152, 200, 0, u""}, 1, {152, 200, 0, u""}, 1, Nothing},
        {"legato staccato high half at 0", {153, 300, 0, u""}, 2, {153, 300, 0, u""}, 1, Nothing},
        {"legato staccato high half at 128",
         {152, (128 << 16) | 300, 0, u""},
         3,
         {152, (128 << 16) | 300, 0, u""},
         1,
         Nothing},
        {"legato staccato high half down",
         {152, (3 << 16) | 300, 0, u""},
         2,
         {152, (2 << 16) | 300, 0, u""},
         0,
         Tail},
        {"line spacing: 0 lowers", {160, 10, 0, u""}, 0, {160, 9, 0, u""}, 0, Tail},
        {"alignment past the last", {161, 5, 0, u""}, 0, {161, 5, 0, u""}, 1, Tail},
        {"alignment before the first", {161, 0, 0, u""}, 1, {161, 0, 0, u""}, 1, Tail},
        {"alignment down", {161, 3, 0, u""}, 1, {161, 2, 0, u""}, 0, Tail},
        {"volta end: no type step", {90, 0, 0, u""}, 4, {90, 0, 0, u""}, 0, Tail},
        {"no step for a fermata's button 3", {1, 0, 6, u""}, 3, {1, 0, 6, u""}, 0, Tail},
    };
    for (const auto& c : cases) {
        pick(c.before);
        // The counter runs on across rows, so each row checks only the difference.
        const int beeps = plat::beepCount();
        form->CmdChangExtralValue_Click(c.button);
        EXPECT_EQ(picked(), c.after) << c.name;
        EXPECT_EQ(plat::beepCount() - beeps, c.beeps) << c.name;
        EXPECT_EQ(editorHasFocus(), c.follows == Tail) << c.name;
    }
}

TEST_F(MarkSteps, StepsAreUndoableEdits) {
    pick({24, 7, 3, u""});
    form->CmdChangExtralValue_Click(0);
    form->CmdChangExtralValue_Click(0);
    ASSERT_EQ(picked().val1, 9);
    // The two clicks went 7, 8, 9, and a single undo returns to 7, so they are undone together.
    editor().undoRedo().UserUndo();
    EXPECT_EQ(picked().val1, 7);
    form->CmdChangExtralValue_Click(4);
    ASSERT_EQ(picked().type, 25);
    editor().undoRedo().UserUndo();
    EXPECT_EQ(picked().type, 24);
}

TEST_F(MarkSteps, ATypeStepRefillsTheListAndPicksTheLastItem) {
    pick({25, 0, 0, u""});
    // Slot 6 comes after slot 2, so a refill ends on this 17 and not on the mark being stepped.
    mark(5, 6, 17);
    form->GetCurrIndexType();
    // The fill has just picked 17, so the first item must be picked again before a step can reach
    // 25.
    form->PickExtralItem(0);
    ASSERT_EQ(form->CurExtralType, 25);
    form->CmdChangExtralValue_Click(4);
    EXPECT_EQ(slot(5, 2).IndexType, 26);
    ASSERT_EQ(form->ExtralValCombo->count(), 2);
    EXPECT_EQ(itemText(0), u"稍弱        ");
    EXPECT_EQ(form->CurExtralType, 17);
    EXPECT_EQ(form->ExtralValCombo->currentIndex(), 1);
}

TEST_F(MarkSteps, SymbolTypeStepsSetTheCharactersGlyph) {
    pick({49, 0, 0, u""});
    // The character's code before any step. Going from 49 to 50 and back must give the glyph of 49
    // and not this code, so three different codes are seen.
    const int16_t note = word(5).WdAsc;
    form->CmdChangExtralValue_Click(4);
    EXPECT_EQ(picked().type, 50);
    const int16_t flat = word(5).WdAsc;
    EXPECT_NE(flat, note);
    form->CmdChangExtralValue_Click(5);
    EXPECT_EQ(picked().type, 49);
    EXPECT_NE(word(5).WdAsc, flat);
    EXPECT_NE(word(5).WdAsc, note);
}

TEST_F(MarkSteps, LineSpacingAndAlignmentTails) {
    pick({160, 10, 0, u""});
    // Line spacing runs the other way round: button 1 raises 10 to 11, and the status bar must
    // show the new value.
    form->CmdChangExtralValue_Click(1);
    EXPECT_EQ(picked().val1, 11);
    EXPECT_EQ(form->StatusBar1[2]->text(), QStringLiteral("  行距：11"));

    pick({161, 5, 0, u""});
    // The step past 5 is refused, yet the alignment buttons are still set from the value, so
    // button 5 is down. The step to 4 then moves the pressed state.
    form->CmdChangExtralValue_Click(0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form->CmdFoamatDq[i]->ButtonDown(), i == 5) << i;
    form->CmdChangExtralValue_Click(1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form->CmdFoamatDq[i]->ButtonDown(), i == 4) << i;
}

TEST_F(MarkSteps, GraceButtonsSwitchTheGroup) {
    graceGroup();
    form->GetCurrIndexType();
    ASSERT_EQ(form->CurExtralType, 38);
    // Button 0 writes 5 and button 1 writes 2, each to both words of the group. Going from 5
    // straight to 2 shows a choice between fixed values, not a count.
    form->CmdChangExtralValue_Click(0);
    EXPECT_EQ(slot(5, 0).ExtralWordVal1, 5);
    EXPECT_EQ(slot(6, 0).ExtralWordVal1, 5);
    EXPECT_EQ(editor().CanDelYY(), 2);
    form->CmdChangExtralValue_Click(1);
    EXPECT_EQ(slot(5, 0).ExtralWordVal1, 2);
    EXPECT_TRUE(editorHasFocus());
}

TEST_F(MarkSteps, TheVoltaSwitchRetypesBothEnds) {
    for (int w = 0; w <= 8; ++w) word(w).ExtralWordInfo = {};
    // The ends sit in different slots, 0 and 3, and share the second value 4. The selection covers
    // both, which is what enables the type buttons.
    mark(5, 0, 89, 0, 4);
    mark(7, 3, 90, 0, 4);
    select(5, 3);
    form->GetCurrIndexType();
    ASSERT_EQ(enabledButtons(), u"11001111");
    form->CmdChangExtralValue_Click(4);
    EXPECT_EQ(slot(5, 0).IndexType, 91);
    EXPECT_EQ(slot(7, 3).IndexType, 92);
    EXPECT_EQ(form->CurExtralType, 91);
    form->CmdChangExtralValue_Click(5);
    EXPECT_EQ(slot(5, 0).IndexType, 89);
    EXPECT_EQ(slot(7, 3).IndexType, 90);
    // The second value must survive both switches, since it is what the two ends have in common.
    EXPECT_EQ(slot(7, 3).ExtralWordVal2, 4);
}

TEST_F(MarkSteps, NothingPickedDoesNothing) {
    pick({24, 7, 3, u""});
    // Index -1 leaves the combo box without a current item, while the mark itself is still in the
    // document.
    form->ExtralValCombo->setCurrentIndex(-1);
    const int beeps = plat::beepCount();
    for (int button = 0; button < 6; ++button) form->CmdChangExtralValue_Click(button);
    EXPECT_EQ(picked(), (MarkState{24, 7, 3, u""}));
    EXPECT_EQ(plat::beepCount(), beeps);
    EXPECT_FALSE(editorHasFocus());
}
