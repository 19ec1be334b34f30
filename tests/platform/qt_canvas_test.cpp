// The painting canvas over a painter its owner keeps open, as a printed page is.
#include "platform/canvas/qt_canvas.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"

namespace plat {
namespace {

TEST(QtCanvasOnPainter, DrawsThroughTheOwnersPainterAndLeavesItsStateAlone) {
    QImage page(40, 40, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.translate(10, 10);
    QtCanvas canvas(painter);
    EXPECT_EQ(canvas.size(), QSize(40, 40));
    EXPECT_EQ(canvas.image(), nullptr);

    gdi::Dc dc(canvas);
    dc.fillRect(gdi::Rect{0, 0, 5, 5}, gdi::rgb(255, 0, 0));
    gdiplus::Graphics graphics(canvas);
    graphics.fillRectangle(gdiplus::Brush::solid(0xFF0000FF), gdiplus::RectF{30, 30, 5, 5});
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(10, 10));
    painter.end();

    // Each call draws in page pixels, whatever the owner's painter held.
    EXPECT_EQ(page.pixelColor(2, 2), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(12, 12), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(32, 32), QColor(0, 0, 255));
}

TEST(QtCanvasOnPainter, CopiesImagesFromImageSurfaces) {
    Surface layer(QSize(4, 4), QImage::Format_RGB32, QColor(0, 128, 0));
    QImage page(8, 8, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        QtCanvas canvas(painter);
        gdi::Dc dc(canvas);
        dc.bitBlt(2, 2, 4, 4, gdi::Dc(layer.canvas()), 0, 0, RasterOp::SrcCopy);
    }
    EXPECT_EQ(page.pixelColor(3, 3), QColor(0, 128, 0));
    EXPECT_EQ(page.pixelColor(1, 1), QColor(Qt::white));
}

}  // namespace
}  // namespace plat
