// Page number, word backgrounds, page backgrounds and the colour rule.
#include "editor/document/tables.h"
#include "editor/support/render_fixture.h"

namespace {

class DecorTest : public render_test::RecordingTest {
  protected:
    // Shapes without a brush, such as plain lines, are left out, so the indices in the tests count
    // filled areas only, in drawing order.
    std::vector<plat::ShapeOp> fills() {
        std::vector<plat::ShapeOp> found;
        for (const auto& s : canvas.shapes())
            if (s.brush) found.push_back(s);
        return found;
    }
};

}  // namespace

// Placement 4 puts odd pages left and even pages right, 5 the reverse, and 1 centres them.
// Placement 0 draws no number at all.
TEST_F(DecorTest, PageNumbersAlternateSidesByPlacement) {
    build({6});
    const struct {
        uint8_t placement;
        uint32_t formats[4];  // pages 1 to 4
    } cases[] = {
        {4, {plat::gdi::DtLeft, plat::gdi::DtRight, plat::gdi::DtLeft, plat::gdi::DtRight}},
        {5, {plat::gdi::DtRight, plat::gdi::DtLeft, plat::gdi::DtRight, plat::gdi::DtLeft}},
        {1, {plat::gdi::DtCenter, plat::gdi::DtCenter, plat::gdi::DtCenter, plat::gdi::DtCenter}},
    };
    for (const auto& c : cases) {
        d.PageInfo.PagePosIndexType = c.placement;
        for (int n = 1; n <= 4; ++n) {
            canvas.clear();
            view.DrawPageNumber(dc, n, 0, 0);
            const auto texts = canvas.texts();
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].format, c.formats[n - 1]) << int(c.placement) << " page " << n;
            EXPECT_EQ(texts[0].callerText, QString("-%1-").arg(n));
        }
    }
    d.PageInfo.PagePosIndexType = 0;
    canvas.clear();
    view.DrawPageNumber(dc, 1, 0, 0);
    EXPECT_TRUE(canvas.texts().empty());
}

TEST_F(DecorTest, PageNumberAtZoomTwoHasA40PixelCellInA150PixelBox) {
    build({6});
    d.PageInfo.nScale = 2;
    d.PageInfo.PageNumberSize = 0;
    d.PageInfo.PagePosIndexType = 1;
    view.DrawPageNumber(dc, 3, 0, 0);
    const auto texts = canvas.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.height, 40);
    EXPECT_EQ(texts[0].font.weight, 900);
    // The box spans the text margins, 10 and 110 doubled by the zoom, and reaches 150 pixels up
    // from the bottom edge of the page, 220 * 2 = 440. Those 150 pixels are not doubled again.
    EXPECT_EQ(texts[0].box, QRectF(QPointF(20, 440 - 150), QPointF(2 * 110, 440)));
    EXPECT_EQ(texts[0].colour, QColor(Qt::black));
}

TEST_F(DecorTest, WordBackgroundsFillRunsPerLineAndColour) {
    d.ColorTbl = {0xFFFFFFFF, 0xFF000000, 0, 0xFF0000FF, 0xFF00FF00};
    d.FileInfo.ColorTblCount = 5;
    build({20});
    ASSERT_GE(d.LineCount, 2);
    // Entry 2 of the table is 0, whose opacity byte is zero, so these words fill nothing and only
    // the ones coloured below show up.
    for (auto& w : d.WordInfo) w.cb = 2;  // no background
    const aLineInfo l0 = d.LineList[0];
    const int32_t end0 = l0.Start + l0.Length - 1;
    // Red from the middle of line 0 into line 1, then green.
    for (int32_t k = 3; k <= end0 + 2; ++k) word(k).cb = 3;
    word(end0 + 3).cb = 4;
    view.FillWordBkColor(graphics, 0);
    const auto f = fills();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].rect.left(), word(3).Left);
    EXPECT_EQ(f[0].rect.right(), plat::toInt32(word(end0).Right));
    EXPECT_EQ(f[1].rect.left(), word(end0 + 1).Left);  // the run goes on, from the line's start
    EXPECT_EQ(f[1].rect.right(), plat::toInt32(word(end0 + 2).Right));
    EXPECT_EQ(f[2].brush->colour, QColor(0, 255, 0));
}

TEST_F(DecorTest, ColourEntriesAsTextAndFill) {
    build({1});
    // Entries are 0xAABBGGRR: the top byte is the fill's opacity.
    const struct {
        // Text ignores the opacity byte and is drawn opaque, with red and blue swapped into ARGB
        // order: 0x80FF0000 has blue FF and opacity 0x80, so its text is 0xFF0000FF and its fill
        // has alpha 128. An opacity of zero means no fill, though the text keeps its colour.
        uint32_t entry;
        uint32_t textArgb;
        int fillAlpha;  // -1: nothing filled
        int taller;
    } cases[] = {
        {0x000000FF, 0xFFFF0000, -1, 0},   // red without alpha: text red, no fill
        {0xFF0000FF, 0xFFFF0000, 255, 1},  // opaque red: filled one pixel taller
        {0x80FF0000, 0xFF0000FF, 128, 0},  // half blue
        {0x0000FF00, 0xFF00FF00, -1, 0},
    };
    for (const auto& c : cases) {
        d.ColorTbl = {c.entry};
        word(0).cf = 0;
        EXPECT_EQ(view.ArgbFromColorTbl(0), c.textArgb) << std::hex << c.entry;
        canvas.clear();
        view.FillWordBkRuns(graphics, {{0, 0, 0}});
        const auto f = fills();
        if (c.fillAlpha < 0) {
            EXPECT_TRUE(f.empty()) << std::hex << c.entry;
            continue;
        }
        ASSERT_EQ(f.size(), 1u);
        const QColor expected = QColor::fromRgba(c.textArgb);
        // QColor's rgb() reports full opacity whatever the colour holds, so the alpha needs the
        // separate check that follows.
        EXPECT_EQ(f[0].brush->colour.rgb(), expected.rgb());
        EXPECT_EQ(f[0].brush->colour.alpha(), c.fillAlpha);
        EXPECT_EQ(f[0].rect.height(), plat::toInt32(word(0).Bottom - word(0).Top) + c.taller);
    }
}

TEST_F(DecorTest, PageBackgroundPresetsAndOtherKinds) {
    build({1});
    // Kind 7 has no preset colour and falls back to the white of kind 0. The fill covers the whole
    // page of 120 by 220, margins included.
    const struct {
        uint8_t kind;
        QColor colour;
    } cases[] = {{0, QColor(255, 255, 255)}, {1, QColor(255, 0, 0)},   {2, QColor(64, 255, 64)},
                 {3, QColor(255, 128, 0)},   {4, QColor(255, 255, 0)}, {7, QColor(255, 255, 255)}};
    for (const auto& c : cases) {
        d.PageInfo.BackGroundType = c.kind;
        canvas.clear();
        view.DrawPageBackGround(graphics);
        const auto f = fills();
        ASSERT_EQ(f.size(), 1u) << int(c.kind);
        EXPECT_EQ(f[0].brush->colour, c.colour) << int(c.kind);
        EXPECT_EQ(f[0].rect, QRectF(0, 0, 120, 220));
    }
}

TEST_F(DecorTest, MissingTextureLeavesAWhitePage) {
    // Kind and path are set before build, because the layer read below is the one drawn during it.
    d.PageInfo.BackGroundType = 5;
    view.TexturePath = u"/nonexistent/纹理.jpg";
    build({6});
    const QImage& a = view.PageLayerDC().layer(0, Layer::Main).image();
    // The mask drops the alpha byte, so only the colour is compared.
    EXPECT_EQ(a.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(DecorTest, MarginCornersPointAwayFromTheWritingArea) {
    build({1});
    view.DrawMarginCorner(graphics, 0, 0);
    const auto lines = canvas.shapes();
    // Two strokes for each of the four corners, each 30 long and lying outside the text area. The
    // first runs from x = -20 to the corner at 10, 10; the last ends at 210 + 30 = 240, so strokes
    // may pass the page's edge.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].points.at(0), QPointF(10 - 30, 10));
    EXPECT_EQ(lines[0].points.at(1), QPointF(10, 10));
    EXPECT_EQ(lines[7].points.at(1), QPointF(110, 210 + 30));
    EXPECT_EQ(lines[0].pen->colour, QColor(128, 128, 128));
}
