// The painting back end of the canvas: QPainter on an image, or on a painter
// kept open by its owner (a printer page).
#pragma once

#include <QImage>
#include <optional>

#include "platform/canvas/canvas.h"

class QPainter;

namespace plat {

class QtCanvas : public Canvas {
  public:
    // Draws into the image, which must outlive the canvas. Each call opens its own
    // painter, so copies of the image taken between calls stay as they were.
    explicit QtCanvas(QImage& image);
    // Draws with a painter that its owner keeps open for the canvas's lifetime.
    // Calls draw in the device's pixels: each sets its own transform and restores
    // the painter's state afterwards.
    explicit QtCanvas(QPainter& painter);

    QSize size() const override;
    int dpi() const override;
    const QImage* image() const override;

    void draw(const TextOp& op) override;
    void draw(const ShapeOp& op) override;
    void draw(const ImageOp& op) override;
    void draw(const BlitOp& op) override;
    void draw(const FocusRectOp& op) override;

    // Limits every later call to the rectangle of device pixels; none, the whole target.
    void setClip(std::optional<QRect> clip) { clip_ = clip; }

  private:
    QImage* image_ = nullptr;
    QPainter* painter_ = nullptr;
    std::optional<QRect> clip_;
};

// An image with its canvas: the bitmap of a memory device context.
class Surface {
  public:
    explicit Surface(QSize size, QImage::Format format = QImage::Format_RGB32, QColor fill = Qt::white);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    QtCanvas& canvas() { return canvas_; }
    const QtCanvas& canvas() const { return canvas_; }

  private:
    QImage image_;
    QtCanvas canvas_;
};

}  // namespace plat
