// Fills, blits with raster operations and focus frames on small images.
#include <gtest/gtest.h>

#include "platform/canvas/qt_canvas.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/gdi/gdi.h"

namespace plat::gdi {
namespace {

// Draws on small in-memory surfaces through device contexts and reads single pixels back, so
// edges, bit operations and overlaps are checked exactly. A Surface holds the image and gives the
// canvas that a Dc draws on; a blit takes a second Dc, often a temporary one, as its source. Where
// the arguments matter and not the pixels, a RecordingCanvas stands in for the surface and keeps
// the call. Pixels are compared with values worked out by hand from the starting colours.
TEST(DcFill, FillsTheRectangleWithoutItsRightAndBottomEdges) {
    Surface surface(QSize(8, 8));
    Dc dc(surface.canvas());
    // Edges 2, 2, 5, 4 cover columns 2 to 4 and rows 2 to 3, so (4, 3) is the last pixel filled.
    dc.fillRect(Rect{2, 2, 5, 4}, rgb(255, 0, 0));
    const QImage& image = surface.image();
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(4, 3), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(5, 3), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::white));
    dc.fillRect(Rect{6, 6, 5, 7}, rgb(0, 0, 0));  // inverted: nothing
    // Had the edges been swapped into order, the fill would have covered exactly column 5 of row
    // 6, which is this pixel.
    EXPECT_EQ(image.pixelColor(5, 6), QColor(Qt::white));
}

TEST(DcBlit, RasterOperationsCombineColourBits) {
    struct Case {
        RasterOp rop;
        QRgb expected;
    };
    // With target FFFF00 and source 00F0F0, AND keeps 00F000, XOR gives FF0FF0 and OR gives
    // FFFFF0. The leading FF is the alpha that an RGB32 image reports for its pixels.
    const Case cases[]{
        {RasterOp::SrcCopy, 0xFF00F0F0},
        {RasterOp::SrcAnd, 0xFF00F000},
        {RasterOp::SrcInvert, 0xFFFF0FF0},
        {RasterOp::SrcPaint, 0xFFFFFFF0},
    };
    for (const Case& c : cases) {
        Surface target(QSize(4, 4), QImage::Format_RGB32, QColor(0xFF, 0xFF, 0x00));
        Surface source(QSize(4, 4), QImage::Format_RGB32, QColor(0x00, 0xF0, 0xF0));
        Dc dc(target.canvas());
        ASSERT_TRUE(dc.bitBlt(1, 1, 2, 2, Dc(source.canvas()), 0, 0, c.rop));
        EXPECT_EQ(target.image().pixel(1, 1), c.expected) << std::hex << uint32_t(c.rop);
        // Two pixels from (1, 1) end at (2, 2), so both corners of the blit are checked and (3, 3)
        // is the first pixel past it.
        EXPECT_EQ(target.image().pixel(2, 2), c.expected);
        EXPECT_EQ(target.image().pixel(3, 3), 0xFFFFFF00u) << "outside the blit";
    }
}

TEST(DcBlit, LayersComposedWithAndShowInkOverTheBase) {
    // White is neutral for AND: only the ink of the upper layer shows.
    Surface base(QSize(3, 1), QImage::Format_RGB32, QColor(200, 100, 50));
    Surface layer(QSize(3, 1));
    layer.image().setPixel(1, 0, 0xFF0000FF);
    Dc dc(base.canvas());
    dc.bitBlt(0, 0, 3, 1, Dc(layer.canvas()), 0, 0, RasterOp::SrcAnd);
    EXPECT_EQ(base.image().pixelColor(0, 0), QColor(200, 100, 50));
    // Blue ink ANDed with the base (200, 100, 50) clears red and green and keeps the 50 of blue.
    EXPECT_EQ(base.image().pixelColor(1, 0), QColor(0, 0, 50));
}

TEST(DcBlit, SourcePixelsBeyondItsEdgeCountAsBlack) {
    for (RasterOp rop : {RasterOp::SrcCopy, RasterOp::SrcAnd, RasterOp::SrcPaint}) {
        Surface target(QSize(4, 2), QImage::Format_RGB32, QColor(10, 20, 30));
        Surface source(QSize(2, 1), QImage::Format_RGB32, QColor(0xFF, 0xFF, 0xFF));
        Dc dc(target.canvas());
        // The blit asks for 4 by 2 pixels of a 2 by 1 source, so only (0, 0) and (1, 0) have
        // source pixels.
        dc.bitBlt(0, 0, 4, 2, Dc(source.canvas()), 0, 0, rop);
        const QRgb inside = rop == RasterOp::SrcAnd ? qRgb(10, 20, 30) : qRgb(0xFF, 0xFF, 0xFF);
        // Black clears the target under copy and AND but changes nothing under OR, so only
        // SrcPaint leaves the old colour.
        const QRgb beyond = rop == RasterOp::SrcPaint ? qRgb(10, 20, 30) : qRgb(0, 0, 0);
        EXPECT_EQ(target.image().pixel(1, 0), inside) << std::hex << uint32_t(rop);
        EXPECT_EQ(target.image().pixel(2, 0), beyond) << std::hex << uint32_t(rop);
        EXPECT_EQ(target.image().pixel(0, 1), beyond) << std::hex << uint32_t(rop);
    }
}

TEST(DcBlit, XorTwiceRestoresAndOverlappingCopiesReadTheOldPixels) {
    Surface target(QSize(4, 1), QImage::Format_RGB32, QColor(10, 20, 30));
    Surface source(QSize(4, 1), QImage::Format_RGB32, QColor(0x55, 0xAA, 0xFF));
    Dc dc(target.canvas());
    const QImage before = target.image().copy();
    dc.bitBlt(0, 0, 4, 1, Dc(source.canvas()), 0, 0, RasterOp::SrcInvert);
    EXPECT_NE(target.image(), before);
    // The same bits flipped twice cancel out: red 0x0A becomes 0x5F under 0x55, then 0x0A again.
    dc.bitBlt(0, 0, 4, 1, Dc(source.canvas()), 0, 0, RasterOp::SrcInvert);
    EXPECT_EQ(target.image(), before);

    for (int x = 0; x < 4; ++x) target.image().setPixel(x, 0, qRgb(x, x, x));
    // Source and target are the same pixels, one column apart. The row 0 1 2 3 must become 0 0 1
    // 2; copying in place from the left would spread the first pixel over the whole row.
    dc.bitBlt(1, 0, 3, 1, dc, 0, 0, RasterOp::SrcCopy);
    for (int x = 1; x < 4; ++x) EXPECT_EQ(qRed(target.image().pixel(x, 0)), x - 1);
}

TEST(DcBlit, RecordedWithItsRectanglesAndOperation) {
    RecordingCanvas canvas;
    RecordingCanvas other;
    Dc dc(canvas);
    EXPECT_TRUE(dc.bitBlt(3, 4, 10, 20, Dc(other), 5, 6, RasterOp::SrcAnd));
    const auto blits = canvas.callsOf<BlitOp>();
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].target, QRect(3, 4, 10, 20));
    EXPECT_EQ(blits[0].sourceTopLeft, QPoint(5, 6));
    // The record names the source canvas, not the Dc, which was a temporary and is gone by now.
    EXPECT_EQ(blits[0].source, &other);
    EXPECT_EQ(blits[0].rop, RasterOp::SrcAnd);
}

TEST(DcFocusRect, InvertsADottedFrameThatASecondCallRemoves) {
    Surface surface(QSize(10, 10));
    Dc dc(surface.canvas());
    const QImage before = surface.image().copy();
    // The frame's pixels lie in columns and rows 1 to 8, and every second one along the top is
    // inverted, starting at the corner: white turns black at 1 and 3 and stays at 2.
    dc.drawFocusRect(Rect{1, 1, 9, 9});
    const QImage& image = surface.image();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2, 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(3, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::white));  // inside
    EXPECT_EQ(image.pixelColor(9, 1), QColor(Qt::white));  // right edge lies outside
    // Inverting the same dots again restores them, so both calls must pass the same rectangle.
    dc.drawFocusRect(Rect{1, 1, 9, 9});
    EXPECT_EQ(surface.image(), before);
}

}  // namespace
}  // namespace plat::gdi
