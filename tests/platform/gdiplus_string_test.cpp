// Strings drawn and measured by graphics objects.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "platform/canvas/recording_canvas.h"
#include "platform/fonts/fonts.h"
#include "platform/gdiplus/gdiplus.h"

namespace plat::gdiplus {
namespace {

// Measures and draws strings through a Graphics object and compares the results with Qt's own
// metrics for the same font. GoogleTest builds the fixture anew for each test, so the recorder
// starts empty and its texts are numbered in the order they were drawn within that test. Tests
// that need another font make their own and check its status, since a font that cannot be made has
// to stop both measuring and drawing.
class GraphicsString : public ::testing::Test {
  protected:
    RecordingCanvas canvas;
    Graphics g{canvas};
    Font font{u"DejaVu Sans", 30};
    // Members are built in the order they are declared, so this must follow font. The 96 matches
    // the scale that the widths below are compared at.
    QFontMetricsF metrics{font.specAt(96).qfont};

    // The default layout starts at (0, 1000) with a width of 0, which sets no bound, so the text
    // stays on one line.
    RectF measure(std::u16string_view text, RectF layout = {0, 1000, 0, 1000}, StringFormat format = {}) {
        RectF box;
        EXPECT_EQ(g.measureString(text, font, layout, format, &box), Ok);
        return box;
    }
};

TEST_F(GraphicsString, MeasureAddsASixthOfAnEmAtBothEnds) {
    const RectF box = measure(u"8888");
    // A sixth of the 30-pixel em is 5, added at both ends: 10 in all.
    EXPECT_NEAR(box.Width, metrics.horizontalAdvance("8888") + 10, 0.01);
    EXPECT_NEAR(box.Height, metrics.lineSpacing(), 0.01);
    EXPECT_FLOAT_EQ(box.X, 0);
    EXPECT_FLOAT_EQ(box.Y, 1000);
}

TEST_F(GraphicsString, TrailingBlanksCountOnlyWhenAskedFor) {
    // A lone blank counts for nothing, which leaves just the 10 pixels of margin.
    EXPECT_NEAR(measure(u" ").Width, 10, 0.01);
    EXPECT_NEAR(measure(u"8 ").Width, measure(u"8").Width, 0.01);
    const StringFormat trailing{StringFormatFlagsMeasureTrailingSpaces};
    EXPECT_NEAR(measure(u"8 ", {0, 0, 0, 0}, trailing).Width, metrics.horizontalAdvance("8 ") + 10, 0.01);
}

TEST_F(GraphicsString, AlignmentPlacesTheLineInTheLayoutRectangle) {
    const StringFormat centreBottom{StringFormatFlagsNoFitBlackBox, StringAlignmentCenter,
                                    StringAlignmentFar};
    ASSERT_EQ(g.drawString(u"8", font, RectF{0, 0, 100, 50}, centreBottom, Brush::solid(0xFF102030)), Ok);
    const TextOp op = canvas.texts().at(0);
    EXPECT_EQ(op.source, TextSource::DrawString);
    EXPECT_EQ(op.alignment, StringAlignmentCenter);
    EXPECT_EQ(op.lineAlignment, StringAlignmentFar);
    ASSERT_EQ(op.lines.size(), 1u);
    const double width = metrics.horizontalAdvance("8");
    // The free space is halved: a digit 20 wide would start at 40. The margins at both ends are
    // equal, so they do not shift a centred line.
    EXPECT_NEAR(op.lines[0].baseline.x(), (100 - width) / 2, 0.01);
    // The bottom of the line rests on 50, its top is one line spacing higher, and the baseline
    // lies one ascent below that top.
    EXPECT_NEAR(op.lines[0].baseline.y(), 50 - metrics.lineSpacing() + metrics.ascent(), 0.01);
    EXPECT_EQ(op.colour, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(op.clip, QRectF(0, 0, 100, 50));
}

TEST_F(GraphicsString, LongTextWrapsInsideABoundedWidthUnlessNoWrap) {
    // The width is bounded at 120, while a height of 0 leaves the text free to grow downwards.
    const RectF narrow{0, 0, 120, 0};
    g.drawString(u"one two three four", font, narrow, {}, Brush::solid(0xFF000000));
    g.drawString(u"one two three four", font, narrow, {StringFormatFlagsNoWrap}, Brush::solid(0xFF000000));
    const auto texts = canvas.texts();
    EXPECT_GT(texts.at(0).lines.size(), 1u);
    EXPECT_EQ(texts.at(1).lines.size(), 1u);
    EXPECT_FALSE(texts.at(0).clip.has_value());  // no height: nothing to clip to
    // One and a half line spacings separate a single line from two or more.
    EXPECT_GT(measure(u"one two three four", narrow).Height, metrics.lineSpacing() * 1.5);
}

TEST_F(GraphicsString, FontsThatCannotBeMadeMeasureNothing) {
    RectF box{1, 2, 3, 4};
    // An unknown face is reported as an error here and not replaced, and sizes of zero or less are
    // refused.
    EXPECT_EQ(g.measureString(u"8", Font(u"No Such Face 9", 30), {}, {}, &box), FontFamilyNotFound);
    EXPECT_EQ(g.measureString(u"8", Font(u"DejaVu Sans", 0), {}, {}, &box), InvalidParameter);
    EXPECT_EQ(g.drawString(u"8", Font(u"DejaVu Sans", -12), {}, {}, Brush::solid(0xFF000000)),
              InvalidParameter);
    EXPECT_TRUE(canvas.calls().empty());
    // A face that is served by an installed substitute still counts as found.
    EXPECT_EQ(Font(u"宋体", 12).status(), Ok);
}

TEST_F(GraphicsString, NotationFaceDrawsGlyphCodes) {
    if (!isFontInstalled(u"sorvanum")) GTEST_SKIP() << "the notation font is not built";
    const Font notation(u"Sorvanum", 20);
    ASSERT_EQ(notation.status(), Ok);
    g.drawString(u"A", notation, {}, {}, Brush::solid(0xFF000000));
    // The letter A is 0x41 and is drawn as U+F041, because the face alone makes its text glyph
    // codes.
    EXPECT_EQ(canvas.texts().at(0).lines.at(0).text, QString(QChar(0xF041)));
    EXPECT_TRUE(canvas.texts().at(0).glyphCodes);
}

TEST_F(GraphicsString, FontsFromLogicalFontsTakeTheirEmAndStyle) {
    gdi::LogFont lf;
    lf.lfFaceName = u"DejaVu Sans";
    lf.lfHeight = -24;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    const Font character = Font::fromLogFont(lf);
    EXPECT_EQ(character.status(), Ok);
    EXPECT_FLOAT_EQ(character.emSize(), 24);
    // Weight 700 and the italic flag turn into two style bits that are combined.
    EXPECT_EQ(character.style(), FontStyleBold | FontStyleItalic);
    lf.lfHeight = 30;  // a cell height: the em is smaller
    EXPECT_LT(Font::fromLogFont(lf).emSize(), 30);
    lf.lfFaceName = u"No Such Face 9";
    EXPECT_EQ(Font::fromLogFont(lf).status(), FontFamilyNotFound);
}

TEST_F(GraphicsString, PointSizedFontsScaleWithTheTarget) {
    // A point is 1/72 inch, so 12 points at 600 pixels per inch make 12 * 600 / 72 = 100 pixels.
    // The pixel-sized font below ignores the resolution.
    EXPECT_EQ(Font(u"DejaVu Sans", 12, FontStyleBold, UnitPoint).specAt(600).emPixels, 100);
    EXPECT_EQ(Font(u"DejaVu Sans", 12, FontStyleBold, UnitPoint).specAt(600).weight, 700);
    EXPECT_EQ(Font(u"DejaVu Sans", 12, FontStyleRegular, UnitPixel).specAt(600).emPixels, 12);
}

}  // namespace
}  // namespace plat::gdiplus
