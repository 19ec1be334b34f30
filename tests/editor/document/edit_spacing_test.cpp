// Word spacing, raise and vertical stacks: coalesced steps, the gets over
// mixed selections, and the stack a delete dissolves first.
#include <gtest/gtest.h>

#include "editor/support/undo_fixture.h"

using namespace undo_test;

namespace {

class Spacing : public UndoDoc {
  protected:
    // Words 0 to 3 are the first paragraph and 4 its mark; 5 to 8 are the second and 9 the final
    // mark. The indexes in the tests count on this.
    void SetUp() override { load("1234|5678|"); }

    void space(int32_t start, int32_t length, int16_t change) {
        edit([&] { log.SetWordSpace(start, length, change); });
    }
    // Writes the stack numbers straight into the words, with no undo step and no layout, so a test
    // that goes on to edit calls relayoutAll first.
    void stack(int32_t first, std::initializer_list<int16_t> numbers) {
        int32_t k = first;
        for (int16_t n : numbers) d.WordInfo[static_cast<size_t>(k++)].ShuPai = {0, n};
    }
};

}  // namespace

TEST_F(Spacing, FivePressesOnOneSelectionAreOneStep) {
    // Five changes of 1 add up to 5 in a single step, so one undo takes the spacing back to 0.
    for (int i = 0; i < 5; ++i) space(1, 2, 1);
    EXPECT_EQ(d.WordInfo[1].WdSpace, 5);
    EXPECT_EQ(log.StepIndex, 1);
    log.UserUndo();
    EXPECT_EQ(d.WordInfo[1].WdSpace, 0);
    EXPECT_EQ(d.WordInfo[2].WdSpace, 0);
    log.UserRedo();
    EXPECT_EQ(d.WordInfo[2].WdSpace, 5);
    expectLayoutConsistent();
}

// A step is joined to the last one when both selection and kind match. The three spacings
// alternate selections and give three steps, the two raises share the fourth, and the -1 is the
// fifth. Two undos leave 1 + 1 = 2.
TEST_F(Spacing, RunsSplitBySelectionAndKind) {
    space(1, 2, 1);
    space(5, 1, 1);
    space(1, 2, 1);
    EXPECT_EQ(log.StepIndex, 3);
    edit([&] { log.SetUpSpace(1, 2, 4); });
    edit([&] { log.SetUpSpace(1, 2, 6); });
    space(1, 2, -1);
    EXPECT_EQ(log.StepIndex, 5);
    log.UserUndo();
    log.UserUndo();
    EXPECT_EQ(d.WordInfo[1].UpSpace, 0);
    EXPECT_EQ(d.WordInfo[1].WdSpace, 2);
}

TEST_F(Spacing, APressWithoutSelectionRecordsNothing) {
    space(2, 0, 1);
    EXPECT_FALSE(log.CanUndo());
    edit([&] { log.SetSelWordSpace(2, 0, 7); });  // the let changes the caret word
    EXPECT_EQ(d.WordInfo[2].WdSpace, 7);
    EXPECT_TRUE(log.CanUndo());
}

TEST_F(Spacing, GetsOverMixedSelections) {
    d.WordInfo[4].WdSpace = 9;  // the paragraph mark differs
    d.WordInfo[4].UpSpace = 3;
    EXPECT_EQ(log.SelWordSpace(2, 4), 0);
    // -10001 reports differing words: mark 4 holds 3, the others 0.
    EXPECT_EQ(log.UpSpace(2, 4), -10001);
    EXPECT_EQ(log.SelWordSpace(6, -4), 0);
    d.WordInfo[5].WdSpace = 2;
    EXPECT_EQ(log.SelWordSpace(5, 0), 2);  // just after a paragraph mark
    load("12||");
    EXPECT_EQ(log.SelWordSpace(3, 0), 0);  // between two paragraph marks
}

TEST_F(Spacing, ADialogRecordChangesOnlyWhatItCarries) {
    select(1, 2);
    ::FontExInfo info = log.FontExInfo();
    // The same -10001 in a dialog record means leave this value alone.
    info.SelWdSpace = -10001;
    info.SelWdUpSpace = 5;
    edit([&] { log.SetFontExInfo(info); });
    EXPECT_EQ(d.WordInfo[1].UpSpace, 5);
    EXPECT_EQ(d.WordInfo[1].WdSpace, 0);
    EXPECT_EQ(log.StepIndex, 1);
}

TEST_F(Spacing, BackspaceInAStackDissolvesItAndDeletesNothing) {
    stack(1, {1, 2, 3});
    relayoutAll();
    select(2, 0);
    backspace();
    EXPECT_EQ(text(), "1234|5678|");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(d.WordInfo[static_cast<size_t>(k)].ShuPai, aShuPai{});
    EXPECT_EQ(log.StepIndex, 1);
    // With the stack gone, the same caret now deletes word 1.
    select(2, 0);
    backspace();
    EXPECT_EQ(text(), "134|5678|");
    log.UserUndo();
    log.UserUndo();
    EXPECT_EQ(d.WordInfo[3].ShuPai.Number, 3);
}

TEST_F(Spacing, StackingABackwardSelectionAsAForwardOne) {
    // Covers words 0 to 2; the numbers run from -1 at the first word to -3 at the last.
    select(3, -3);
    edit([&] { log.SetShuPai({2, -1}); });
    EXPECT_EQ(d.WordInfo[0].ShuPai.Number, -1);
    EXPECT_EQ(d.WordInfo[2].ShuPai.Number, -3);
    EXPECT_EQ(d.WordInfo[2].ShuPai.Space, 2);
    select(3, -3);
    EXPECT_EQ(log.ShuPai(), (aShuPai{2, -1}));
    load("1234|5678|");
    select(1, 0);
    EXPECT_FALSE(log.MustFormatShuPai(0, 0));  // not stacked: nothing recorded
    EXPECT_FALSE(log.CanUndo());
}
