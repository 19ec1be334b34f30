// Attached marks: the first free slot and the packed values, mark texts,
// retyping runs that coalesce, value lets per slot and word, and removal from
// the first word only.
#include <gtest/gtest.h>

#include "editor/support/undo_fixture.h"
#include "platform/window/window.h"

using namespace undo_test;

namespace {

// Exercises the marks a word carries in its eight slots, where an IndexType of 0 means the slot is
// free. Tests plant marks directly in the document as a starting state that undo cannot go behind,
// then add, retype, revalue or remove them through the log inside edit(). Results are read back
// from the slots, and refusals from the beep count and the unchanged StepIndex. Several tests
// depend on which consecutive edits merge into one step, so the selection set before an edit
// matters as much as the edit.
class AttachedMarks : public UndoDoc {
  protected:
    void SetUp() override { load("1234|"); }
    const aWordInfo& w(int32_t k) const { return d.WordInfo[static_cast<size_t>(k)]; }
};

}  // namespace

namespace {

// Makes word k a bar-line symbol (glyph 91) carrying mark 39, which retyping changes.
void makeSymbolWithMark39(DocumentState& d, int32_t k) {
    // Written straight into the document, not through the log, so it adds no step and undo ends at
    // this state.
    aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
    w.IsJpGcCtl = KindSymbol;
    w.nLogFont.FontTblIndex = 0;
    w.WdAsc = 91;
    w.ExtralWordInfo[0] = {39, 0, 0, {}};
}

}  // namespace

TEST_F(AttachedMarks, ANewMarkTakesTheFirstFreeSlotWithItsUnpackedValues) {
    struct Case {
        int32_t packed, first, second;
    };
    // The low and high 16 bits are unpacked as signed halves: 65548 = 65536 + 12 gives 12 and 1,
    // 18 gives 18 and 0, and -1 gives -1 twice.
    for (const Case c : {Case{65548, 12, 1}, {18, 18, 0}, {-1, -1, -1}}) {
        SCOPED_TRACE(c.packed);
        // Reloads the text, so marks and steps of the previous case do not carry over.
        SetUp();
        slot(1, 0) = {10, 0, 0, {}};
        slot(1, 1) = {11, 0, 0, {}};
        select(1, 2);
        edit([&] { log.FormatWord(25, c.packed); });
        const aExtralWordInfo e = w(1).ExtralWordInfo[2];
        EXPECT_EQ(e.IndexType, 25);
        EXPECT_EQ(e.ExtralWordVal1, c.first);
        EXPECT_EQ(e.ExtralWordVal2, c.second);
        EXPECT_EQ(w(2).ExtralWordInfo[0].IndexType, 0);  // only the first selected word
        log.UserUndo();
        EXPECT_EQ(w(1).ExtralWordInfo[2].IndexType, 0);
    }
}

TEST_F(AttachedMarks, AFullWordGetsNothingYetTheStepIsThere) {
    edit([&] { log.FormatCombiningChar(25, 0); });
    edit([&] { log.FormatWord(25, 0); });
    EXPECT_EQ(w(0).ExtralWordInfo[1].IndexType, 25);  // the same type twice
    // Slots 0 and 1 already hold type 25, so filling 2 to 7 leaves the word no free slot.
    for (int s = 2; s < 8; ++s) slot(0, s) = {30, 0, 0, {}};
    const std::vector<aWordInfo> full = wordsOf(d);
    // Nothing is stored, yet a third step is recorded, and undoing and redoing it must leave the
    // words as they are.
    edit([&] { log.FormatWord(26, 0); });
    EXPECT_EQ(wordsOf(d), full);
    EXPECT_EQ(log.StepIndex, 3);
    log.UserUndo();
    log.UserRedo();
    EXPECT_EQ(wordsOf(d), full);
}

TEST_F(AttachedMarks, TextMarksStoreSixteenBytesOfTheirText) {
    using TextMark = void (UndoRedo::*)(int32_t, int32_t, const std::u16string&, int32_t);
    // The four methods share one signature, so a table of member pointers with the expected mark
    // types can drive them all.
    const std::pair<TextMark, int32_t> ops[] = {{&UndoRedo::FormatTestWord, 120},
                                                {&UndoRedo::FormatXiaoJieXuHao, 131},
                                                {&UndoRedo::Format_Custom_ChangSpeed, 37},
                                                {&UndoRedo::FormatCustomWord, 119}};
    int16_t s = 0;
    for (const auto& [op, type] : ops) {
        // 3 - 2 = 1, so word 1 gets the mark, one slot further on in each round. Of the twenty
        // letters the first sixteen are kept.
        edit([&] { (log.*op)(3, -2, u"abcdefghijklmnopqrst", 7); });
        EXPECT_EQ(w(1).ExtralWordInfo[static_cast<size_t>(s)].IndexType, type);
        EXPECT_EQ(log.ExtralWordVal3(1, s), u"abcdefghijklmnop");
        ++s;
    }
    // Slots 0 to 3 are taken by now, so this lands in slot 4, with the high half, 2, as its second
    // value.
    edit([&] { log.Format_ChangSpeed(1, 1, 36, 65536 * 2 + 5); });
    EXPECT_EQ(w(1).ExtralWordInfo[4].IndexType, 36);
    EXPECT_EQ(log.ExtralWordVal2(1, 4), 2);
}

TEST_F(AttachedMarks, RetypingASymbolRunsAsOneStepAndChangesItsGlyph) {
    makeSymbolWithMark39(d, 2);
    select(2, 0);
    // Each round starts from the type the previous one left, and all of them merge into one step
    // with the edit to 48 below.
    for (auto [from, to, glyph] : {std::tuple{39, 40, 90}, {40, 41, 94}, {41, 42, 89}}) {
        edit([&] { EXPECT_TRUE(log.ConChangInputWord(from, to)); });
        EXPECT_EQ(w(2).WdAsc, glyph);
    }
    edit([&] { log.ConChangInputWord(42, 48); });  // no glyph of its own
    EXPECT_EQ(w(2).WdAsc, 89);
    EXPECT_EQ(w(2).ExtralWordInfo[0].IndexType, 48);
    const int beeps = plat::beepCount();
    // The mark is 48 by now, so a change from 39 finds nothing: it beeps, returns false and adds
    // no step. The single undo below therefore goes all the way back to 39.
    edit([&] { EXPECT_FALSE(log.ConChangInputWord(39, 40)); });
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    log.UserUndo();
    EXPECT_EQ(log.StepIndex, 0);
    EXPECT_EQ(w(2).WdAsc, 91);
    EXPECT_EQ(w(2).ExtralWordInfo[0].IndexType, 39);
    log.UserRedo();
    EXPECT_EQ(w(2).WdAsc, 89);
    expectLayoutConsistent();
}

TEST_F(AttachedMarks, RetypingOverAnotherSelectionAtTheSameCaretIsANewStep) {
    makeSymbolWithMark39(d, 2);
    select(2, 1);
    edit([&] { EXPECT_TRUE(log.ConChangInputWord(39, 40)); });
    const int32_t words = d.FileInfo.WordCount;
    // Same caret but length 0 instead of 1, which keeps the next retyping from joining the first;
    // hence the two undos.
    select(2, 0);
    edit([&] { EXPECT_TRUE(log.ConChangInputWord(40, 41)); });
    log.UserUndo();
    log.UserUndo();
    EXPECT_EQ(log.StepIndex, 0);
    EXPECT_EQ(d.FileInfo.WordCount, words);
    EXPECT_EQ(w(2).WdAsc, 91);
    expectLayoutConsistent();
}

TEST_F(AttachedMarks, RetypingAPairKeepsItsNumber) {
    pair(0, 3, 72, 6);
    select(0, 4);
    edit([&] { EXPECT_TRUE(log.ChangExtralType(72, 121, 73, 122)); });
    EXPECT_EQ(w(0).ExtralWordInfo[0].IndexType, 121);
    EXPECT_EQ(w(3).ExtralWordInfo[0].IndexType, 122);
    EXPECT_EQ(w(3).ExtralWordInfo[0].ExtralWordVal2, 6);
    // An end type of -1 leaves the last word alone, so 122 stays while the first word goes from
    // 121 to 146.
    edit([&] { log.ChangExtralType(121, 146, -1, 0); });
    EXPECT_EQ(w(0).ExtralWordInfo[0].IndexType, 146);
    EXPECT_EQ(w(3).ExtralWordInfo[0].IndexType, 122);
    const int beeps = plat::beepCount();
    // The start matches 146, but both ends must match before either is changed, so the first word
    // keeps its type.
    edit([&] { EXPECT_FALSE(log.ChangExtralType(146, 72, 147, 73)); });  // no 147 at the end
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    log.UserUndo();
    EXPECT_EQ(log.StepIndex, 0);
    EXPECT_EQ(w(0).ExtralWordInfo[0].IndexType, 72);
    EXPECT_EQ(w(3).ExtralWordInfo[0].IndexType, 73);
}

TEST_F(AttachedMarks, ValueLetsCoalescePerSlotAndRecordTheWordTheyChange) {
    select(0, 0);  // the caret stands elsewhere
    // The five values merge into one step. Undoing it later gives 0, the value before the run, and
    // not 4.
    for (int32_t v = 1; v <= 5; ++v) edit([&] { log.SetExtralWordVal1(3, 2, v); });
    EXPECT_EQ(log.ExtralWordVal1(3, 2), 5);
    edit([&] { log.SetExtralWordVal1(3, 3, 9); });
    // Same word and slot as the line above, but another value of the mark, so it is a third step.
    edit([&] { log.SetExtralWordVal3(3, 3, u"第一段"); });
    EXPECT_EQ(log.ExtralWordVal3(3, 3), u"第一段");
    log.EndPendingStep();
    EXPECT_EQ(log.StepIndex, 3);
    log.UserUndo();
    log.UserUndo();
    EXPECT_EQ(log.ExtralWordVal1(3, 3), 0);
    EXPECT_EQ(log.ExtralWordVal1(3, 2), 5);
    log.UserUndo();
    EXPECT_EQ(log.ExtralWordVal1(3, 2), 0);
    const int beeps = plat::beepCount();
    // Slots run from 0 to 7, so 8 is refused with a beep.
    edit([&] { log.SetExtralWordVal2(3, 8, 1); });
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    expectLayoutConsistent();
}

TEST_F(AttachedMarks, ATimeSignatureValueResizesItsWord) {
    slot(1, 1) = {33, 3, 4, {}};
    edit([&] { log.SetExtralWordVal1(1, 1, 12); });
    const float wide = w(1).WdSize.cx;
    // The word is measured again on each change: 12 needs two digits and 6 one, so it gets
    // narrower.
    edit([&] { log.SetExtralWordVal1(1, 1, 6); });
    EXPECT_LT(w(1).WdSize.cx, wide);
}

TEST_F(AttachedMarks, RemovalReachesOnlyTheFirstWord) {
    slot(0, 1) = {50, 1, 0, {}};
    slot(0, 4) = {50, 2, 0, {}};
    slot(1, 0) = {50, 3, 0, {}};
    // The range is words 0 to 2. Both marks of type 50 on word 0 go, from slots 1 and 4, while the
    // one on word 1 stays.
    edit([&] { EXPECT_TRUE(log.DelExtralType(3, -3, 50)); });
    EXPECT_EQ(w(0).ExtralWordInfo[1], aExtralWordInfo{});
    EXPECT_EQ(w(0).ExtralWordInfo[4], aExtralWordInfo{});
    EXPECT_EQ(w(1).ExtralWordInfo[0].IndexType, 50);
    log.UserUndo();
    EXPECT_EQ(w(0).ExtralWordInfo[4].ExtralWordVal1, 2);
}

// A run of retyping goes on only over the same range: the retyping over the
// wider selection is a step of its own, so undo never leaves half a pair.
TEST_F(AttachedMarks, RetypingOverAWiderSelectionIsANewStep) {
    pair(0, 3, 72, 6);
    const auto before = wordsOf(d);
    select(0, 1);
    edit([&] { EXPECT_TRUE(log.ChangExtralType(72, 121, -1, 0)); });
    select(0, 4);
    // The start goes from 121 to 121, so in effect this step changes just the end, 73 to 122.
    edit([&] { EXPECT_TRUE(log.ChangExtralType(121, 121, 73, 122)); });
    EXPECT_EQ(w(3).ExtralWordInfo[0].IndexType, 122);
    log.Modified();  // closes the run
    EXPECT_EQ(log.StepIndex, 2);
    while (log.CanUndo()) log.UserUndo();
    EXPECT_EQ(wordsOf(d), before);
}

TEST_F(AttachedMarks, RetypingOneWordsMarkAsBothEndsChangesItOnce) {
    slot(1, 0) = {40, 0, 0, {}};
    select(1, 1);
    // First and last word are the same, and both changes look for 40. The change to 41 must not
    // keep the second from matching, and 42 is what remains.
    edit([&] { EXPECT_TRUE(log.ChangExtralType(40, 41, 40, 42)); });
    EXPECT_EQ(w(1).ExtralWordInfo[0].IndexType, 42);
    log.UserUndo();
    EXPECT_EQ(w(1).ExtralWordInfo[0].IndexType, 40);
}
