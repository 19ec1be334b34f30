// Spanning pairs: toggling, pair numbers, the nesting check, the values and
// labels each kind stores, the big glissando's room test, and removal.
#include <gtest/gtest.h>

#include <functional>

#include "editor/support/undo_fixture.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/window.h"

using namespace undo_test;

namespace {

// Tests marks that come in pairs, a start on the first word of a range and an end on the last,
// where the end type is the start type plus one, as in 72 and 73. slur() hands its range to the
// log directly, while the tuplet, volta and glissando commands work on the selection set by
// select(). A command may add a pair, remove the one already spanning the same range, or refuse
// with a beep or a dialog and record no step. Pairs planted with pair() or by hand stand for marks
// already in the document.
class SpanMarks : public UndoDoc {
  protected:
    void SetUp() override { load("1234567890123|"); }
    const aExtralWordInfo& mark(int32_t k, int s = 0) const {
        return d.WordInfo[static_cast<size_t>(k)].ExtralWordInfo[static_cast<size_t>(s)];
    }
    void slur(int32_t s, int32_t n, int32_t type = 72, int32_t values = 12) {
        edit([&] { log.FormatHuXian(s, n, type, values); });
    }
};

}  // namespace

TEST_F(SpanMarks, ASlurTogglesAndNumbersFollowOneAnother) {
    slur(2, 4);
    EXPECT_EQ(mark(2), (aExtralWordInfo{72, 12, 1, {}}));
    EXPECT_EQ(mark(5), (aExtralWordInfo{73, 12, 1, {}}));
    EXPECT_TRUE(log.CanDelAreaInfo(72) == false);  // the control's selection is elsewhere
    select(2, 4);
    EXPECT_TRUE(log.CanDelAreaInfo(72));
    select(2, 5);
    EXPECT_FALSE(log.CanDelAreaInfo(72));
    // The same range and type again finds the pair on words 2 and 5 and removes it, as a second
    // step.
    slur(2, 4);
    EXPECT_EQ(mark(2).IndexType, 0);
    EXPECT_EQ(mark(5).IndexType, 0);
    EXPECT_EQ(log.StepIndex, 2);
    // The new pair gets number 2 although pair 1 is gone, because numbers are not reused.
    slur(7, -3);  // backwards: words 4 to 6
    EXPECT_EQ(mark(4).ExtralWordVal2, 2);
    EXPECT_EQ(mark(6).IndexType, 73);
    log.UserUndo();
    EXPECT_EQ(mark(4).IndexType, 0);
    EXPECT_EQ(mark(6).IndexType, 0);
    expectLayoutConsistent();
}

TEST_F(SpanMarks, NumbersStayAboveThoseOfALoadedDocument) {
    pair(0, 3, 72, 1);
    pair(8, 9, 89, 4);
    // The highest number in use is 4, on a pair of another type, so the next is 5. Numbering from
    // the slurs alone would give 2.
    slur(4, 3);
    EXPECT_EQ(mark(4).ExtralWordVal2, 5);
    EXPECT_EQ(d.SpanMarkSerial, 5);
}

TEST_F(SpanMarks, SlursMayEncloseButNotCross) {
    pair(7, 12, 72, 1);
    const int beeps = plat::beepCount();
    slur(5, 6);  // 5 .. 10 would cross 7 .. 12
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    EXPECT_EQ(log.StepIndex, 0);
    d.WordInfo[12].ExtralWordInfo[0] = {};
    // Moves the end of the planted slur from word 12 to word 10, so that the next range can
    // enclose it whole.
    d.WordInfo[10].ExtralWordInfo[0] = {73, 0, 1, {}};
    slur(5, 8);  // 5 .. 12 around 7 .. 10
    EXPECT_EQ(mark(5).IndexType, 72);
    EXPECT_EQ(mark(12).IndexType, 73);
    // Marks on the new pair's own ends never refuse it.
    slur(5, 6, 121);
    // The new pair runs from 5 to 10: word 5 already opens the outer slur and word 10 closes the
    // inner one. Type 72 holds slot 0, so 121 goes to slot 1.
    EXPECT_EQ(mark(5, 1).IndexType, 121);
}

TEST_F(SpanMarks, ATupletMayNotStartOnAGraceNoteNorSpanOneWord) {
    d.WordInfo[1].ExtralWordInfo[0] = {GraceMark, 1, 1, {}};
    const int beeps = plat::beepCount();
    select(1, 3);
    edit([&] { log.FormatLinYing(u"3", 0); });
    select(4, 1);
    edit([&] { log.FormatLinYing(u"3", 0); });
    EXPECT_EQ(plat::beepCount(), beeps + 2);
    EXPECT_EQ(log.StepIndex, 0);
    select(5, -3);
    // The low half, 2, is stored at both ends, but the text goes to the start alone.
    edit([&] { log.FormatLinYing(u"3", 65536 + 2); });
    EXPECT_EQ(mark(2), (aExtralWordInfo{74, 2, 1, {'3'}}));
    EXPECT_EQ(mark(4), (aExtralWordInfo{75, 2, 1, {}}));
}

TEST_F(SpanMarks, AShortArcWidensItsFirstWord) {
    // A spacing of 3 is raised to 7, while 9 is already enough and stays. Undo must bring back the
    // spacing as well as remove the marks.
    for (auto [space, widened] : {std::pair{3.0f, 7.0f}, {9.0f, 9.0f}}) {
        SetUp();
        d.WordInfo[3].WdSpace = space;
        slur(3, 2);
        EXPECT_EQ(d.WordInfo[3].WdSpace, widened);
        log.UserUndo();
        EXPECT_EQ(d.WordInfo[3].WdSpace, space);
    }
}

TEST_F(SpanMarks, TheStartOfABowSlurKeepsBothPackedValues) {
    // The start keeps the whole number, 4194304 + 300 = 4194604, while the end keeps just the low
    // half, 300.
    const int32_t v = 64 * 65536 + 300;
    slur(0, 2, 152, v);
    EXPECT_EQ(mark(0).ExtralWordVal1, v);
    EXPECT_EQ(mark(1).ExtralWordVal1, 300);
}

TEST_F(SpanMarks, VoltaBracketsLabelTheirStartAndKeepOneWordPairsApart) {
    select(6, -4);
    edit([&] { log.FormatTFZ(u"1.", 0, 89); });
    EXPECT_EQ(log.ExtralWordVal3(2, 0), u"1.");
    EXPECT_EQ(mark(5).IndexType, 90);
    EXPECT_EQ(log.ExtralWordVal3(5, 0), u"");
    // FormatTFZ adds beside an open bracket rather than removing it.
    select(8, 2);
    edit([&] { log.FormatKFTFZ(u"2.", 0, 91); });
    edit([&] { log.FormatTFZ(u"x", 0, 89); });
    EXPECT_EQ(mark(8).IndexType, 91);
    EXPECT_EQ(mark(8, 1).IndexType, 89);
    select(11, 1);
    edit([&] { log.FormatKFTFZ(u"3.", 0, 91); });
    EXPECT_EQ(mark(11, 0).IndexType, 91);
    EXPECT_EQ(mark(11, 1).IndexType, 92);
    // Word 11 holds a start and an end in slots 0 and 1; filling 2 to 7 leaves no room for the end
    // of a bracket over words 0 to 11. The command must refuse before it writes the start, or half
    // a pair would remain.
    for (int s = 2; s < 8; ++s) d.WordInfo[11].ExtralWordInfo[static_cast<size_t>(s)] = {30, 0, 0, {}};
    const int32_t steps = log.StepIndex;
    const int beeps = plat::beepCount();
    select(0, 12);
    edit([&] { log.FormatTFZ(u"4.", 0, 89); });
    EXPECT_EQ(plat::beepCount(), beeps + 1);
    EXPECT_EQ(log.StepIndex, steps);
}

TEST_F(SpanMarks, ABigGlissandoNeedsRoomWhateverTheZoom) {
    plat::DialogScript script;
    script.then(plat::IdOk);
    select(0, 2);
    edit([&] { log.FormatBigHuaYing(); });
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].title, u"Sorvela");
    EXPECT_EQ(script.requests()[0].style, plat::MbOk | plat::MbIconInformation);
    EXPECT_EQ(log.StepIndex, 0);
    d.PageInfo.nScale = 1.5f;
    d.WordInfo[0].WdSpace = 26;
    // Scale and spacing were set by hand, so the layout is rebuilt before the command measures the
    // room.
    relayoutAll();
    edit([&] { log.FormatBigHuaYing(); });
    EXPECT_EQ(mark(0).IndexType, 144);
    EXPECT_EQ(mark(1).IndexType, 145);
    // Still one request: the second attempt showed no dialog.
    EXPECT_EQ(script.requests().size(), 1u);
}

TEST_F(SpanMarks, RemovalTakesOnlyAPairOverTheWholeRange) {
    pair(3, 5, 72, 1);
    select(2, 5);
    edit([&] { EXPECT_FALSE(log.DelAreaInfo(2, 5, 72)); });
    EXPECT_EQ(mark(3).IndexType, 72);
    // 6 - 3 = 3, so the range is words 3 to 5, exactly the pair. The wider range before it, words
    // 2 to 6, contained the pair but did not match its ends.
    edit([&] { EXPECT_TRUE(log.DelAreaInfo(6, -3, 72)); });
    EXPECT_EQ(mark(3).IndexType, 0);
    EXPECT_EQ(mark(5).IndexType, 0);
    log.UserUndo();
    EXPECT_EQ(mark(5).IndexType, 73);
}

// A volta bracket on one word holds both its marks there; the same command
// over that word takes it away again.
TEST_F(SpanMarks, AOneWordVoltaBracketTogglesOff) {
    struct Case {
        int32_t type;
        std::function<void()> toggle;
    };
    const Case cases[] = {
        {89, [&] { log.FormatTFZ(u"1.", 0, 89); }},
        {91, [&] { log.FormatKFTFZ(u"2.", 0, 91); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Also starts the step count afresh; otherwise the second case would not end at 2.
        load("1234|");
        const auto before = wordsOf(d);
        select(1, 1);
        edit(c.toggle);
        EXPECT_TRUE(log.CanDelAreaInfo(c.type));
        // Removal has to clear both marks from the one word, and it counts as a step of its own.
        edit(c.toggle);
        EXPECT_EQ(wordsOf(d), before);
        EXPECT_FALSE(log.CanDelAreaInfo(c.type));
        EXPECT_EQ(log.StepIndex, 2);
    }
}
