// A graphics object: anti-aliased shapes, fills, strings and images on a canvas,
// in the units of its page unit and through its world transform. Angles are
// degrees clockwise from the positive x axis. A call with a pen, brush, font or
// image that failed to be made draws nothing and returns that failure.
#pragma once

#include <QTransform>
#include <span>
#include <string_view>

#include "platform/canvas/canvas.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/font.h"
#include "platform/gdiplus/gdiplus_types.h"
#include "platform/gdiplus/image.h"

namespace plat::gdiplus {

class Graphics {
  public:
    // Draws on the canvas, which must outlive the graphics object. It starts in
    // pixel units without smoothing, as a new graphics object does.
    explicit Graphics(Canvas& canvas);

    Canvas& canvas() const { return *canvas_; }

    // The unit stays set for every later call; UnitWorld is refused.
    Status setPageUnit(Unit unit);
    Unit pageUnit() const { return pageUnit_; }
    Status setSmoothingMode(SmoothingMode mode);
    SmoothingMode smoothingMode() const { return smoothing_; }
    Status setTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint textRenderingHint() const { return textHint_; }

    Status scaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status translateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status rotateTransform(float degrees, MatrixOrder order = MatrixOrderPrepend);
    Status resetTransform();
    const QTransform& worldTransform() const { return world_; }

    Status drawLine(const Pen& pen, PointF from, PointF to);
    Status drawRectangle(const Pen& pen, RectF rect);
    Status drawEllipse(const Pen& pen, RectF bounds);
    Status drawArc(const Pen& pen, RectF bounds, float startAngle, float sweepAngle);
    Status drawPie(const Pen& pen, RectF bounds, float startAngle, float sweepAngle);
    Status drawPolygon(const Pen& pen, std::span<const PointF> points);

    Status fillRectangle(const Brush& brush, RectF rect);
    Status fillEllipse(const Brush& brush, RectF bounds);
    Status fillPie(const Brush& brush, RectF bounds, float startAngle, float sweepAngle);
    Status fillPolygon(const Brush& brush, std::span<const PointF> points, FillMode mode = FillModeAlternate);
    // Fills the whole target, ignoring the transform.
    Status clear(Argb colour);

    // Draws the text in the layout rectangle (a zero width or height leaves that
    // direction unbounded), aligned by the format and clipped to the rectangle
    // unless the format says no-clip or the rectangle is unbounded.
    Status drawString(std::u16string_view text, const Font& font, RectF layout, const StringFormat& format,
                      const Brush& brush);
    // The box the text takes when drawn so. As drawn, each line carries a sixth
    // of an em of padding at both ends, and trailing blanks count only with
    // MeasureTrailingSpaces.
    Status measureString(std::u16string_view text, const Font& font, RectF layout, const StringFormat& format,
                         RectF* bounds) const;

    Status drawImage(const Image& image, RectF target);
    Status drawImage(const Image& image, RectF target, RectF source);

  private:
    QTransform deviceTransform() const;
    double penWidth(const Pen& pen) const;
    Status stroke(ShapeOp op, const Pen& pen);
    Status fill(ShapeOp op, const Brush& brush);
    Status paint(ShapeOp op);

    Canvas* canvas_;
    Unit pageUnit_ = UnitPixel;
    SmoothingMode smoothing_ = SmoothingModeDefault;
    TextRenderingHint textHint_ = TextRenderingHintSystemDefault;
    QTransform world_;
};

}  // namespace plat::gdiplus
