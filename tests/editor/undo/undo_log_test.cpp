// The undo log: coalescing of typing runs, the modified state, redo being
// discarded, the reset, the value steps and a log that fails.
#include <gtest/gtest.h>

#include "editor/support/undo_fixture.h"

using namespace undo_test;

namespace {

// Every test starts with the notes at 0 to 3 and 5 to 8, the marks at 4 and 9, and an emptied log.
// The tests type through the fixture's helpers or record steps by hand, then walk the log back and
// forth and compare text, selection and step count.
class UndoLog : public UndoDoc {
  protected:
    void SetUp() override { load("1234|5678|"); }
};

}  // namespace

TEST_F(UndoLog, FiveTypedCharactersAreOneStepUndoneAtOnce) {
    select(2, 0);
    EXPECT_FALSE(log.CanUndo());
    type("a");
    // The run is still open here, yet it already counts as undoable.
    EXPECT_TRUE(log.CanUndo());
    type("bcde");
    EXPECT_EQ(log.StepIndex, 1);
    EXPECT_EQ(text(), "12abcde34|5678|");
    log.UserUndo();
    EXPECT_EQ(text(), "1234|5678|");
    EXPECT_EQ(d.m_selstart, 2);
    EXPECT_FALSE(log.CanUndo());
    log.UserRedo();
    EXPECT_EQ(text(), "12abcde34|5678|");
    EXPECT_EQ(d.m_selstart, 2);  // the typed run comes back selected
    EXPECT_EQ(d.m_sellength, 5);
    expectLayoutConsistent();
}

TEST_F(UndoLog, TypingElsewhereOpensAStepAndComingBackContinuesIt) {
    select(1, 0);
    type("a");
    select(6, 0);  // a click elsewhere, then back
    select(2, 0);
    // The caret stood at 2 after the a, so b joins that run; only the position at the moment of
    // typing matters, not the clicks between.
    type("b");
    EXPECT_EQ(log.StepIndex, 1);
    select(7, 0);
    type("c");
    EXPECT_EQ(log.StepIndex, 2);
    EXPECT_EQ(text(), "1ab234|c5678|");
    log.UserUndo();
    EXPECT_EQ(text(), "1ab234|5678|");
}

// Modified() is not a plain read: it closes the open run, so b becomes step 2 although it is typed
// right behind a.
TEST_F(UndoLog, AModifiedQuerySplitsTheTypingRun) {
    select(0, 0);
    type("a");
    EXPECT_TRUE(log.Modified());
    type("b");
    EXPECT_EQ(log.StepIndex, 2);
}

TEST_F(UndoLog, ModifiedFollowsTheSavedStateAcrossUndoRedoAndBranches) {
    select(0, 0);
    type("a");
    d.m_selstart = 4;
    type("b");
    log.SetModified(false);  // saved at step 2
    EXPECT_FALSE(log.Modified());
    log.UserUndo();
    EXPECT_TRUE(log.Modified());
    log.UserRedo();
    EXPECT_FALSE(log.Modified());
    // Undo below the save, then a new edit: a new step 2, a different document.
    log.UserUndo();
    select(0, 0);
    type("c");
    EXPECT_EQ(log.StepIndex, 2);
    EXPECT_TRUE(log.Modified());
    log.UserUndo();
    log.UserUndo();
    log.SetModified(false);
    EXPECT_FALSE(log.Modified());
    // This flag marks the document modified without any step in the log, and SetModified(false)
    // has to clear it as well.
    d.PlayInfoChanged = VbTrue;
    EXPECT_TRUE(log.Modified());
    log.SetModified(false);
    EXPECT_EQ(d.PlayInfoChanged, VbFalse);
}

TEST_F(UndoLog, ANewStepDiscardsRedo) {
    select(0, 0);
    type("ab");
    log.UserUndo();
    EXPECT_TRUE(log.CanRedo());
    // Typing at 3 puts c between 3 and 4 and drops the undone "ab" step.
    select(3, 0);
    type("c");
    EXPECT_FALSE(log.CanRedo());
    log.UserRedo();  // nothing to redo: nothing happens
    EXPECT_EQ(text(), "123c4|5678|");
    log.UserUndo();
    log.UserUndo();  // nothing to undo: nothing happens
    EXPECT_EQ(text(), "1234|5678|");
    EXPECT_EQ(log.StepIndex, 0);
}

TEST_F(UndoLog, ResettingWithAPendingStepDropsIt) {
    select(0, 0);
    type("ab");
    // The reset empties the log but leaves the text alone, so "ab" stays and becomes part of the
    // new starting state.
    log.ZeroUnDoReDoVal();
    EXPECT_FALSE(log.CanUndo());
    EXPECT_FALSE(log.Modified());
    select(0, 0);
    type("x");
    log.UserUndo();
    EXPECT_EQ(text(), "ab1234|5678|");  // the dropped run is not replayed
}

TEST_F(UndoLog, ValueStepsPutTheirValuesBack) {
    d.HwWordInfo = {{0, 1, 0, 5, 5, 5, 5}};
    d.FileInfo.HwWordCount = 1;
    const AboutPageInfo page = d.PageInfo;

    // A value step is recorded in two halves: SaveUndoData while the document still holds the old
    // value, then the change, then SaveRedoData. An open typing run is closed first so that it
    // cannot mix with them.
    log.EndPendingStep();
    log.OldBackGround = d.PageInfo.BackGroundType;
    log.SaveUndoData(StepBackGround);
    d.PageInfo.BackGroundType = 3;
    log.NewBackGround = 3;
    log.SaveRedoData(StepBackGround);

    // The focus names the brace to record, so it is set before the save, and the save comes before
    // the brace leaves the array.
    log.CurrentHwFocus = 0;
    log.SaveUndoData(StepDelHwWord);
    int32_t pos = 0, one = 1;
    arrays.DelHwWordInfo(pos, one);
    log.SaveRedoData(StepDelHwWord);

    log.OldFontOffsets = {d.FontTbl[1].hYg, d.FontTbl[1].hYc};
    log.SaveUndoData(StepFontTbl);
    d.EditFontIndex = 1;
    d.FontTbl[1].hYg = 30;
    log.NewFontOffsets = {30, d.FontTbl[1].hYc};
    log.SaveRedoData(StepFontTbl);

    // Steps come back in reverse order: the font offset, then the brace, then the background.
    log.UserUndo();
    EXPECT_EQ(d.FontTbl[1].hYg, 14);
    log.UserUndo();
    EXPECT_EQ(d.FileInfo.HwWordCount, 1);
    EXPECT_EQ(d.HwWordInfo[0].X, 5);
    EXPECT_EQ(log.CurrentHwFocus, 0);
    log.UserUndo();
    EXPECT_EQ(d.PageInfo, page);
    EXPECT_EQ(host.refreshes.back(), MainRefresh);

    log.UserRedo();
    log.UserRedo();
    log.UserRedo();
    EXPECT_EQ(d.PageInfo.BackGroundType, 3);
    EXPECT_EQ(d.FileInfo.HwWordCount, 0);
    EXPECT_EQ(d.FontTbl[1].hYg, 30);
    EXPECT_EQ(log.FilePos, 1 + 4 + 28 + 20);
}

TEST_F(UndoLog, AMemoryLogBehavesAsTheFile) {
    UndoRedo memoryLog(d, arrays, &host, UndoStore::Backing::Memory);
    EXPECT_TRUE(memoryLog.logInMemory());
    EXPECT_FALSE(log.logInMemory());
    select(0, 0);
    // The typing helpers drive the fixture's own log, so the words are entered and re-laid out by
    // hand here. Both go in with one call and form one step.
    d.InputWords = makeWords("ab");
    memoryLog.InputWord();
    FormatInput(d, d.InputDat);
    memoryLog.UserUndo();
    EXPECT_EQ(text(), "1234|5678|");
    memoryLog.UserRedo();
    EXPECT_EQ(text(), "ab1234|5678|");
}

TEST_F(UndoLog, ARecordingThatThrowsLeavesNoStep) {
    select(0, 0);
    type("a");
    const int64_t pos = log.FilePos;
    const auto failingRecording = [&] {
        // When the exception unwinds the lambda, the guard takes back what was recorded since it
        // was made, including the closing of the typing run. Step index, file position and pending
        // kind must then equal their values from before.
        UndoRedo::RecordGuard guard(log);
        log.EndPendingStep();
        log.BeforeRange = StepRange{0, 0, 0, 1, 0, 0, JpState, 0};
        log.SaveUndoData(StepWords);
        throw std::runtime_error("disk");
    };
    EXPECT_THROW(failingRecording(), std::runtime_error);
    EXPECT_EQ(log.StepIndex, 1);
    EXPECT_EQ(log.FilePos, pos);
    EXPECT_EQ(log.PendingKind, PendingTyping);
    type("b");  // the run goes on as if nothing had happened
    // One undo removes both a and b, which shows that b joined the old run.
    log.UserUndo();
    EXPECT_EQ(text(), "1234|5678|");
}
