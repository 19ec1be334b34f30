// Which piece of a spanning figure each end draws: the whole from its start on
// one line, a piece on each end's line across line breaks, nothing between;
// partners found by pair number, whole 32-bit numbers.
#include "span_fixture.h"

namespace {

using span_test::codes;

class SpanPairingTest : public span_test::SpanTest {};

constexpr int Start = 0xF09C, Body = 0xF09D, SlurEnd = 0xF09E;

}  // namespace

TEST_F(SpanPairingTest, ASpanOnOneLineIsDrawnOnceFromItsStart) {
    mark(2, 72, 0, 7);
    mark(4, 73, 0, 7);
    const auto whole = texts(2);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].callerText, codes({0xF0C9}));
    EXPECT_TRUE(draw(4).empty());
}

TEST_F(SpanPairingTest, ASpanAcrossLinesDrawsOnItsFirstAndLastLineOnly) {
    // Lines hold words 0-9, 10-19, ... 40-50.
    for (const int end : {35, 45}) {
        SCOPED_TRACE(end);
        clearMarks();
        mark(22, 72, 0, 3);
        mark(end, 73, 0, 3);
        const auto start = texts(22);
        ASSERT_EQ(bodies(start), 1);
        EXPECT_TRUE(hasText(start, codes({Start})));
        // The start piece's body runs to the right edge of its line's last word.
        for (const auto& t : start)
            if (isBody(t)) {
                EXPECT_EQ(t.box.left() + t.box.width(), word(29).Left + word(29).WdSize.cx);
            }
        const int first = end / 10 * 10;
        const auto finish = texts(end);
        ASSERT_EQ(bodies(finish), 1);
        for (const auto& t : finish)
            if (isBody(t)) {
                EXPECT_EQ(t.box.left(), word(first).Left);
            }
        EXPECT_TRUE(hasText(finish, codes({SlurEnd})));
        for (int w = 30; w < 40 && end == 45; ++w) EXPECT_TRUE(draw(w).empty());
    }
}

TEST_F(SpanPairingTest, AStartOnTheLastLineBeforeTheParagraphMarkStopsAtTheMark) {
    mark(45, 72, 0, 3);  // no end at all
    for (const auto& t : texts(45))
        if (isBody(t)) {
            EXPECT_EQ(t.box.left() + t.box.width(), word(49).Left + word(49).WdSize.cx);
        }
}

TEST_F(SpanPairingTest, OverlappingSlursFindTheirOwnEnds) {
    mark(1, 72, 0, 1);
    mark(2, 72, 0, 2);
    mark(4, 73, 0, 2);
    mark(8, 73, 0, 1);  // too far for the whole glyph: built of pieces
    const auto outer = texts(1);
    ASSERT_EQ(bodies(outer), 1);
    const auto end = textsStartingWith(1, 0xF09E);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_NEAR(end[0].box.left() + end[0].box.width() / 2.0, centre(8), 1);
    for (const auto& t : outer)
        if (isBody(t)) {
            EXPECT_EQ(t.box.left() + t.box.width(), end[0].box.left());
        }
    const auto inner = texts(2);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].callerText, codes({0xF0C9}));
    EXPECT_TRUE(draw(4).empty());
    EXPECT_TRUE(draw(8).empty());
}

TEST_F(SpanPairingTest, ATupletEndAfterAnUnrelatedMarkWithItsNumberStillDrawsItsPiece) {
    mark(8, 74, 0, 9, u"3");
    mark(11, 72, 0, 9);
    mark(13, 75, 0, 9);
    const auto end = texts(13);
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[1].callerText, codes({SlurEnd}));
    // A tuplet start before it on the line draws the whole instead.
    mark(11, 74, 0, 9, u"3");
    EXPECT_TRUE(draw(13).empty());
}

TEST_F(SpanPairingTest, PairNumbersAreComparedWhole) {
    mark(1, 72, 0, 40000);
    mark(3, 73, 0, 40000 + 65536);
    const auto start = texts(1);
    EXPECT_EQ(bodies(start), 1);  // the start part: its end is not on the line
    EXPECT_TRUE(hasText(texts(3), codes({SlurEnd})));
    mark(3, 73, 0, 40000);
    EXPECT_EQ(texts(1).size(), 1u);
    EXPECT_TRUE(draw(3).empty());
}

TEST_F(SpanPairingTest, AnEndTypeOfTheOtherFamilyStillClosesTheSpan) {
    // The end's type chooses the figure; the start draws it all.
    mark(2, 72, 0, 5);
    mark(5, 122, 0, 5);
    EXPECT_FALSE(shapes(2).empty());
    EXPECT_TRUE(draw(5).empty());
    mark(2, 121, 0, 5);
    mark(5, 73, 0, 5);
    EXPECT_EQ(texts(2).size(), 1u);
    EXPECT_TRUE(draw(5).empty());
}
