// Line breaking: where lines end, what they count, and paragraph indents and
// spacing.
#include <gtest/gtest.h>

#include <vector>

#include "editor/support/layout_fixture.h"

using namespace layout_test;

namespace {

// Feeds words of known widths to the layout and checks where lines break, what a line counts, and
// how paragraphs are indented and spaced. A test adds words, closes the paragraph with addMark,
// calls layoutWithoutMeasuring so that the given widths stand, then reads LineList or the
// paragraph edges left in the shared d. Expected lines are written as short rows and compared
// through shapes and expectShapes. Unless a test sets another area, lines start at 0 and the limit
// is 100.
struct LineShape {
    int32_t start;
    int32_t length;
    // Leaves out the paragraph mark, grace words and words stacked on another, all of which length
    // does count.
    int16_t spaced;
    bool ctl;
    // Set when the words reach the limit, and also when the paragraph mark would have reached it.
    bool full;
};

std::vector<LineShape> shapes(const DocumentState& d) {
    std::vector<LineShape> out;
    // LineCount decides how many entries are read, not the size of LineList.
    for (int32_t i = 0; i < d.LineCount; ++i) {
        const aLineInfo& l = d.LineList[static_cast<size_t>(i)];
        out.push_back({l.Start, l.Length, l.NormalSpaceNum, l.LineIsCtl != 0, l.IsAllLine != 0});
    }
    return out;
}

void expectShapes(const DocumentState& d, const std::vector<LineShape>& want) {
    const auto got = shapes(d);
    // Asserted before the loop, because i indexes both lists.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        EXPECT_EQ(got[i].start, want[i].start);
        EXPECT_EQ(got[i].length, want[i].length);
        EXPECT_EQ(got[i].spaced, want[i].spaced);
        EXPECT_EQ(got[i].ctl, want[i].ctl);
        EXPECT_EQ(got[i].full, want[i].full);
    }
}

class LineBreaking : public testing::Test {
  protected:
    void SetUp() override { initDoc(d); }
    DocumentState d;
};

}  // namespace

TEST_F(LineBreaking, EmptyParagraphIsOneMarkLine) {
    addMark(d);
    layoutWithoutMeasuring(d);
    expectShapes(d, {{0, 1, 0, true, false}});
}

TEST_F(LineBreaking, WordReachingTheLimitExactlyEndsTheLine) {
    add(d, {.cx = 10}, 12);  // ten words reach 100
    addMark(d);
    layoutWithoutMeasuring(d);
    // Words 0 to 9 reach 100 and close the line. Words 10 and 11 follow with the mark, so the
    // length is 3 but only 2 are spaced.
    expectShapes(d, {{0, 10, 10, false, true}, {10, 3, 2, true, false}});
    EXPECT_FLOAT_EQ(d.LineList[0].Right, 100);
}

TEST_F(LineBreaking, NoteKeepsItsDashesPastTheLimit) {
    add(d, {.cx = 10}, 10);             // word 9 reaches the limit
    add(d, {.cx = 10, .code = 45}, 2);  // two dashes lengthen it
    add(d, {.cx = 10}, 3);              // word 12 allows the break
    addMark(d);
    layoutWithoutMeasuring(d);
    // Word 9 fills the line at 100, the dashes 10 and 11 may not be parted from it, and word 12
    // still belongs to the line it ends: 13 words.
    expectShapes(d, {{0, 13, 13, false, true}, {13, 3, 2, true, false}});
}

TEST_F(LineBreaking, GraceNoteNeverEndsALine) {
    add(d, {.cx = 10, .space = 1}, 9);           // 99
    add(d, {.cx = 10, .space = 5, .grace = 1});  // full, but tied to the next word
    add(d, {.cx = 10});
    add(d, {.cx = 10});
    addMark(d);
    layoutWithoutMeasuring(d);
    // The grace word counts no spacing and no gap; the word after it ends the line.
    expectShapes(d, {{0, 11, 10, false, true}, {11, 2, 1, true, false}});
    EXPECT_FLOAT_EQ(d.LineList[0].Right, 99 + 10 + 10);
}

TEST_F(LineBreaking, FullLineTakesTheParagraphMark) {
    add(d, {.cx = 10}, 10);
    addMark(d, {}, 7);
    layoutWithoutMeasuring(d);
    expectShapes(d, {{0, 11, 10, true, true}});
    EXPECT_FLOAT_EQ(d.LineList[0].Right, 100);  // the mark adds no width
}

TEST_F(LineBreaking, MarkThatFillsTheLineLosesItsWidth) {
    add(d, {.cx = 10}, 9);
    // 90 + 15 would pass 100, so the line counts as full, yet the mark stays on it and Right
    // remains 90.
    addMark(d, {}, 15);
    layoutWithoutMeasuring(d);
    expectShapes(d, {{0, 10, 9, true, true}});
    EXPECT_FLOAT_EQ(d.LineList[0].Right, 90);
}

TEST_F(LineBreaking, StackedWordsTakeNoRoomAndNoHeight) {
    add(d, {.cx = 10, .lfHeight = -20, .stack = 1});
    add(d, {.cx = 50, .lfHeight = -40, .stack = 2});
    add(d, {.cx = 50, .lfHeight = -40, .stack = -2});
    addMark(d);
    layoutWithoutMeasuring(d);
    // Only the word of stack 1 takes width and counts as spaced; the 50-wide words at 2 and -2
    // still count in the length.
    expectShapes(d, {{0, 4, 1, true, false}});
    EXPECT_FLOAT_EQ(d.LineList[0].Right, 10);
    EXPECT_EQ(d.LineList[0].WordHeight, 20);
}

TEST_F(LineBreaking, SpacingAboveParagraphsAndLines) {
    // 30, 60, 90, 120: the fourth word passes 100, which leaves the fifth and the mark for the
    // second line.
    add(d, {.cx = 30}, 5);  // two lines
    addMark(d, {.lineSpace = 7, .before = 20, .after = 5});
    add(d, {.cx = 10});
    addMark(d, {.before = 3});
    d.PxPerTenthMm = 0.5f;
    layoutWithoutMeasuring(d);
    ASSERT_EQ(d.LineCount, 3);
    EXPECT_FLOAT_EQ(d.LineList[0].LineUpSpace, 10);   // 20 before
    EXPECT_FLOAT_EQ(d.LineList[1].LineUpSpace, 3.5);  // line spacing 7
    EXPECT_FLOAT_EQ(d.LineList[2].LineUpSpace, 4);    // 3 before + 5 after
}

TEST_F(LineBreaking, SpacingSumsBeyondSixteenBitsAreClamped) {
    addMark(d, {.after = 30000});
    addMark(d, {.before = 30000});
    layoutWithoutMeasuring(d);
    // 30000 + 30000 = 60000 does not fit in 16 signed bits, so the sum stops at 32767 and does not
    // wrap to a negative space.
    EXPECT_FLOAT_EQ(d.LineList[1].LineUpSpace, 32767);
}

TEST_F(LineBreaking, Indents) {
    // Expected edges are in pixels. A first-line indent is in tenths of the unit: 20 is 2 × 12 =
    // 24, so the first line starts at 10 + 24 = 34. A negative one moves the other lines instead.
    struct Case {
        const char* name;
        Para para;
        int16_t firstLeft, left, limit;
    };
    // The unit of the first-line indent is the paragraph's second word, 12 wide.
    const Case cases[] = {
        {"none", {}, 10, 10, 110},
        {"left and right", {.leftIndent = 5, .rightIndent = 20}, 15, 15, 90},
        {"first line", {.firstIndent = 20}, 34, 10, 110},
        {"hanging", {.firstIndent = -20}, 10, 34, 110},
        {"beyond the line, kept a character before its end", {.leftIndent = 32767}, 98, 98, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the document over, so that LineList[0] belongs to this case's paragraph.
        initDoc(d, 10, 100);
        add(d, {.cx = 40});
        add(d, {.cx = 12});
        add(d, {.cx = 40}, 3);
        addMark(d, c.para);
        layoutWithoutMeasuring(d);
        EXPECT_EQ(d.ParaFirstLeft, c.firstLeft);
        EXPECT_EQ(d.ParaLeft, c.left);
        EXPECT_EQ(d.ParaRightLimit, c.limit);
        EXPECT_FLOAT_EQ(d.LineList[0].Left, c.firstLeft);
        ASSERT_GT(d.LineCount, 1);
        EXPECT_FLOAT_EQ(d.LineList[1].Left, c.left);
    }
}

// The writing area runs from 10 to 110 on a paper 120 wide. A right indent
// past the paper's edge ends every line on the paper, whatever the alignment:
// a line whose last word crosses the edge is moved in with it.
TEST_F(LineBreaking, ARightIndentPastThePaperEndsEveryLineOnIt) {
    const struct {
        const char* name;
        Alignment align;
    } cases[] = {{"near", AlignmentNear},
                 {"centred", AlignmentCenter},
                 {"dispersed", AlignmentDisperse},
                 {"far", AlignmentFar}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        initDoc(d, 10, 100);
        add(d, {.cx = 40}, 7);
        // The indent of -50 puts the limit at 160, beyond the paper. Three words of 40 from 10
        // would end at 130, so they fit only when moved to start at 0.
        addMark(d, {.align = c.align, .rightIndent = -50});
        layoutWithoutMeasuring(d);
        ASSERT_GT(d.LineCount, 1);
        for (int32_t k = 0; k < d.FileInfo.WordCount; ++k) {
            EXPECT_GE(d.WordInfo[size_t(k)].Left, 0) << "word " << k;
            EXPECT_LE(d.WordInfo[size_t(k)].Right, 120) << "word " << k;
        }
    }
}

TEST_F(LineBreaking, IndentUnitOfAnEmptyParagraphIsItsMark) {
    addMark(d, {.firstIndent = 10}, 9);
    layoutWithoutMeasuring(d);
    // With no second word to measure by, the mark's 9 is the unit, and an indent of 10 tenths is
    // one unit.
    EXPECT_EQ(d.ParaFirstLeft, 9);
}
