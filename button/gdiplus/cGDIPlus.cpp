/*
 * Draws fills, pictures and arcs into an off-screen image and copies the result onto a target
 * canvas. The constructor starts the graphics and the destructor shuts them down, with a nonzero
 * token_ marking that they run. CreateGraphicsWithImage has to succeed before anything can be
 * drawn: it sets up image_, the canvas_ that draws into it and the graphics_ that draws through
 * that canvas. Successive drawing calls add to the same image until the next successful
 * CreateGraphicsWithImage begins an empty one.
 */
#include "button/gdiplus/cGDIPlus.h"

#include "platform/canvas/qt_canvas.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/startup.h"
#include "platform/numeric/numeric.h"

using namespace plat::gdiplus;

// The canvas draws into the caller's image, which must therefore outlive its use.
std::unique_ptr<plat::Canvas> paintingCanvas(QImage& pixels) {
    return std::make_unique<plat::QtCanvas>(pixels);
}

cGDIPlus::cGDIPlus(CanvasFactory canvases) : canvases_(std::move(canvases)) { InitGDIPlus(); }

cGDIPlus::~cGDIPlus() { ShutdownGDIPlus(); }

void cGDIPlus::InitGDIPlus() {
    if (token_ == 0) m_uLastStatus = startup(&token_);
}

void cGDIPlus::ShutdownGDIPlus() {
    if (token_ == 0) return;
    // Released from the user down to the used: graphics, canvas, then pixels, all before the
    // graphics system itself stops.
    graphics_.reset();
    canvas_.reset();
    image_ = QImage();
    shutdown(token_);
    token_ = 0;
}

int32_t cGDIPlus::CreateGraphicsWithImage(int32_t Width, int32_t Height, int32_t PixelFormat) {
    // The new image is made and checked before any member changes, so a refused size or failed
    // allocation leaves the old picture usable.
    if (Width <= 0 || Height <= 0 || PixelFormat != PixelFormat32bppARGB) return InvalidParameter;
    QImage pixels(Width, Height, QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull()) return OutOfMemory;
    pixels.fill(Qt::transparent);
    // The old graphics must go before the image and canvas it draws on are replaced.
    graphics_.reset();
    image_ = std::move(pixels);
    canvas_ = canvases_(image_);
    graphics_.emplace(*canvas_);
    return Ok;
}

int32_t cGDIPlus::SetSmoothingMode(int32_t SmoothingMd) {
    if (!graphics_) return InvalidParameter;
    return graphics_->setSmoothingMode(static_cast<SmoothingMode>(SmoothingMd));
}

int32_t cGDIPlus::SolidFillRectangle(int32_t x, int32_t y, int32_t Width, int32_t Height, uint32_t argb,
                                     int32_t intPenUnit) {
    if (!graphics_) return InvalidParameter;
    graphics_->setPageUnit(static_cast<Unit>(intPenUnit));
    return graphics_->fillRectangle(Brush::solid(argb),
                                    RectF{float(x), float(y), float(Width), float(Height)});
}

int32_t cGDIPlus::DrawImageFromStream_ToWH(std::span<const uint8_t> lpvSource, int32_t lngResData,
                                           float sngLeft, float sngTop, int32_t img_W, int32_t img_H) {
    // lngResData is the index of the last byte, not a count: for 100 bytes it is 99, and
    // first(100) takes them all. An empty source fails for every index.
    if (lngResData < 0 || size_t(lngResData) >= lpvSource.size()) return InvalidParameter;
    return DrawImage_ToWH(Image::fromBytes(lpvSource.first(size_t(lngResData) + 1)), sngLeft, sngTop, img_W,
                          img_H);
}

int32_t cGDIPlus::DrawImage_ToWH(const Image& picture, float sngLeft, float sngTop, int32_t img_W,
                                 int32_t img_H) {
    if (!graphics_) return InvalidParameter;
    if (picture.status() != Ok) return picture.status();
    const RectF target{float(plat::roundEven(sngLeft)), float(plat::roundEven(sngTop)), float(img_W),
                       float(img_H)};
    return graphics_->drawImage(picture, target);
}

int32_t cGDIPlus::ShowImageToHDC(plat::Canvas& hDC, int32_t x, int32_t y, int32_t Width, int32_t Height) {
    if (image_.isNull()) return InvalidParameter;
    // A graphics object of its own serves the target, so the held one keeps its settings. A 24 x
    // 32 image shown at 36 x 48 is enlarged by 1.5.
    Graphics onDc(hDC);
    return onDc.drawImage(Image(image_), RectF{float(x), float(y), float(Width), float(Height)});
}

int32_t cGDIPlus::DrawArc(float x, float y, float Width, float Height, float startAngle, float sweepAngle,
                          uint32_t lngLineColor, float sngLineWidth, int32_t intPenUnit) {
    // Angle 0 is the right end of the ellipse, so a start of 0 with a sweep of -180 runs
    // anticlockwise over the upper half.
    if (!graphics_) return InvalidParameter;
    const Pen pen{lngLineColor, sngLineWidth, static_cast<Unit>(intPenUnit)};
    return graphics_->drawArc(pen, RectF{x, y, Width, Height}, startAngle, sweepAngle);
}
