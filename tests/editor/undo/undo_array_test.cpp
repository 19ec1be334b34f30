// Block moves of the word and brace arrays, and the counts kept with them.
#include <gtest/gtest.h>

#include "editor/support/undo_fixture.h"

using namespace undo_test;

namespace {

// Each test calls the array routines directly on twelve letters and a paragraph mark, with no undo
// log in between, and judges the shifted text and the counts.
class BlockArrays : public UndoDoc {
  protected:
    void SetUp() override { load("abcdefghijkl|"); }
};

}  // namespace

TEST_F(BlockArrays, NegativeCountOpensTheGapEndingAtPos) {
    arrays.InstrWordArray(5, -2);
    EXPECT_EQ(d.FileInfo.WordCount, 15);
    EXPECT_EQ(d.WordInfo.size(), 16u);  // one spare entry
    // The gap is words 3 and 4, whose content is not compared; d moves from 3 to 5.
    EXPECT_EQ(text().substr(0, 3) + text().substr(5), "abcdefghijkl|");
}

TEST_F(BlockArrays, NegativeDeleteIsNormalisedInTheCallersVariables) {
    int32_t pos = 7;
    int32_t n = -3;
    arrays.DelWordArray(pos, n);
    // Three words back from 7 is the range 4 to 6: e, f and g go.
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(text(), "abcdhijkl|");
}

TEST_F(BlockArrays, DragDropLandsBeforeTheTargetWord) {
    struct Case {
        int32_t to, out, n;
        const char* expected;
    };
    // Positions count before the move: c, d and e (2 to 4) land before k at 10.
    for (const Case& c : {Case{10, 2, 3, "abfghijcdekl|"}, Case{1, 5, 2, "afgbcdehijkl|"}}) {
        load("abcdefghijkl|");
        int32_t to = c.to, out = c.out, n = c.n;
        arrays.DragDropArray(to, out, n);
        EXPECT_EQ(text(), c.expected) << c.to << " " << c.out;
        EXPECT_EQ(arrays.LenClipboardWd, c.n);
    }
}

TEST_F(BlockArrays, BracesKeepOneSpareEntry) {
    d.HwWordInfo = {{0, 1, 0, 1, 1, 1, 1}, {0, 2, 0, 2, 2, 2, 2}};
    d.FileInfo.HwWordCount = 2;
    int32_t pos = 1, n = 1;
    arrays.AddHwWordInfo(pos, n);
    EXPECT_EQ(d.FileInfo.HwWordCount, 3);
    EXPECT_EQ(d.HwWordInfo[2].HwWordtype, 2);
    pos = 2;
    arrays.DelHwWordInfo(pos, n);
    EXPECT_EQ(d.FileInfo.HwWordCount, 2);
    // The array began with two entries and no spare; adding one and deleting one leaves two and
    // the spare.
    EXPECT_EQ(d.HwWordInfo.size(), 3u);
    EXPECT_EQ(d.HwWordInfo[0].HwWordtype, 1);
}
