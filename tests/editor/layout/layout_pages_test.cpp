// Pagination and vertical boxes of lines and stacked words.
#include <gtest/gtest.h>

#include "editor/support/layout_fixture.h"

using namespace layout_test;

namespace {

class Pages : public testing::Test {
  protected:
    // Paragraphs of one word each, every line of word height h and space s above.
    void paragraphs(int count, int32_t h, int16_t s) {
        for (int i = 0; i < count; ++i) {
            add(d, {.lfHeight = -h});
            addMark(d, {.before = s}, 0);
        }
    }
    DocumentState d;
};

}  // namespace

TEST_F(Pages, LinesFitWhileTwiceTheirHeightFits) {
    // u grows by 30 a line; line i fits while 10 + 40 + 30 i <= 200, so 6 fit.
    initDoc(d, 0, 100, 200);
    d.WordInfo.clear();
    paragraphs(8, 20, 10);
    layoutWithoutMeasuring(d);
    ASSERT_EQ(d.PageCount, 2);
    EXPECT_EQ(d.PageList[0].LengthLine, 6);
    EXPECT_EQ(d.PageList[0].LengthWord, 12);
    EXPECT_EQ(d.PageList[1].StartLine, 6);
    EXPECT_EQ(d.PageList[1].StartWord, 12);
    EXPECT_EQ(d.PageList[1].LengthLine, 2);
}

TEST_F(Pages, ExactFitStaysOnThePage) {
    initDoc(d, 0, 100, 50);
    paragraphs(2, 20, 10);  // first line asks 10 + 40 = 50: fits exactly
    layoutWithoutMeasuring(d);
    EXPECT_EQ(d.PageList[0].LengthLine, 1);
    EXPECT_EQ(d.PageCount, 2);
}

TEST_F(Pages, TooTallFirstLineLeavesPageZeroEmpty) {
    initDoc(d, 0, 100, 30);
    paragraphs(1, 20, 0);  // asks 40 > 30
    layoutWithoutMeasuring(d);
    ASSERT_EQ(d.PageCount, 2);
    EXPECT_EQ(d.PageList[0].LengthLine, 0);
    EXPECT_EQ(d.PageList[1].StartLine, 0);
    EXPECT_EQ(d.PageList[1].LengthLine, 1);
}

TEST_F(Pages, LineBoxesStackWithoutGaps) {
    initDoc(d, 0, 100, 200);
    d.WriteTopPx = 50;
    paragraphs(8, 20, 10);
    layoutWithoutMeasuring(d);
    const auto& l = d.LineList;
    EXPECT_FLOAT_EQ(l[0].Top, 60);  // the page's first line repeats its space above
    EXPECT_FLOAT_EQ(l[0].Bottom, 90);
    EXPECT_FLOAT_EQ(l[1].Top, 90);
    EXPECT_FLOAT_EQ(l[1].Bottom, 120);
    const int32_t first = d.PageList[1].StartLine;
    EXPECT_FLOAT_EQ(l[static_cast<size_t>(first)].Top, 60);
}

TEST_F(Pages, StackedWordsStepByTheirOwnHeightAndGap) {
    initDoc(d, 0, 100, 1000);
    add(d, {.stack = 1});
    add(d, {.stack = 2});
    add(d, {.stack = 3});
    add(d, {.stack = -1});
    add(d, {.stack = -2});
    addMark(d);
    for (aWordInfo& w : d.WordInfo) w.ShuPai.Space = 5;  // step 5 + 20
    layoutWithoutMeasuring(d);
    const float top = d.LineList[0].Top;
    const float bottom = d.LineList[0].Bottom;
    const auto& w = d.WordInfo;
    EXPECT_FLOAT_EQ(w[0].Top, top);
    EXPECT_FLOAT_EQ(w[1].Top, top - 25);
    EXPECT_FLOAT_EQ(w[2].Top, top - 50);  // N = 3: two steps above
    EXPECT_FLOAT_EQ(w[2].Bottom, bottom - 50);
    EXPECT_FLOAT_EQ(w[3].Top, top);
    EXPECT_FLOAT_EQ(w[4].Top, top + 25);  // N = -2: one step below, line height kept
    EXPECT_FLOAT_EQ(w[4].Bottom - w[4].Top, bottom - top);
    EXPECT_FLOAT_EQ(w[5].Top, top);
}
