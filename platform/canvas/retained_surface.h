// An image drawn again only where its drawing changed. Between begin() and
// finish() the calls made on it are kept, not drawn; finish() compares them
// with the calls of the drawing before and paints again only the pixels that
// the calls which differ may reach, clipped to them, so the image is always
// exactly what drawing every call in order on white would give. Calls made
// outside a drawing are painted at once, and the next drawing is then painted
// whole, as it is after the pixels were handed out to be written.
#pragma once

#include <QImage>
#include <optional>
#include <vector>

#include "platform/canvas/call_diff.h"
#include "platform/canvas/qt_canvas.h"

namespace plat {

class RetainedSurface : public Canvas {
  public:
    explicit RetainedSurface(QSize size);
    RetainedSurface(const RetainedSurface&) = delete;
    RetainedSurface& operator=(const RetainedSurface&) = delete;

    const QImage& pixels() const { return surface_.image(); }
    // The pixels to write on: what is written there is no call, so the next
    // drawing is painted whole.
    QImage& pixels() {
        drawnKnown_ = false;
        return surface_.image();
    }

    // Starts keeping the calls of the next drawing.
    void begin();
    // Paints what the drawing begun changed; answers the rectangle of device
    // pixels painted again (empty when nothing changed).
    QRect finish();
    // Drops a drawing begun and not finished: the image keeps the drawing before.
    void cancel();

    QSize size() const override { return surface_.image().size(); }
    int dpi() const override { return surface_.canvas().dpi(); }
    const QImage* image() const override { return &surface_.image(); }

    void draw(const TextOp& op) override;
    void draw(const ShapeOp& op) override;
    void draw(const ImageOp& op) override;
    void draw(const BlitOp& op) override;
    void draw(const FocusRectOp& op) override;

  private:
    // The calls of one drawing and, once measured, the pixels each may change.
    struct Drawing {
        std::vector<CanvasCall> calls;
        std::vector<std::optional<QRect>> ink;
    };

    template <typename Op>
    void take(const Op& op);
    QRect inkOf(Drawing& drawing, size_t i);
    QRect takingWholeCalls(Drawing& drawing, QRect area);
    void paintWhole(const Drawing& drawing);
    void paintWithin(Drawing& drawing, const QRect& area);

    Surface surface_;
    InkMeter meter_;
    Drawing drawn_;  // the calls the image shows
    bool drawnKnown_ = false;
    std::optional<Drawing> next_;
};

// A drawing of the surface for one scope: cancelled unless finished, so that a
// drawer that throws leaves the image as it was.
class RetainedDrawing {
  public:
    explicit RetainedDrawing(RetainedSurface& surface) : surface_(surface) { surface_.begin(); }
    ~RetainedDrawing() {
        if (!finished_) surface_.cancel();
    }
    RetainedDrawing(const RetainedDrawing&) = delete;
    RetainedDrawing& operator=(const RetainedDrawing&) = delete;

    QRect finish() {
        finished_ = true;
        return surface_.finish();
    }

  private:
    RetainedSurface& surface_;
    bool finished_ = false;
};

}  // namespace plat
