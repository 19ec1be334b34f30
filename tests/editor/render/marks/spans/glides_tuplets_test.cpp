// Glides on one line as an arc with an arrow head, finger-slide signs, and
// tuplets as arcs meeting at their number, straight brackets, and the pieces
// of a tuplet split over lines.
#include <cmath>
#include <utility>

#include "editor/layout/measure.h"
#include "editor/render/marks/mark_geometry.h"
#include "span_fixture.h"

namespace {

using span_test::codes;

class GlideTupletTest : public span_test::SpanTest {
  protected:
    // The notation font at the notes' height, as the drawers measure in it.
    mLogFont notation() {
        view.MakeExtralFont(d.NotationFontName, -16, 0, 0);
        return view.MarkLogFont;
    }
    std::vector<plat::ShapeOp> arcs(int32_t w) {
        std::vector<plat::ShapeOp> found;
        for (const auto& s : shapes(w))
            if (s.kind == plat::ShapeKind::Arc) found.push_back(s);
        return found;
    }
};

constexpr double Pi = 3.1416;

}  // namespace

TEST_F(GlideTupletTest, AGlideUpToFourPointOneWidthsIsAnArc) {
    mark(1, 121, 0, 3);
    mark(5, 122, 0, 3);
    word(5).Left = word(1).Left + 41;
    EXPECT_EQ(arcs(1).size(), 1u);
    word(5).Left += 0.01f;
    EXPECT_TRUE(arcs(1).empty());
    EXPECT_TRUE(hasText(texts(1), codes({0xF09B})));
}

TEST_F(GlideTupletTest, TheArcAndItsArrowHeadFollowTheChord) {
    // 30 pixels higher: well clear of the notes, where nothing holds it.
    mark(1, 121, 30, 3);
    mark(5, 122, 0, 3);
    const float L = 40;
    const float h = 0.15f * L;
    const double R = double(L) * L / 8 / h + h / 2.0;
    const double theta = std::atan(20.0 / (R - h)) * 180 / Pi;
    const double k = MeasureTextGdi(d, notation(), u"\uF0CD").cx / 581.0 * 932.0;
    const double c = k * std::cos(theta * Pi / 180);
    const double mid = word(1).Left + 5 + L / 2;
    // From the marks' line one font height over the note's bottom, not the line's top.
    const double base = word(1).Bottom - word(1).UpSpace + word(1).nLogFont.lfHeight - 30;
    const auto drawn = arcs(1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].startAngle, -(theta + 90), 1e-3);
    EXPECT_NEAR(drawn[0].sweepAngle, 2 * theta, 1e-3);
    EXPECT_NEAR(drawn[0].rect.left(), mid - R - c / 2, 1e-3);
    EXPECT_NEAR(drawn[0].rect.top(), base - h - c / 2, 1e-3);
    EXPECT_NEAR(drawn[0].rect.width(), 2 * R, 1e-3);
    EXPECT_EQ(drawn[0].pen->width, 1.0);

    const double phi = (90 - theta) * Pi / 180;
    const double P = R / std::cos(phi), Q = std::sqrt(P * P - R * R), T = R * std::sin(phi);
    const double U = (Q - k) * T / Q;
    const double X = P - std::sqrt((Q - k) * (Q - k) - U * U) + mid - c / 2;
    const double Y = base - h + R - U - c / 2;
    const auto heads = textsStartingWith(1, 0xF0CD);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].point, QPointF(std::lround(X), std::lround(Y)));
    EXPECT_EQ(heads[0].font.escapement, std::lround(10 * (254 - theta)));

    view.IsPrinting = true;
    EXPECT_EQ(arcs(1)[0].pen->width, 6.0);
    view.IsPrinting = false;
}

TEST_F(GlideTupletTest, ASlurStartWithAGlideEndDrawsTheArcWithoutSigns) {
    mark(1, 72, 0, 3);
    mark(4, 122, 0, 3);
    EXPECT_EQ(arcs(1).size(), 1u);
    EXPECT_TRUE(textsStartingWith(1, 0xF0CE).empty());
    EXPECT_EQ(textsStartingWith(1, 0xF0CD).size(), 1u);
    mark(1, 148, 0, 3);
    EXPECT_EQ(textsStartingWith(1, 0xF0CE).size(), 1u);
    EXPECT_EQ(textsStartingWith(1, 0xF0BD).size(), 1u);
}

TEST_F(GlideTupletTest, ASplitFingerSlideShowsItsSignAtItsLinesRightEdgeOnly) {
    mark(5, 146, 0, 3);
    mark(13, 147, 0, 3);
    const double w = MeasureTextGdi(d, notation(), u"\uF0CE").cx;
    const auto signs = textsStartingWith(5, 0xF0CE);
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0].point.x(), std::lround(word(9).Left + word(9).WdSize.cx - w / 2));
    EXPECT_TRUE(textsStartingWith(13, 0xF0CE).empty());
    EXPECT_TRUE(hasText(texts(13), codes({0xF09B})));
}

TEST_F(GlideTupletTest, TheFingerSlideSignsStandOnTheArcAsOnThePiecesLine) {
    // How far each sign's cell stands above the line it rests on: the arc's
    // crown, or the line the pieces run along, 328 of the cell's 2988 units
    // below its top.
    const auto heights = [&](int32_t end) {
        clearMarks();
        mark(1, 148, 0, 3);
        mark(end, 149, 0, 3);
        const auto pad = textsStartingWith(1, 0xF0CE);
        const auto press = textsStartingWith(1, 0xF0BD);
        const auto start = textsStartingWith(1, 0xF09C);
        const auto arc = arcs(1);
        EXPECT_EQ(pad.size(), 1u);
        EXPECT_EQ(press.size(), 1u);
        const double line =
            arc.empty() ? start.at(0).point.y() + start.at(0).cell.height() * 328 / 2988 : arc[0].rect.top();
        return std::pair(line - pad.at(0).point.y(), line - press.at(0).point.y());
    };
    const auto onArc = heights(5);
    const auto onPieces = heights(8);
    EXPECT_NEAR(onArc.first, onPieces.first, 1);
    EXPECT_NEAR(onArc.second, onPieces.second, 1);
    // The press sign stands over the pad-finger sign.
    EXPECT_GT(onArc.second, onArc.first);
}

TEST_F(GlideTupletTest, ATupletUpToFourWidthsIsTwoArcsMeetingAtItsNumber) {
    mark(1, 74, 0, 2, u"3");
    mark(5, 75, 0, 2);
    word(1).UpSpace = 4;  // the arcs keep the unraised height
    mLogFont number = word(1).nLogFont;
    number.lfHeight = -11;  // two thirds of -16
    const double tw = MeasureTextGdip(d, number, u"3").cx;
    const float L = 40;
    const float h = 0.15f * L;
    const double R = (4.0 * 0.15f * 0.15f + 1) * L / 8 / 0.15f;
    const double t1 = 90 - std::atan(20.0 / (R - h)) * 180 / Pi;
    const double t2 = 90 - std::atan(tw / 2 / (R - h)) * 180 / Pi;
    const auto drawn = arcs(1);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[0].startAngle, t1 + 180, 1e-3);
    EXPECT_NEAR(drawn[1].startAngle, 360 - t2, 1e-3);
    EXPECT_NEAR(drawn[0].sweepAngle, t2 - t1, 1e-3);
    EXPECT_NEAR(drawn[1].sweepAngle, t2 - t1, 1e-3);
    // The ends stand one font height and the tuplets' room over the word's
    // bottom, the crown the arc's rise higher.
    EXPECT_NEAR(drawn[0].rect.top(), word(1).Bottom - 16 - steps(TupletRoomSteps, -16) - h, 1e-3);
    EXPECT_NEAR(drawn[0].rect.left(), word(1).Left + 5 + L / 2 - R, 1e-3);
    const auto numbers = textsStartingWith(1, '3');
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].font.height, -11);
    view.IsPrinting = true;
    EXPECT_EQ(arcs(1)[0].pen->width, 3.0);
    view.IsPrinting = false;

    word(5).Left += 0.01f;  // wider: the straight bracket
    EXPECT_TRUE(arcs(1).empty());
    const auto bracket = texts(1);
    EXPECT_TRUE(hasText(bracket, codes({0xF09C})));
    EXPECT_TRUE(hasText(bracket, codes({0xF09E})));
    EXPECT_EQ(bodies(bracket), 2);
}

TEST_F(GlideTupletTest, StackedTupletNotesDrawTheNumberAlone) {
    mark(1, 74, 0, 2, u"3");
    mark(5, 75, 0, 2);
    word(5).Left = word(1).Left;
    EXPECT_TRUE(arcs(1).empty());
    const auto drawn = texts(1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].callerText, "3");
}

TEST_F(GlideTupletTest, ASplitTupletsPiecesReachTheirEnds) {
    mark(5, 74, 0, 2, u"3");
    mark(12, 75, 0, 2);
    // The start piece: hook and line up to x_n, the number from x_n to the line's end.
    const double tw = MeasureTextGdip(d, notation(), u"3").cx;
    const double xn = word(9).Right - tw;
    const auto start = texts(5);
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].callerText.left(1), codes({0xF09C}));
    EXPECT_EQ(start[0].box.left() + start[0].box.width(), std::lround(xn));
    EXPECT_EQ(start[1].callerText, "3");
    EXPECT_EQ(start[1].box.left(), std::lround(xn));
    EXPECT_EQ(start[1].font.height, -8);
    // The end piece over its line's third word, 2 + 6 line glyphs up to it.
    const auto end = texts(12);
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[0].callerText, span_test::repeated(0xF09D, 8));
    EXPECT_EQ(end[0].box.left(), word(10).Left);
    EXPECT_EQ(end[1].callerText, codes({0xF09E}));
    EXPECT_EQ(end[0].box.left() + end[0].box.width(), end[1].box.left());
    EXPECT_NEAR(end[1].box.left() + end[1].box.width() / 2.0, centre(12), 1);
}
