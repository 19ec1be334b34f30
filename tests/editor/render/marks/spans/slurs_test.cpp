// Slurs, ties and bows: the scaled whole slur between close notes, the pieces
// of a longer or reversed one, the dotted bow's offsets and dot distances by
// form, and the pieces split over lines.
#include "editor/layout/measure.h"
#include "editor/render/marks/mark_geometry.h"
#include "span_fixture.h"

namespace {

using span_test::codes;

class SlurTest : public span_test::SpanTest {};

constexpr int Start = 0xF09C, SlurEnd = 0xF09E, Dot = 'L';
constexpr int32_t DotBias = 4194304;

}  // namespace

TEST_F(SlurTest, CentresThreeAndAHalfWidthsApartTakeTheWholeGlyph) {
    mark(0, 72, 0, 1);
    mark(4, 73, 0, 1);
    word(4).Left = word(0).Left + 35;  // 3.5 x 10
    auto drawn = texts(0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].callerText, codes({0xF0C9}));
    EXPECT_EQ(drawn[0].source, plat::TextSource::DrawString);
    word(4).Left += 0.01f;
    drawn = texts(0);
    EXPECT_EQ(bodies(drawn), 1);
    EXPECT_TRUE(hasText(drawn, codes({Start})));
    EXPECT_TRUE(hasText(drawn, codes({SlurEnd})));
}

TEST_F(SlurTest, TheWholeGlyphIsStretchedOntoItsBox) {
    // Higher than the editor proposes for the notes, which no arc stands below.
    mark(1, 72, 60, 1);
    mark(3, 73, 0, 1);
    const auto drawn = texts(1);
    ASSERT_EQ(drawn.size(), 1u);
    // From a quarter into the start to three quarters into the end, as tall
    // as 30/24 of the distance between the centres.
    const QRectF placed = drawn[0].transform.mapRect(drawn[0].box);
    EXPECT_NEAR(placed.left(), word(1).Left + 2.5, 0.01);
    EXPECT_NEAR(placed.width(), word(3).Left + 7.5 - (word(1).Left + 2.5), 0.01);
    EXPECT_NEAR(placed.height(), 20 * 30.0 / 24, 0.01);
    EXPECT_NEAR(placed.top(), word(1).Bottom - word(1).UpSpace - steps(60 + TieRoomSteps, -16), 0.01);
}

TEST_F(SlurTest, AReversedSpanDrawsNoBody) {
    mark(2, 72, 0, 1);
    mark(4, 73, 0, 1);
    word(4).Left = word(2).Left - 20;
    const auto drawn = texts(2);
    EXPECT_EQ(bodies(drawn), 0);
    EXPECT_TRUE(hasText(drawn, codes({Start})));
    EXPECT_TRUE(hasText(drawn, codes({SlurEnd})));
}

TEST_F(SlurTest, StackedNotesTakeTheBuiltForm) {
    mark(2, 72, 0, 1);
    mark(4, 73, 0, 1);
    word(4).Left = word(2).Left;
    const auto drawn = texts(2);
    EXPECT_TRUE(hasText(drawn, codes({Start})));
    EXPECT_TRUE(hasText(drawn, codes({SlurEnd})));
}

TEST_F(SlurTest, TheDottedBowsOffsetAndDotDistanceFollowItsForm) {
    // The stored value: offset 300 steps in the low word, dot distance 2 above the bias.
    const int32_t V = DotBias + (2 << 16) + 300;
    const double px = steps(1, -16);
    // Each dot's centre stands 180 units of the font's 2988 under the bow's
    // line, the glyph's centre 1580 units over its cell's bottom, then the
    // stored distance lower.
    const auto dotBottomUnder = [](double line, double cell) { return line + cell * (180.0 + 1580) / 2988 + 2; };
    const struct {
        int end;     // the end word; 13 lies on the next line
        double v;    // steps left after the form's constant, the form's room added
        int drawer;  // the word that draws
    } cases[] = {
        {3, 300 - 277 + TieRoomSteps, 1},     // whole glyph: the offset places its ends
        {8, 300 - 300 + SlurRoomSteps, 1},    // built of pieces
        {13, 300 - 280 + SlurRoomSteps, 1},   // start part
        {13, 300 - 280 + SlurRoomSteps, 13},  // end part
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        clearMarks();
        mark(1, 152, V, 4);
        mark(c.end, 153, V, 4);
        const auto dots = textsStartingWith(c.drawer, Dot);
        ASSERT_FALSE(dots.empty());
        const int32_t w = c.drawer;
        const double cell = dots[0].box.height();
        if (c.end == 3) {
            // A dot under each end of the arc.
            ASSERT_EQ(dots.size(), 2u);
            const double ends = word(1).Bottom - word(1).UpSpace - c.v * px;
            for (const auto& dot : dots) EXPECT_NEAR(dot.box.bottom(), dotBottomUnder(ends, cell), 1);
            continue;
        }
        const auto pieces = textsStartingWith(w, w == 1 ? Start : SlurEnd);
        ASSERT_FALSE(pieces.empty());
        const double bottom = band(w).bottom() - c.v * px;
        EXPECT_NEAR(pieces[0].box.bottom(), bottom, 0.5);
        const double line = bottom - cell * (680.0 + 1980) / 2988;
        EXPECT_NEAR(dots.back().box.bottom(), dotBottomUnder(line, cell), 1);
    }
}

TEST_F(SlurTest, AStartOnItsLinesLastWordDrawsOnlyItsStartPiece) {
    mark(9, 72, 0, 1);
    mark(12, 73, 0, 1);
    const auto drawn = texts(9);
    EXPECT_EQ(bodies(drawn), 0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].callerText, codes({Start}));
}

TEST_F(SlurTest, TheBodyIsOnePieceStretchedAcrossTheGapToTheEndPieceOverTheEndNote) {
    mark(1, 72, 0, 1);
    mark(8, 73, 0, 1);
    const auto end = textsStartingWith(1, SlurEnd);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_NEAR(end[0].box.left() + end[0].box.width() / 2.0, centre(8), 1);
    ASSERT_EQ(bodies(texts(1)), 1);
    for (const auto& t : texts(1)) {
        if (!isBody(t)) continue;
        EXPECT_EQ(t.font.width, end[0].box.left() - word(1).Left - 10);
        EXPECT_EQ(t.callerText.size(), 80);
        EXPECT_TRUE(t.clip.has_value());
    }
}

TEST_F(SlurTest, AnEndPartCoversItsLineUpToTheEndPieceOverTheEndNote) {
    mark(5, 72, 0, 1);
    mark(18, 73, 0, 1);
    const auto drawn = texts(18);
    const double advance = MeasureTextGdi(d, view.MarkLogFont, u"\uF09D").cx;
    ASSERT_GT(advance, 0);
    ASSERT_EQ(bodies(drawn), 1);
    const auto end = textsStartingWith(18, SlurEnd);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_NEAR(end[0].box.left() + end[0].box.width() / 2.0, centre(18), 1);
    for (const auto& t : drawn) {
        if (!isBody(t)) continue;
        // The run reaches the clip's right edge: no gap before the end piece.
        EXPECT_GE(t.callerText.size() * advance, end[0].box.left() - word(10).Left);
        EXPECT_EQ(t.box.left() + t.box.width(), end[0].box.left());
    }
}

TEST_F(SlurTest, ClippedPiecesKeepTheirWholeCell) {
    // A word's band is lower than the notation font's cell, in whose upper
    // part the lines run: only the ends of a run may be clipped.
    const struct {
        int32_t start, startType, end, endType;
        const char16_t* number;
    } spans[] = {{1, 72, 8, 73, u""}, {5, 72, 18, 73, u""}, {1, 74, 8, 75, u"3"}, {5, 74, 12, 75, u"3"}};
    for (const auto& s : spans) {
        SCOPED_TRACE(s.startType);
        clearMarks();
        mark(s.start, s.startType, 0, 1, s.number);
        mark(s.end, s.endType, 0, 1);
        int clipped = 0;
        for (int32_t w : {s.start, s.end}) {
            for (const plat::TextOp& t : texts(w)) {
                if (!t.clip || t.callerText.isEmpty() || t.callerText[0].unicode() < 0xF000) continue;
                ++clipped;
                EXPECT_LE(t.clip->top(), t.point.y());
                EXPECT_GE(t.clip->bottom(), t.point.y() + t.cell.height());
            }
        }
        EXPECT_GT(clipped, 0);
    }
}
