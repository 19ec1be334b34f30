// Graphics start-up, picture savers and the anti-aliased drawing primitives.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "editor/render/gdip_primitives.h"
#include "editor/render/gdip_startup.h"
#include "platform/canvas/qt_canvas.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/gdiplus/startup.h"

namespace {

using namespace plat::gdiplus;

const std::u16string kText = u"GDI+ 初始化错误。程序即将关闭。";
const std::u16string kTitle = u"初始化错误";

TEST(GdipStartup, IsIdempotentAndRestartable) {
    // The start-up state is shared by the whole process, so the test first forces it to the
    // stopped state, where the token is 0.
    GdipShutdown();
    EXPECT_EQ(GdipToken(), 0u);
    GdipShutdown();  // not started: nothing happens

    EXPECT_EQ(GdipStartup(true, kText, 16, kTitle), 0);
    const uint32_t first = GdipToken();
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(isStarted());
    // A repeated start succeeds but must keep the running token instead of making a new one.
    EXPECT_EQ(GdipStartup(true, kText, 16, kTitle), 0);
    EXPECT_EQ(GdipToken(), first);

    GdipShutdown();
    EXPECT_EQ(GdipToken(), 0u);
    EXPECT_EQ(GdipStartup(true, kText, 16, kTitle), 0);
    // Only a non-zero token is required after a restart; whether it equals the first one is left
    // open.
    EXPECT_NE(GdipToken(), 0u);
    GdipShutdown();
}

TEST(GdipEncoders, KindsNameTheFormatEncoders) {
    EXPECT_EQ(EncoderClsid(3), encoderClsid(ImageFormat::Jpeg));
    EXPECT_EQ(EncoderClsid(0), encoderClsid(ImageFormat::Bmp));
    EXPECT_EQ(EncoderClsid(5), encoderClsid(ImageFormat::Gif));
    // Kinds without an encoder, negative ones included, give the empty Clsid rather than an error.
    EXPECT_EQ(EncoderClsid(8), Clsid{});
    EXPECT_EQ(EncoderClsid(-1), Clsid{});
    const RectF r = NewRectF(1.5f, 2, 3, 4.25f);
    EXPECT_EQ(r.X, 1.5f);
    EXPECT_EQ(r.Height, 4.25f);
}

TEST(GdipEncoders, SaversWriteFilesThatDecodeBack) {
    QTemporaryDir dir;
    QImage pixels(6, 4, QImage::Format_RGB32);
    // Four opaque colours fit a GIF palette, so that format can be compared pixel by pixel too.
    // The index (x + y) % 4 shifts the pattern by one on each row: pixel (3, 2) takes entry 1,
    // white. A flipped or mirrored picture would therefore not match.
    const QRgb colours[]{0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) pixels.setPixel(x, y, colours[(x + y) % 4]);
    const Image image(pixels);
    const auto path = [&](const char* name) { return dir.filePath(name).toStdU16String(); };

    EXPECT_EQ(SaveImagePng(image, path("p.png")), 0);
    EXPECT_EQ(SaveImageBmp(image, path("p.bmp")), 0);
    EXPECT_EQ(SaveImageGif(image, path("p.gif")), 0);
    EXPECT_EQ(SaveImageJpeg(image, path("p.jpg"), 100), 0);
    // QImage equality also compares the pixel format, and decoders may return another one, such as
    // a palette for GIF, so both sides are brought to RGB32 first.
    for (const char* name : {"p.png", "p.bmp", "p.gif"})
        EXPECT_EQ(Image::fromFile(path(name)).pixels().convertToFormat(QImage::Format_RGB32), pixels) << name;
    // JPEG loses detail even at quality 100, so only the size is compared.
    EXPECT_EQ(Image::fromFile(path("p.jpg")).pixels().size(), pixels.size());
    EXPECT_EQ(image.pixels(), pixels);  // the savers leave the image alone
}

TEST(GdipPrimitives, LinePenIsMadePerCallAndItsUnitStays) {
    plat::RecordingCanvas canvas(QSize(100, 100), 96);
    Graphics graphics(canvas);
    EXPECT_EQ(GdipLine(graphics, 0, 0, 10, 0, 0xFF000000, 2, UnitPixel), Ok);
    EXPECT_EQ(GdipLine(graphics, 0, 5, 10, 5, 0xFFFF0000, 6, UnitPixel), Ok);
    EXPECT_EQ(GdipLine(graphics, 0, 0, 1, 1, 0xFF000000, 1, UnitInch), Ok);
    // A primitive sets the page unit for its own coordinates and does not restore it, so a caller
    // that draws directly afterwards inherits inches here.
    EXPECT_EQ(graphics.pageUnit(), UnitInch);
    EXPECT_EQ(GdipArc(graphics, 0, 0, 1, 1, 0, 90, 0xFF000000, 1, UnitInch), Ok);

    const auto shapes = canvas.shapes();
    ASSERT_EQ(shapes.size(), 4u);
    // The first shape still has width 2 after the later calls used 6 and 1, so the calls do not
    // share one pen that changes under earlier records.
    EXPECT_DOUBLE_EQ(shapes[0].pen->width, 2);
    EXPECT_DOUBLE_EQ(shapes[1].pen->width, 6);
    EXPECT_EQ(shapes[1].pen->colour, QColor(255, 0, 0));
    EXPECT_EQ(shapes[3].kind, plat::ShapeKind::Arc);
    // At the canvas's 96 DPI one inch is 96 pixels, hence the scale of 96 both ways.
    EXPECT_EQ(shapes[3].transform, QTransform::fromScale(96, 96));  // the arc draws in inches
    EXPECT_DOUBLE_EQ(shapes[3].startAngle, 0);
    EXPECT_DOUBLE_EQ(shapes[3].sweepAngle, 90);
}

// The box spans 10 to 50, so the centre is (30, 30) and the radius 20. Angle 0 points right, to
// (50, 30), and with y growing downwards a positive sweep of 90 ends at (30, 50).
TEST(GdipPrimitives, ClockwiseArcFromZeroOverNinetyEndsAtTheBottom) {
    plat::Surface surface(QSize(60, 60));
    Graphics graphics(surface.canvas());
    GdipArc(graphics, 10, 10, 40, 40, 0, 90, 0xFF000000, 2, UnitPixel);
    // Anti-aliasing can leave edge pixels grey, so darkness is a threshold. The pen, 2 wide,
    // straddles the outline, which is why two neighbouring pixels are tried at each side.
    const auto dark = [&](int x, int y) { return qGray(surface.image().pixel(x, y)) < 160; };
    EXPECT_TRUE(dark(30, 49) || dark(30, 50));   // bottom
    EXPECT_TRUE(dark(49, 30) || dark(50, 30));   // right
    EXPECT_FALSE(dark(30, 10) || dark(30, 11));  // top
    EXPECT_FALSE(dark(10, 30) || dark(11, 30));  // left
}

TEST(GdipPrimitives, DashRectAndFillsCarryTheirStyleAndColour) {
    plat::Surface surface(QSize(20, 20));
    // This canvas records the calls and also passes them on to the surface, so both the pen and
    // the resulting pixels can be checked.
    plat::RecordingCanvas canvas(surface.canvas());
    Graphics graphics(canvas);
    EXPECT_EQ(GdipDashRect(graphics, 2, 3, 10, 8, 0xFF000000, 5, 1, UnitPixel), Ok);
    EXPECT_EQ(canvas.shapes().at(0).pen->dashStyle, DashStyleCustom);
    EXPECT_EQ(canvas.shapes().at(0).rect, QRectF(2, 3, 10, 8));

    EXPECT_EQ(GdipFillRect(graphics, 0, 0, 5, 5, 0xFF00FF00, UnitPixel), Ok);
    EXPECT_EQ(surface.image().pixelColor(1, 1), QColor(0, 255, 0));
    // A colour without alpha (a plain OLE colour) paints nothing.
    EXPECT_EQ(GdipFillRect(graphics, 15, 15, 5, 5, 0x000000FF, UnitPixel), Ok);
    // The point lies inside the second fill and outside the dashed rectangle, so white shows that
    // nothing was painted although the call returned Ok.
    EXPECT_EQ(surface.image().pixelColor(16, 16), QColor(Qt::white));
}

TEST(GdipPrimitives, TextureFillTilesTheFileAndAMissingFileDrawsNothing) {
    QTemporaryDir dir;
    QImage tile(2, 1, QImage::Format_RGB32);
    tile.setPixel(0, 0, 0xFFFF0000);
    tile.setPixel(1, 0, 0xFF0000FF);
    const std::u16string file = dir.filePath("纹理.png").toStdU16String();
    ASSERT_EQ(SaveImagePng(Image(tile), file), 0);

    plat::Surface surface(QSize(6, 2));
    plat::RecordingCanvas canvas(surface.canvas());
    Graphics graphics(canvas);
    EXPECT_EQ(GdipFillTexture(graphics, Image::fromFile(file), 0, 0, 0, 6, 2), Ok);
    // Even columns are red and odd ones blue, so x = 3 is blue. Reading row 1 of a tile one pixel
    // high shows that it repeats downwards as well.
    for (int x = 0; x < 6; ++x) EXPECT_EQ(surface.image().pixel(x, 1), x % 2 ? 0xFF0000FFu : 0xFFFF0000u);

    // Forgets the successful fill, so that the empty call list below speaks only of the missing
    // file.
    canvas.clear();
    EXPECT_NE(GdipFillTexture(graphics, Image::fromFile(dir.filePath("missing.jpg").toStdU16String()), 0, 0,
                              0, 6, 2),
              Ok);
    EXPECT_TRUE(canvas.calls().empty());
}

}  // namespace
