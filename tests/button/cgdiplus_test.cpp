// The drawing wrapper: its image, page unit, pictures from bytes and shows.
#include "button/gdiplus/cGDIPlus.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "platform/canvas/qt_canvas.h"
#include "platform/canvas/recording_canvas.h"

namespace {

using namespace plat::gdiplus;

// PNG keeps colours exactly, so tests can compare pixels for equality. The buffer has to be open
// before the image is saved into it.
QByteArray png(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The span only points into the array, which must outlive it and stay unchanged while it is used.
std::span<const uint8_t> span(const QByteArray& bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
}

// A wrapper whose canvases record their calls; the newest is last, and only
// the newest is alive.
struct Recorded {
    // Plain pointers, not owners: the wrapper owns the canvases. Declared before the wrapper
    // because the factory below writes to it, and the capture of this ties a Recorded to its place
    // in memory.
    std::vector<plat::RecordingCanvas*> canvases;
    cGDIPlus gdi{[this](QImage& pixels) -> std::unique_ptr<plat::Canvas> {
        auto canvas = std::make_unique<plat::RecordingCanvas>(pixels.size());
        canvases.push_back(canvas.get());
        return canvas;
    }};
};

TEST(cGDIPlus, StartsAndHoldsNoImageUntilOneIsMade) {
    cGDIPlus gdi;
    EXPECT_EQ(gdi.m_uLastStatus, Ok);
    EXPECT_TRUE(gdi.image().isNull());
    // Drawing before an image exists is refused with a status instead of failing hard.
    EXPECT_EQ(gdi.SolidFillRectangle(0, 0, 1, 1, 0xFF000000, UnitPixel), InvalidParameter);
    EXPECT_EQ(gdi.CreateGraphicsWithImage(0, 5, PixelFormat32bppARGB), InvalidParameter);
    EXPECT_EQ(gdi.CreateGraphicsWithImage(5, 5, 139273), InvalidParameter) << "only 32-bit ARGB";
    ASSERT_EQ(gdi.CreateGraphicsWithImage(5, 4, PixelFormat32bppARGB), Ok);
    EXPECT_EQ(gdi.image().size(), QSize(5, 4));
    EXPECT_EQ(gdi.image().pixel(2, 2), 0u) << "a new image is clear";
}

// The second argument is the index of the last byte, not the length. The size itself and -1 are
// refused, size - 1 passes. Half the size is a valid index but cuts the PNG short, so decoding
// fails and the image stays clear.
TEST(cGDIPlus, PicturesFromBytesNeedTheirLastIndexInside) {
    cGDIPlus gdi;
    gdi.CreateGraphicsWithImage(8, 6, PixelFormat32bppARGB);
    const QByteArray red = png({2, 2}, Qt::red);
    EXPECT_EQ(gdi.DrawImageFromStream_ToWH(span(red), int32_t(red.size()), 0, 0, 8, 6), InvalidParameter);
    EXPECT_EQ(gdi.DrawImageFromStream_ToWH(span(red), -1, 0, 0, 8, 6), InvalidParameter);
    EXPECT_EQ(gdi.DrawImageFromStream_ToWH(span(red), int32_t(red.size()) / 2, 0, 0, 8, 6),
              UnknownImageFormat);
    EXPECT_EQ(gdi.image().pixel(7, 5), 0u);
    EXPECT_EQ(gdi.DrawImageFromStream_ToWH(span(red), int32_t(red.size()) - 1, 0, 0, 8, 6), Ok);
    EXPECT_EQ(gdi.image().pixel(7, 5), 0xFFFF0000u) << "stretched over the whole image";
}

TEST(cGDIPlus, FillSetsThePageUnitForLaterCalls) {
    Recorded r;
    r.gdi.CreateGraphicsWithImage(10, 10, PixelFormat32bppARGB);
    // With inches as page unit the scale becomes 96. The later arc's UnitPixel applies to its pen
    // alone, whose width turns into 1 / 96 of an inch.
    r.gdi.SolidFillRectangle(0, 0, 1, 1, 0xFF000000, UnitInch);
    r.gdi.DrawArc(0, 0, 1, 1, 0, 90, 0xFF000000, 1, UnitPixel);
    const auto shapes = r.canvases.back()->shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1].transform.m11(), 96) << "the arc is drawn in inches";
    EXPECT_EQ(shapes[1].pen->width, 1.0 / 96) << "its pen is one pixel wide";
}

TEST(cGDIPlus, NewImageReplacesTheHeldOneAndShowsStretch) {
    cGDIPlus gdi;
    gdi.CreateGraphicsWithImage(4, 4, PixelFormat32bppARGB);
    gdi.SolidFillRectangle(0, 0, 4, 4, 0xFFFF0000, UnitPixel);
    gdi.CreateGraphicsWithImage(6, 3, PixelFormat32bppARGB);
    EXPECT_EQ(gdi.image().size(), QSize(6, 3));
    EXPECT_EQ(gdi.image().pixel(0, 0), 0u);
    // From -10, a width of 16 reaches 6 and a height of 13 reaches 3, exactly the new image's
    // edges.
    gdi.SolidFillRectangle(-10, -10, 16, 13, 0xFF00FF00, UnitPixel);

    // Twice the image in both directions and cleared first, so green in the last pixel can only
    // come from the stretched show.
    QImage window(12, 6, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::transparent);
    plat::QtCanvas onWindow(window);
    EXPECT_EQ(gdi.ShowImageToHDC(onWindow, 0, 0, 12, 6), Ok);
    EXPECT_EQ(window.pixel(11, 5), 0xFF00FF00u) << "the fill covered the new image, shown twice as large";
}

}  // namespace
