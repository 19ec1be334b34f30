// Horizontal placement of words by the paragraph's alignment.
#include <gtest/gtest.h>

#include <vector>

#include "editor/support/layout_fixture.h"

using namespace layout_test;

namespace {

// Writing area 100..700, so the right limit is 700 and lines start at 100.
class Alignments : public testing::Test {
  protected:
    void SetUp() override { initDoc(d, 100, 600); }

    std::vector<float> lefts() const {
        std::vector<float> out;
        for (int32_t k = 0; k < d.FileInfo.WordCount; ++k)
            out.push_back(d.WordInfo[static_cast<size_t>(k)].Left);
        return out;
    }

    DocumentState d;
};

}  // namespace

TEST_F(Alignments, FirstWordByMethod) {
    struct Case {
        Alignment align;
        float first;
    };
    // A line of natural width 200 (two words of 100) that a mark ends.
    for (const Case& c : {Case{AlignmentNear, 100}, Case{AlignmentCenter, 300}, Case{AlignmentFar, 500},
                          Case{AlignmentCpDq, 100}, Case{AlignmentxjDq, 100}}) {
        SCOPED_TRACE(c.align);
        initDoc(d, 100, 600);
        add(d, {.cx = 100}, 2);
        addMark(d, {.align = c.align}, 8);
        layoutWithoutMeasuring(d);
        EXPECT_EQ(lefts(), (std::vector<float>{c.first, c.first + 100, c.first + 200}));
        EXPECT_FLOAT_EQ(d.WordInfo[2].Right, c.first + 208);
    }
}

TEST_F(Alignments, MarkOnlyLineUnderEachMethod) {
    struct Case {
        Alignment align;
        float left;
    };
    for (const Case& c : {Case{AlignmentNear, 100}, Case{AlignmentCenter, 400}, Case{AlignmentDisperse, 100},
                          Case{AlignmentFar, 700}, Case{AlignmentCpDq, 100}, Case{AlignmentxjDq, 100}}) {
        SCOPED_TRACE(c.align);
        initDoc(d, 100, 600);
        addMark(d, {.align = c.align}, 8);
        layoutWithoutMeasuring(d);
        EXPECT_FLOAT_EQ(d.WordInfo[0].Left, c.left);
        EXPECT_FLOAT_EQ(d.WordInfo[0].Right, c.left + 8);
    }
}

TEST_F(Alignments, DispersedLineSpreadsTheRoomOverTheGaps) {
    add(d, {.cx = 80}, 5);  // natural width 400
    addMark(d, {.align = AlignmentDisperse}, 8);
    layoutWithoutMeasuring(d);
    // Each of the 4 gaps grows by 50; the mark stands at the right limit.
    EXPECT_EQ(lefts(), (std::vector<float>{100, 230, 360, 490, 620, 700}));
    EXPECT_FLOAT_EQ(d.WordInfo[4].Right, 700);
    EXPECT_FLOAT_EQ(d.WordInfo[5].Right, 708);
}

TEST_F(Alignments, DispersedOverfullLineIsCompressed) {
    add(d, {.cx = 160}, 5);  // 100 + 640 overruns 700 by 40
    addMark(d, {.align = AlignmentDisperse});
    layoutWithoutMeasuring(d);
    ASSERT_EQ(d.LineCount, 2);
    EXPECT_EQ(d.LineList[0].Length, 4);
    EXPECT_NEAR(lefts()[3], 100 + 3 * (160 - 40.0 / 3), 1e-3);
    EXPECT_FLOAT_EQ(d.WordInfo[3].Right, 700);
}

TEST_F(Alignments, DispersedLineWithOneWordStartsAtItsOwnLeft) {
    add(d, {.cx = 300}, 3);  // the third word goes to a continuation line
    addMark(d, {.align = AlignmentDisperse, .firstIndent = 1});
    layoutWithoutMeasuring(d);
    ASSERT_EQ(d.LineCount, 2);
    EXPECT_FLOAT_EQ(d.WordInfo[2].Left, 100);  // ParaLeft, not the first-line indent
}

TEST_F(Alignments, StackAfterGraceTiedWord) {
    add(d, {.cx = 20, .space = 9, .grace = 1});  // tied to the base: no spacing after it
    add(d, {.cx = 40, .stack = 1, .space = 5});
    add(d, {.cx = 10, .stack = 2});
    add(d, {.cx = 30, .stack = 3});
    add(d, {.cx = 10});
    addMark(d);
    layoutWithoutMeasuring(d);
    const auto& w = d.WordInfo;
    EXPECT_FLOAT_EQ(w[1].Left, 120);  // where the grace word ends
    EXPECT_FLOAT_EQ(w[2].Left, 135);  // centred on the base's centre, 140
    EXPECT_FLOAT_EQ(w[2].Right, 145);
    EXPECT_FLOAT_EQ(w[3].Left, 125);
    EXPECT_FLOAT_EQ(w[4].Left, 165);  // after the base and its spacing
}

TEST_F(Alignments, StackWhoseBaseEndedThePreviousLineCentresOnItsLine) {
    add(d, {.cx = 300}, 1);
    add(d, {.cx = 300, .stack = 1});  // fills the first line
    add(d, {.cx = 20, .stack = 2});   // its stacked word opens the second
    add(d, {.cx = 60});
    addMark(d);
    layoutWithoutMeasuring(d);
    ASSERT_EQ(d.LineCount, 2);
    EXPECT_EQ(d.LineList[1].Start, 2);
    EXPECT_FLOAT_EQ(d.WordInfo[2].Left, 120);  // centred on word 3, which starts at 100
    EXPECT_FLOAT_EQ(d.WordInfo[3].Left, 100);
}

TEST_F(Alignments, UnknownMethodLeavesTheBoxes) {
    add(d, {.cx = 10}, 2);
    addMark(d, {.align = AlignmentUnKnow});
    for (aWordInfo& w : d.WordInfo) w.Left = w.Right = 42;
    layoutWithoutMeasuring(d);
    for (const aWordInfo& w : d.WordInfo) EXPECT_FLOAT_EQ(w.Left, 42);
}
