// Grace-note groups and solfège marks: making, switching and removing a
// group with its font heights, the availability queries, and the solfège
// marks added, moved and removed over a selection.
#include <gtest/gtest.h>

#include <functional>

#include "editor/support/undo_fixture.h"
#include "platform/window/window.h"

using namespace undo_test;

namespace {

class GraceNotes : public UndoDoc {
  protected:
    void SetUp() override {
        load("1250a3|");
        for (aWordInfo& w : d.WordInfo) {
            w.SelSize = 16;  // 21 pixels high at 96 DPI
            w.nLogFont.lfHeight = -21;
            w.Yc = 2;
        }
    }
    const aWordInfo& w(int32_t k) const { return d.WordInfo[static_cast<size_t>(k)]; }
    const aExtralWordInfo& mark(int32_t k, int s = 0) const {
        return w(k).ExtralWordInfo[static_cast<size_t>(s)];
    }
    void makeGroup(int32_t s, int32_t n, int32_t values) {
        select(s, n);
        edit([&] { log.FormatYYInfo(38, values); });
    }
};

}  // namespace

TEST_F(GraceNotes, AGroupShrinksItsNotesAndRemovalRestoresTheirSize) {
    makeGroup(2, -2, 21);  // backwards over "1" and "2"
    EXPECT_EQ(mark(0), (aExtralWordInfo{38, 2, 1, {}}));
    EXPECT_EQ(mark(1), (aExtralWordInfo{38, 2, 2, {}}));
    EXPECT_EQ(w(0).nLogFont.lfHeight, -13);  // -12.6
    EXPECT_EQ(w(1).Yc, 0);
    EXPECT_EQ(log.CanDelYY(0, 2), 1);
    EXPECT_EQ(log.CanDelYY(0, 1), 0);
    edit([&] { log.DelYY(2, -2); });
    EXPECT_EQ(mark(0).IndexType, 0);
    EXPECT_EQ(w(0).nLogFont.lfHeight, -21);  // from the point size, not -13 / 0.6
    log.UserUndo();
    EXPECT_EQ(mark(1).ExtralWordVal2, 2);
    EXPECT_EQ(w(1).nLogFont.lfHeight, -13);
    log.UserUndo();
    EXPECT_EQ(mark(0).IndexType, 0);
    EXPECT_EQ(w(0).nLogFont.lfHeight, -21);
    EXPECT_EQ(w(0).Yc, 2);
    expectLayoutConsistent();
}

TEST_F(GraceNotes, TheKindSwitchesBetweenBeforeAndAfter) {
    makeGroup(0, 2, 21);
    edit([&] { log.SetQianYY(true); });
    EXPECT_EQ(mark(0).ExtralWordVal1, 5);
    EXPECT_EQ(mark(1).ExtralWordVal1, 5);
    EXPECT_EQ(log.CanDelYY(0, 2), 2);
    const int32_t steps = log.StepIndex;
    edit([&] { log.SetQianYY(true); });
    EXPECT_EQ(log.StepIndex, steps);
    edit([&] { log.SetQianYY(false); });
    EXPECT_EQ(mark(1).ExtralWordVal1, 2);
    EXPECT_EQ(mark(2).IndexType, 0);  // outside the group: never marked
}

TEST_F(GraceNotes, TheGroupSizeMustBeTheSelections) {
    const int beeps = plat::beepCount();
    makeGroup(0, 2, 31);
    makeGroup(0, 2, 71);
    EXPECT_EQ(plat::beepCount(), beeps + 2);
    EXPECT_EQ(log.StepIndex, 0);
    makeGroup(1, 1, 41);
    EXPECT_EQ(mark(1), (aExtralWordInfo{38, 4, 1, {}}));
}

TEST_F(GraceNotes, AvailabilityOfANewGroup) {
    struct Case {
        int32_t s, n;
        bool can;
    };
    load("1234a5|");
    d.WordInfo[5].ExtralWordInfo[0] = {72, 0, 1, {}};
    for (const Case c : {Case{0, 3, true},
                         {3, -3, true},
                         {0, 4, false},
                         {3, 2, false},
                         {4, 2, false},
                         {6, 1, false},
                         {5, 1, false},
                         {0, 0, false}}) {
        SCOPED_TRACE(c.s * 10 + c.n);
        select(c.s, c.n);
        EXPECT_EQ(log.CanFormatYYInfo(), c.can);
    }
}

TEST_F(GraceNotes, SolfegeMarksGoToTheDigitsOneToSeven) {
    select(1, 5);  // "2", "5", "0", a lyric, "3"
    edit([&] { log.FormatZhuYingWord(65536 * 3 + 40); });
    EXPECT_EQ(mark(1), (aExtralWordInfo{134, 40, 3, {}}));
    EXPECT_EQ(mark(2).IndexType, 137);
    EXPECT_EQ(mark(3).IndexType, 0);
    EXPECT_EQ(mark(4).IndexType, 0);
    EXPECT_EQ(mark(5).IndexType, 135);
    edit([&] { log.FormatZhuYingWord(0); });
    EXPECT_EQ(log.StepIndex, 1);
    d.WordInfo[2].ExtralWordInfo[1] = {135, 7, 0, {}};
    edit([&] { log.FormatZhuYingWordPosY(-2); });
    EXPECT_EQ(mark(1).ExtralWordVal1, 38);
    EXPECT_EQ(mark(2).ExtralWordVal1, 38);
    EXPECT_EQ(mark(2, 1).ExtralWordVal1, 7);  // only the first solfège mark of a word
    const int beeps = plat::beepCount();
    edit([&] { log.FormatZhuYingWordPosY(32767); });
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    EXPECT_EQ(log.StepIndex, 2);
    edit([&] { log.DelSelZhuYing(); });
    EXPECT_EQ(mark(2).IndexType, 0);
    EXPECT_EQ(mark(2).ExtralWordVal1, 38);
    EXPECT_EQ(mark(2, 1).IndexType, 135);
    log.UserUndo();
    log.UserUndo();
    EXPECT_EQ(mark(2).ExtralWordVal1, 40);
}

// Undo and redo of each group step put back the selection the user made,
// not the neighbours the step records for the layout.
TEST_F(GraceNotes, UndoAndRedoRestoreTheUsersSelection) {
    const std::function<void()> steps[] = {
        [&] { log.FormatYYInfo(38, 21); },
        [&] { log.SetQianYY(true); },
        [&] { log.DelYY(1, 2); },
    };
    for (const auto& step : steps) {
        select(1, 2);
        edit(step);
        expectUndoAndRedoSelect(1, 2);
        expectLayoutConsistent();
    }
    EXPECT_EQ(log.StepIndex, 3);
}

// A kind switch or a removal over one note of a group reaches the whole group.
TEST_F(GraceNotes, OneNoteStandsForItsWholeGroup) {
    makeGroup(1, 3, 31);
    select(3, 1);
    edit([&] { log.SetQianYY(true); });
    for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(mark(k).ExtralWordVal1, 6) << k;
    edit([&] { log.DelYY(2, 1); });
    for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(mark(k).IndexType, 0) << k;
}
