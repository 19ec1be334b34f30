// The button's drawing wrapper: its own graphics start-up, one off-screen image
// with a graphics object drawing into it, and the few drawing operations the
// skins need. Members return the status of their main call (0 = Ok) and never
// raise; a member called while no image is held answers InvalidParameter.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "platform/canvas/canvas.h"
#include "platform/gdiplus/gdiplus_types.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"

// The pixel format of 32-bit images with straight alpha; the only one offered.
inline constexpr int32_t PixelFormat32bppARGB = 2498570;

// Makes the canvas that draws into an image: the painting back end, or in
// tests one that records every call as well.
using CanvasFactory = std::function<std::unique_ptr<plat::Canvas>(QImage& pixels)>;
std::unique_ptr<plat::Canvas> paintingCanvas(QImage& pixels);

class cGDIPlus {
  public:
    // Starts the graphics for this object; the outcome is in m_uLastStatus.
    explicit cGDIPlus(CanvasFactory canvases = paintingCanvas);
    ~cGDIPlus();
    cGDIPlus(const cGDIPlus&) = delete;
    cGDIPlus& operator=(const cGDIPlus&) = delete;

    // The start-up status; 0 while the graphics run.
    int32_t m_uLastStatus = 0;

    // Replaces the held image by a new transparent Width x Height one and the
    // held graphics by one drawing on it.
    int32_t CreateGraphicsWithImage(int32_t Width, int32_t Height, int32_t PixelFormat);
    int32_t SetSmoothingMode(int32_t SmoothingMd);
    // Sets the page unit, which stays for later calls, then fills the rectangle.
    int32_t SolidFillRectangle(int32_t x, int32_t y, int32_t Width, int32_t Height, uint32_t argb,
                               int32_t intPenUnit);
    // Decodes the image whose last byte is at lngResData and draws it stretched
    // into (sngLeft, sngTop rounded, img_W, img_H). A last index outside the
    // bytes draws nothing and answers InvalidParameter.
    int32_t DrawImageFromStream_ToWH(std::span<const uint8_t> lpvSource, int32_t lngResData, float sngLeft,
                                     float sngTop, int32_t img_W, int32_t img_H);
    // The same for a picture already decoded; one that is not Ok draws
    // nothing and answers its status.
    int32_t DrawImage_ToWH(const plat::gdiplus::Image& picture, float sngLeft, float sngTop, int32_t img_W,
                           int32_t img_H);
    // Draws the held image stretched into (x, y, Width, Height) of the target.
    int32_t ShowImageToHDC(plat::Canvas& hDC, int32_t x, int32_t y, int32_t Width, int32_t Height);
    // An arc of the ellipse in the rectangle, angles clockwise in degrees; the
    // pen width is in intPenUnit, the page unit is left as it is.
    int32_t DrawArc(float x, float y, float Width, float Height, float startAngle, float sweepAngle,
                    uint32_t lngLineColor, float sngLineWidth, int32_t intPenUnit);

    // The held image; null before the first CreateGraphicsWithImage.
    const QImage& image() const { return image_; }

  private:
    void InitGDIPlus();
    void ShutdownGDIPlus();

    CanvasFactory canvases_;
    uint32_t token_ = 0;
    QImage image_;
    std::unique_ptr<plat::Canvas> canvas_;
    std::optional<plat::gdiplus::Graphics> graphics_;
};
