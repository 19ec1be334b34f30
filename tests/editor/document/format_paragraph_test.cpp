// Paragraph formatting: the paragraphs each operation reaches, the values
// reported over differing paragraphs, coalesced spacing-before presses, and
// undo of each change.
#include <gtest/gtest.h>

#include <functional>

#include "editor/support/undo_fixture.h"

using namespace undo_test;

namespace {

// Checks the log's paragraph setters and getters on a small document that keeps its formatting in
// the slots of the paragraph marks. SetUp() fills those slots by hand and lays the text out, the
// tests change them through edit(), and part() reads the result back from a mark. Ranges are a
// start and a length, where a negative length runs backwards, and they are resolved to the
// paragraphs they touch. Undo and redo are then judged by the marks, the step count and the
// layout.
class ParagraphFormat : public UndoDoc {
  protected:
    // Three paragraphs; their marks at 2, 5 and 8 hold the new-document attributes.
    void SetUp() override {
        load("12|34|56|");
        for (int32_t m : {2, 5, 8}) {
            int s = 0;
            // Slots 0 to 6 take types 155 to 161 in order, so tests reach a value by slot: 0 is
            // the left indent, 3 the spacing before, 6 the alignment.
            for (int32_t type = 155; type <= 161; ++type)
                slot(m, s++) = {type, type == 158 || type == 159 ? 20 : 0, 0, {}};
        }
        relayoutAll();
    }
    aPartInfo part(int32_t mark) const { return GetPartInfoFromCtlWord(d, mark); }
};

}  // namespace

TEST_F(ParagraphFormat, MixedFieldsAreReportedAndLeftAlone) {
    slot(5, 0).ExtralWordVal1 = 50;  // left indent of the second paragraph
    // Words 0 to 3 touch two paragraphs with left indents 0 and 50, so the field reads -10001.
    // Written back as it is, that value makes SetPartAtt() keep both indents.
    aPartInfo info = log.PartAtt(0, 4);
    EXPECT_EQ(info.LeftIndentation, -10001);
    EXPECT_EQ(info.SpacingBefore, 20);
    EXPECT_EQ(info.AlignmentMethod, AlignmentNear);
    info.SpacingAfter = 35;
    info.AlignmentMethod = AlignmentCenter;
    edit([&] { log.SetPartAtt(0, 4, info); });
    EXPECT_EQ(part(2).LeftIndentation, 0);
    EXPECT_EQ(part(5).LeftIndentation, 50);
    EXPECT_EQ(part(2).SpacingAfter, 35);
    EXPECT_EQ(part(5).AlignmentMethod, AlignmentCenter);
    EXPECT_EQ(part(8).SpacingAfter, 20);
    EXPECT_EQ(d.m_sellength, 0);
    log.UserUndo();
    EXPECT_EQ(part(5).SpacingAfter, 20);
    EXPECT_EQ(part(5).LeftIndentation, 50);
    expectLayoutConsistent();
}

TEST_F(ParagraphFormat, MixedGetsReportTheirOwnValues) {
    slot(5, 6).ExtralWordVal1 = AlignmentCenter;
    slot(5, 3).ExtralWordVal1 = 40;
    // Differing paragraphs read as -1 here, but as -10000 for the spacing before.
    EXPECT_EQ(log.Alignment(0, 4), -1);
    EXPECT_EQ(log.Alignment(0, 2), AlignmentNear);
    EXPECT_EQ(log.SelSpacingBefore(1, 3), -10000);
    EXPECT_EQ(log.SelSpacingBefore(4, -3), -10000);  // backwards
    EXPECT_EQ(log.SelSpacingBefore(3, 1), 40);
}

TEST_F(ParagraphFormat, ASelectionEndingOnAMarkReachesFurtherForTheRecordThanForTheAlignment) {
    select(0, 3);
    edit([&] { log.SetAlignment(0, 3, AlignmentFar); });
    EXPECT_EQ(part(2).AlignmentMethod, AlignmentFar);
    EXPECT_EQ(part(5).AlignmentMethod, AlignmentNear);
    EXPECT_EQ(d.m_sellength, 0);
    aPartInfo info = part(2);
    info.RightIndentation = 12;
    // 0 + 3 is position 3, the first word of the second paragraph, so the record reaches that
    // paragraph too and also brings it the AlignmentFar read from the first.
    edit([&] { log.SetPartAtt(0, 3, info); });
    EXPECT_EQ(part(5).RightIndentation, 12);
    EXPECT_EQ(part(8).RightIndentation, 0);
    // With only a caret the alignment changes its own paragraph.
    edit([&] { log.SetAlignment(4, 0, AlignmentCenter); });
    EXPECT_EQ(part(5).AlignmentMethod, AlignmentCenter);
    EXPECT_EQ(part(2).AlignmentMethod, AlignmentFar);
}

TEST_F(ParagraphFormat, AMarkWithoutAnAlignmentSlotKeepsNone) {
    slot(2, 6) = {};
    EXPECT_EQ(log.Alignment(0, 0), AlignmentNear);
    // The setter rewrites an existing slot and adds none; reading without one falls back to
    // AlignmentNear.
    edit([&] { log.SetAlignment(0, 0, AlignmentCenter); });
    for (const aExtralWordInfo& e : d.WordInfo[2].ExtralWordInfo) EXPECT_NE(e.IndexType, AlignmentMark);
}

TEST_F(ParagraphFormat, SpacingBeforePressesInOneParagraphAreOneStep) {
    // Positions 0, 1 and 0 share a paragraph, so the values 30, 31 and 30 merge into one step and
    // the last one stays.
    for (int32_t at : {0, 1, 0}) edit([&] { log.SetSelSpacingBefore(at, 0, 30 + at); });
    edit([&] { log.SetSelSpacingBefore(3, 0, 60); });
    // Closes the run still open in the second paragraph before the steps are counted.
    log.EndPendingStep();
    EXPECT_EQ(log.StepIndex, 2);
    EXPECT_EQ(part(2).SpacingBefore, 30);
    EXPECT_EQ(part(5).SpacingBefore, 60);
    log.UserUndo();
    EXPECT_EQ(part(5).SpacingBefore, 20);
    log.UserUndo();
    EXPECT_EQ(part(2).SpacingBefore, 20);
    log.UserRedo();
    EXPECT_EQ(part(2).SpacingBefore, 30);
    expectLayoutConsistent();
}

TEST_F(ParagraphFormat, LineSpaceGoesToEveryTouchedParagraphInOneStep) {
    // Covers words 0 to 6. Word 6 lies in the third paragraph, so the mark at 8 changes although
    // it is outside the range.
    edit([&] { log.SetSelParLineSpace(7, -7, 15); });
    EXPECT_EQ(part(2).LineSpace, 15);
    EXPECT_EQ(part(5).LineSpace, 15);
    EXPECT_EQ(part(8).LineSpace, 15);
    EXPECT_EQ(part(8).SpacingBefore, 20);
    EXPECT_EQ(log.StepIndex, 1);
    log.UserUndo();
    EXPECT_EQ(part(5).LineSpace, 0);
    log.UserRedo();
    EXPECT_EQ(part(8).LineSpace, 15);
    expectLayoutConsistent();
}

TEST_F(ParagraphFormat, UndoLaysOutEveryChangedParagraph) {
    // A long first paragraph and a last one of two lines.
    load("123456789012345|123456789012|");
    for (int32_t m : {15, 28}) {
        int s = 0;
        for (int32_t type = 155; type <= 161; ++type) slot(m, s++) = {type, 0, 0, {}};
    }
    relayoutAll();
    for (auto op :
         {std::function<void()>{[&] { log.SetSelParLineSpace(0, 28, 40); }},
          std::function<void()>{[&] { log.SetAlignment(0, 28, AlignmentFar); }}, std::function<void()>{[&] {
              log.SetPartAtt(0, 28, {AlignmentCenter, 0, 0, 0, 0, 30, 30});
          }}}) {
        edit(op);
        expectLayoutConsistent();
        log.UserUndo();
        expectLayoutConsistent();
        log.UserRedo();
        expectLayoutConsistent();
        // Brings back the loaded state, so the next operation starts from the same document.
        log.UserUndo();
    }
}

TEST_F(ParagraphFormat, UndoAndRedoOfLineSpaceRestoreTheUsersSelection) {
    select(4, -3);
    edit([&] { log.SetSelParLineSpace(4, -3, 15); });
    // The backward selection comes back in forward form: 4 - 3 = 1, length 3.
    expectUndoAndRedoSelect(1, 3);
    expectLayoutConsistent();
}
