// Shapes and fills of graphics objects: arc angles, texture tiling, units and pens.
#include <gtest/gtest.h>

#include "platform/canvas/qt_canvas.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/gdiplus/gdiplus.h"

namespace plat::gdiplus {
namespace {

// Draws arcs, pies and fills through Graphics objects and checks them in two ways. Geometry is
// checked by ink on a Surface, at points chosen to lie clearly inside or outside the shape. Units,
// transforms and pens are checked on the shapes kept by a RecordingCanvas, each of which carries
// the settings in force when it was drawn. Drawing calls return a status, and bad input has to
// show there.
bool inked(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; }

// True when a pixel near (x, y) carries ink.
bool inkNear(const QImage& image, int x, int y) {
    // Searches the 5 by 5 square around the point, so the point must lie at least two pixels
    // inside the image.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (inked(image, x + dx, y + dy)) return true;
    return false;
}

TEST(GraphicsArc, AnglesRunClockwiseFromThePositiveXAxis) {
    Surface surface(QSize(100, 100));
    Graphics g(surface.canvas());
    g.setSmoothingMode(SmoothingModeAntiAlias);
    const Pen pen{0xFF000000, 3};
    // The circle has its centre at (50, 50) and a radius of 40. As y grows downwards, 45 degrees
    // clockwise is 28 pixels right and 28 down, at (78, 78).
    ASSERT_EQ(g.drawArc(pen, RectF{10, 10, 80, 80}, 0, 90), Ok);
    const QImage& image = surface.image();
    EXPECT_TRUE(inkNear(image, 90, 50));  // start: the right
    EXPECT_TRUE(inkNear(image, 78, 78));  // halfway, down and right
    EXPECT_TRUE(inkNear(image, 50, 90));  // end: the bottom
    // The top, the left and the upper left would carry ink if the sweep ran the other way or too
    // far.
    EXPECT_FALSE(inkNear(image, 50, 10));
    EXPECT_FALSE(inkNear(image, 10, 50));
    EXPECT_FALSE(inkNear(image, 22, 22));
}

TEST(GraphicsArc, AnglesOnAnEllipseAreAnglesOfItsPoints) {
    // A pie of a wide ellipse to 45 degrees covers points at 40 degrees and none at 50.
    Surface surface(QSize(100, 100));
    Graphics g(surface.canvas());
    // The half axes are 40 and 20. Were 45 degrees used as the ellipse's parameter, the edge would
    // pass through (28, 14), at about 27 degrees, and the point at 37 degrees would stay blank.
    ASSERT_EQ(g.fillPie(Brush::solid(0xFF000000), RectF{10, 30, 80, 40}, 0, 45), Ok);
    const QImage& image = surface.image();
    EXPECT_TRUE(inked(image, 50 + 8, 50 + 6));   // 37 degrees
    EXPECT_FALSE(inked(image, 50 + 6, 50 + 8));  // 53 degrees
    EXPECT_TRUE(inked(image, 80, 51));
}

TEST(GraphicsFill, TextureTilesFromTheOrigin) {
    QImage tile(2, 2, QImage::Format_RGB32);
    const QRgb colours[2][2]{{0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFF000000}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tile.setPixel(x, y, colours[y][x]);
    Surface surface(QSize(8, 8));
    Graphics g(surface.canvas());
    ASSERT_EQ(g.fillRectangle(Brush::texture(Image(tile)), RectF{1, 1, 6, 6}), Ok);
    // Tiles are counted from the surface's origin, not from the rectangle: its corner (1, 1) shows
    // the black of colours[1][1], not the red that starts a tile.
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x)
            EXPECT_EQ(surface.image().pixel(x, y), colours[y % 2][x % 2]) << x << "," << y;
    EXPECT_EQ(surface.image().pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(surface.image().pixel(7, 7), 0xFFFFFFFFu);
}

TEST(GraphicsFill, MissingTextureDrawsNothing) {
    RecordingCanvas canvas;
    Graphics g(canvas);
    // The failure is passed along: the image keeps its status, the brush takes it over and the
    // fill returns it without drawing.
    const Image image = Image::fromFile(u"/nonexistent/纹理.jpg");
    EXPECT_EQ(image.status(), FileNotFound);
    const Brush brush = Brush::texture(image);
    EXPECT_EQ(brush.status(), FileNotFound);
    EXPECT_EQ(g.fillRectangle(brush, RectF{0, 0, 10, 10}), FileNotFound);
    EXPECT_TRUE(canvas.calls().empty());
}

TEST(GraphicsState, PageUnitAndTransformReachEveryLaterCall) {
    RecordingCanvas canvas(QSize(100, 100), 96);
    Graphics g(canvas);
    EXPECT_EQ(g.setPageUnit(UnitWorld), InvalidParameter);
    ASSERT_EQ(g.setPageUnit(UnitInch), Ok);
    // A pen in world units keeps its width of 1 in the units of the drawing, here an inch.
    g.drawLine(Pen{0xFF000000, 1, UnitWorld}, PointF{0, 0}, PointF{1, 1});
    g.scaleTransform(2, 3);
    g.drawArc(Pen{0xFF000000, 2, UnitPixel}, RectF{0, 0, 1, 1}, 0, 90);
    const auto shapes = canvas.shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].transform, QTransform::fromScale(96, 96));
    EXPECT_DOUBLE_EQ(shapes[0].pen->width, 1.0);
    // An inch is 96 pixels on this canvas, and the later scale multiplies that: 96 * 2 = 192 and
    // 96 * 3 = 288. The first shape keeps the transform it was drawn with.
    EXPECT_EQ(shapes[1].transform, QTransform::fromScale(192, 288));
    // The width is converted by the page unit alone; the scale of 2 and 3 does not enter into it.
    EXPECT_DOUBLE_EQ(shapes[1].pen->width, 2.0 / 96);  // two pixels, in inches
}

TEST(GraphicsState, EachCallCarriesItsOwnPen) {
    RecordingCanvas canvas;
    Graphics g(canvas);
    g.setSmoothingMode(SmoothingModeHighQuality);
    g.drawLine(Pen{0xFFFF0000, 2}, PointF{0, 0}, PointF{5, 5});
    // The top byte of the colour is its alpha, so 0x80 is a half-transparent black.
    g.drawRectangle(Pen{0x80000000, 6, UnitPixel, DashStyleCustom}, RectF{1, 2, 3, 4});
    const auto shapes = canvas.shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].kind, ShapeKind::Line);
    EXPECT_EQ(shapes[0].points, QPolygonF({QPointF(0, 0), QPointF(5, 5)}));
    EXPECT_EQ(shapes[0].pen->colour, QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(shapes[0].pen->width, 2);
    EXPECT_TRUE(shapes[0].antialias);
    EXPECT_EQ(shapes[1].kind, ShapeKind::Rectangle);
    EXPECT_EQ(shapes[1].rect, QRectF(1, 2, 3, 4));
    EXPECT_EQ(shapes[1].pen->dashStyle, DashStyleCustom);
    EXPECT_EQ(shapes[1].pen->colour.alpha(), 0x80);
    EXPECT_DOUBLE_EQ(shapes[1].pen->width, 6);
}

TEST(GraphicsFill, PolygonsAndEllipsesFillTheirInsides) {
    Surface surface(QSize(40, 40));
    Graphics g(surface.canvas());
    const PointF triangle[]{{0, 0}, {20, 0}, {0, 20}};
    ASSERT_EQ(g.fillPolygon(Brush::solid(0xFF000000), triangle), Ok);
    EXPECT_TRUE(inked(surface.image(), 3, 3));
    // The slanted side runs along x + y = 20, so (17, 17) is inside the bounding square but
    // outside the triangle.
    EXPECT_FALSE(inked(surface.image(), 17, 17));
    // Two points enclose no area and are refused.
    EXPECT_EQ(g.fillPolygon(Brush::solid(0xFF000000), std::span(triangle, 2)), InvalidParameter);
    ASSERT_EQ(g.fillEllipse(Brush::solid(0xFF000000), RectF{20, 20, 20, 20}), Ok);
    EXPECT_TRUE(inked(surface.image(), 30, 30));
    // This corner of the bounding square is about 12 pixels from the centre, beyond the radius of
    // 10.
    EXPECT_FALSE(inked(surface.image(), 21, 21));
}

}  // namespace
}  // namespace plat::gdiplus
