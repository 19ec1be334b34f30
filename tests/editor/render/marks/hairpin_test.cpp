// Crescendo and diminuendo wedges: their opening, their span bounded by the
// document and the line, and their pens.
#include "editor/document/word_lookup.h"
#include "editor/support/mark_fixture.h"
#include "platform/window/window.h"

namespace {

// Thirteen lines of ten notes.
class HairpinTest : public mark_test::MarkTest {
  protected:
    std::vector<int> paragraphs() const override { return {130}; }

    // The marks' reference line, one font height above the word's bottom:
    // where a wedge of offset 0 runs.
    double referenceLine(int32_t w) { return word(w).Bottom + word(w).nLogFont.lfHeight; }
    // The two lines of the word's hairpin, or none after a beep.
    std::vector<QLineF> lines(int32_t w) {
        std::vector<QLineF> found;
        for (const plat::ShapeOp& s : shapes(w)) found.emplace_back(s.points[0], s.points[1]);
        return found;
    }
};

}  // namespace

TEST_F(HairpinTest, LongerWedgesOpenRelativelyLessAndSpansOutsideTheTableBeep) {
    const struct {
        int n;
        int divisor;  // 0: a beep, nothing drawn
    } cases[] = {{3, 15}, {4, 20}, {20, 37}, {21, 40}, {120, 90}, {121, 0}, {-1, 0}};
    d.LineList[0].Length = d.FileInfo.WordCount;  // one long line holds every span
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        if (c.n > 0) word(c.n).Left = word(0).Left + 900;
        mark(0, 82, 0, c.n);
        const int beeps = plat::beepCount();
        const auto drawn = lines(0);
        if (c.divisor == 0) {
            EXPECT_TRUE(drawn.empty());
            EXPECT_EQ(plat::beepCount(), beeps + 1);
            continue;
        }
        ASSERT_EQ(drawn.size(), 2u);
        const double y0 = referenceLine(0);
        EXPECT_NEAR(drawn[0].p1().y() - y0, 900.0 / c.divisor, 0.5);
        EXPECT_NEAR(drawn[1].p1().y() - y0, -900.0 / c.divisor, 0.5);
        EXPECT_EQ(drawn[0].p2(), QPointF(word(0).Left + 900, y0));
    }
}

TEST_F(HairpinTest, EachKindOpensAtItsOwnEnds) {
    word(3).Left = word(0).Left + 60;  // h = 4
    word(0).UpSpace = 3;
    const double x1 = word(0).Left, x2 = x1 + 60, y0 = referenceLine(0) - 3;
    const struct {
        int type;
        double start, end;  // the first line's offsets from y0 at x1 and x2
    } cases[] = {{82, 4, 0}, {83, 2, 4}, {84, 4, 2}};
    for (const auto& c : cases) {
        mark(0, c.type, 0, 3);
        const auto drawn = lines(0);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0], QLineF(x1, y0 + c.start, x2, y0 + c.end)) << c.type;
        EXPECT_EQ(drawn[1], QLineF(x1, y0 - c.start, x2, y0 - c.end)) << c.type;
    }
}

TEST_F(HairpinTest, ACrescendoOpensToTheRightEdgeOfItsLastWordFromTheReferenceLine) {
    word(0).Left = 100;
    word(3).Right = 190;
    word(0).UpSpace = 3;  // not subtracted
    mark(0, 81, 0, 3);
    const auto drawn = lines(0);
    ASSERT_EQ(drawn.size(), 2u);
    const double y0 = referenceLine(0);
    EXPECT_EQ(drawn[0], QLineF(100, y0, 190, y0 + 6));
    EXPECT_EQ(drawn[1], QLineF(100, y0, 190, y0 - 6));
}

TEST_F(HairpinTest, ASpanPastTheDocumentIsDrawnToItsLastWordAndStaysStored) {
    const int32_t last = d.FileInfo.WordCount - 1;
    ASSERT_EQ(LineOfWord(d, last - 5), LineOfWord(d, last));
    for (int type : {81, 82}) {
        mark(last - 5, type, 0, 10);
        const aWordInfo stored = word(last - 5);
        const int beeps = plat::beepCount();
        const auto drawn = lines(last - 5);
        ASSERT_EQ(drawn.size(), 2u) << type;
        EXPECT_EQ(drawn[0].p2().x(), plat::toInt32(type == 81 ? word(last).Right : word(last).Left)) << type;
        EXPECT_EQ(plat::beepCount(), beeps);
        EXPECT_EQ(word(last - 5), stored);
        mark(last - 5, 0);
    }
}

TEST_F(HairpinTest, ACrescendoPastItsLineStopsAtTheLinesLastWord) {
    const aLineInfo& first = d.LineList[0];
    const int32_t lineLast = first.Start + first.Length - 1;
    mark(lineLast - 2, 81, 0, 8);
    const auto drawn = lines(lineLast - 2);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].p2().x(), plat::toInt32(word(lineLast).Right));
    EXPECT_EQ(word(lineLast - 2).ExtralWordInfo[0].ExtralWordVal2, 8);
    // Its next line shows nothing of it.
    EXPECT_TRUE(draw(lineLast + 1).empty());
}

TEST_F(HairpinTest, LinesAreTwoPixelsWideOnScreenAndSixOnPaperInTheWordsColour) {
    d.ColorTbl.push_back(0xFF0000FF);  // red
    word(0).cf = 3;
    mark(0, 81, 0, 3);
    for (bool printing : {false, true}) {
        view.IsPrinting = printing;
        for (const plat::ShapeOp& s : shapes(0)) {
            EXPECT_EQ(s.pen->width, printing ? 6 : 2);
            EXPECT_EQ(s.pen->colour, QColor(255, 0, 0));
        }
    }
}
