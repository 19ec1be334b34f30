/*
 * Turns drawing calls into ShapeOp, TextOp and ImageOp records and hands them to the canvas. Shape
 * calls build the geometry, then stroke() or fill() adds the pen or brush, and paint() adds the
 * transform and smoothing in force at that moment. Text and images build their own records but use
 * the same deviceTransform(). Page unit, world transform and hints are state kept between calls,
 * so a change affects only what is drawn after it. Invalid arguments are answered before anything
 * reaches the canvas.
 */
#include "platform/gdiplus/graphics.h"

#include "platform/gdiplus/string_layout.h"
#include "platform/gdiplus/units.h"

namespace plat::gdiplus {
namespace {

QRectF qrect(RectF r) { return QRectF(r.X, r.Y, r.Width, r.Height); }

QPolygonF qpolygon(std::span<const PointF> points) {
    QPolygonF polygon;
    for (const PointF& p : points) polygon << QPointF(p.X, p.Y);
    return polygon;
}

ShapeOp arcShape(ShapeKind kind, RectF bounds, float startAngle, float sweepAngle) {
    ShapeOp op;
    op.kind = kind;
    op.rect = qrect(bounds);
    op.startAngle = startAngle;
    op.sweepAngle = sweepAngle;
    return op;
}

ShapeOp rectShape(ShapeKind kind, RectF rect) {
    ShapeOp op;
    op.kind = kind;
    op.rect = qrect(rect);
    return op;
}

ShapeOp pointsShape(ShapeKind kind, std::span<const PointF> points) {
    ShapeOp op;
    op.kind = kind;
    op.points = qpolygon(points);
    return op;
}

// With a world that scales by 2 and an m that moves by 10, the point 0 lands on 20 when m is
// prepended (moved, then scaled) and on 10 when it is appended (scaled, then moved).
void combine(QTransform& world, const QTransform& m, MatrixOrder order) {
    // Qt maps row vectors, so "apply m first" multiplies on the left.
    world = order == MatrixOrderPrepend ? m * world : world * m;
}

}  // namespace

Graphics::Graphics(Canvas& canvas) : canvas_(&canvas) {}

// A factor of 0 pixels marks a unit that cannot be used here. It must not be stored, because
// penWidth() divides by the factor of the page unit. A refused unit leaves the earlier one in
// place.
Status Graphics::setPageUnit(Unit unit) {
    if (unit == UnitWorld || pixelsPerUnit(unit, canvas_->dpi()) == 0) return InvalidParameter;
    pageUnit_ = unit;
    return Ok;
}

// The range test relies on the enumerators between the two bounds being in ascending order. A
// refused mode leaves the current one unchanged.
Status Graphics::setSmoothingMode(SmoothingMode mode) {
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) return InvalidParameter;
    smoothing_ = mode;
    return Ok;
}

Status Graphics::setTextRenderingHint(TextRenderingHint hint) {
    if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit)
        return InvalidParameter;
    textHint_ = hint;
    return Ok;
}

Status Graphics::scaleTransform(float sx, float sy, MatrixOrder order) {
    combine(world_, QTransform::fromScale(sx, sy), order);
    return Ok;
}

Status Graphics::translateTransform(float dx, float dy, MatrixOrder order) {
    combine(world_, QTransform::fromTranslate(dx, dy), order);
    return Ok;
}

Status Graphics::rotateTransform(float degrees, MatrixOrder order) {
    combine(world_, QTransform().rotate(degrees), order);
    return Ok;
}

Status Graphics::resetTransform() {
    world_.reset();
    return Ok;
}

// The world transform applies first and the page scale second, so world translations are in page
// units: at 2 pixels per unit, a move by 10 shifts the drawing by 20 pixels.
QTransform Graphics::deviceTransform() const {
    const double scale = pixelsPerUnit(pageUnit_, canvas_->dpi());
    return world_ * QTransform::fromScale(scale, scale);
}

// Gives the width in page units, because the transform of the record already carries the page
// scale. A pen 3 wide in a unit of 2 pixels, on a page unit of 4 pixels, becomes 3 * 2 / 4 = 1.5.
// A width in world units needs no conversion.
double Graphics::penWidth(const Pen& pen) const {
    if (pen.unit == UnitWorld) return pen.width;
    const int dpi = canvas_->dpi();
    return pen.width * pixelsPerUnit(pen.unit, dpi) / pixelsPerUnit(pageUnit_, dpi);
}

// The pen is checked before its width is converted; a negative width is refused, while zero is
// passed on to the canvas.
Status Graphics::stroke(ShapeOp op, const Pen& pen) {
    if (pixelsPerUnit(pen.unit, canvas_->dpi()) == 0 || pen.width < 0) return InvalidParameter;
    PenSpec spec{toQColor(pen.colour), penWidth(pen), pen.dashStyle, {}};
    spec.dashPattern.assign(pen.dashPattern.begin(), pen.dashPattern.end());
    op.pen = std::move(spec);
    return paint(std::move(op));
}

// The spec of a brush is read only once its status is Ok; otherwise that status becomes the result
// of the call.
Status Graphics::fill(ShapeOp op, const Brush& brush) {
    if (brush.status() != Ok) return brush.status();
    op.brush = brush.spec();
    return paint(std::move(op));
}

// The last step of stroke() and fill(). Only these two smoothing modes turn anti-aliasing on, so
// the default mode draws without it.
Status Graphics::paint(ShapeOp op) {
    op.transform = deviceTransform();
    op.antialias = smoothing_ == SmoothingModeAntiAlias || smoothing_ == SmoothingModeHighQuality;
    canvas_->draw(op);
    return Ok;
}

Status Graphics::drawLine(const Pen& pen, PointF from, PointF to) {
    // The span refers to this local array, which is enough because pointsShape() copies the points
    // into the record.
    const PointF ends[]{from, to};
    return stroke(pointsShape(ShapeKind::Line, ends), pen);
}

Status Graphics::drawRectangle(const Pen& pen, RectF rect) {
    return stroke(rectShape(ShapeKind::Rectangle, rect), pen);
}

Status Graphics::drawEllipse(const Pen& pen, RectF bounds) {
    return stroke(rectShape(ShapeKind::Ellipse, bounds), pen);
}

Status Graphics::drawArc(const Pen& pen, RectF bounds, float startAngle, float sweepAngle) {
    return stroke(arcShape(ShapeKind::Arc, bounds, startAngle, sweepAngle), pen);
}

Status Graphics::drawPie(const Pen& pen, RectF bounds, float startAngle, float sweepAngle) {
    return stroke(arcShape(ShapeKind::Pie, bounds, startAngle, sweepAngle), pen);
}

// Two points already make an outline, whereas fillPolygon() needs three to enclose an area.
Status Graphics::drawPolygon(const Pen& pen, std::span<const PointF> points) {
    if (points.size() < 2) return InvalidParameter;
    return stroke(pointsShape(ShapeKind::Polygon, points), pen);
}

Status Graphics::fillRectangle(const Brush& brush, RectF rect) {
    return fill(rectShape(ShapeKind::Rectangle, rect), brush);
}

Status Graphics::fillEllipse(const Brush& brush, RectF bounds) {
    return fill(rectShape(ShapeKind::Ellipse, bounds), brush);
}

Status Graphics::fillPie(const Brush& brush, RectF bounds, float startAngle, float sweepAngle) {
    return fill(arcShape(ShapeKind::Pie, bounds, startAngle, sweepAngle), brush);
}

Status Graphics::fillPolygon(const Brush& brush, std::span<const PointF> points, FillMode mode) {
    if (points.size() < 3) return InvalidParameter;
    ShapeOp op = pointsShape(ShapeKind::Polygon, points);
    op.windingFill = mode == FillModeWinding;
    return fill(std::move(op), brush);
}

// Goes straight to the canvas instead of through paint(), so neither the page unit nor the world
// transform is put into the record, and the rectangle is the canvas's own size.
Status Graphics::clear(Argb colour) {
    ShapeOp op;
    op.kind = ShapeKind::Rectangle;
    op.rect = QRectF(QPointF(0, 0), canvas_->size());
    op.brush = Brush::solid(colour).spec();
    canvas_->draw(op);
    return Ok;
}

Status Graphics::drawString(std::u16string_view text, const Font& font, RectF layout,
                            const StringFormat& format, const Brush& brush) {
    if (font.status() != Ok) return font.status();
    if (brush.status() != Ok) return brush.status();
    // The font is resolved at the canvas's resolution, exactly as in measureString(), so that
    // measured and drawn text agree.
    const FontSpec& spec = font.specAt(canvas_->dpi());
    const QRectF box = qrect(layout);
    // The layout works on the text as the font draws it, while callerText below keeps the string
    // as it was passed in.
    StringLayout placed = layOutString(font.drawnText(text), spec.qfont, box, format);
    TextOp op;
    op.source = TextSource::DrawString;
    op.callerText = QString::fromUtf16(text.data(), qsizetype(text.size()));
    op.glyphCodes = font.isGlyphFont();
    op.font = spec;
    op.box = box;
    op.format = uint32_t(format.flags);
    op.alignment = format.alignment;
    op.lineAlignment = format.lineAlignment;
    op.lines = std::move(placed.lines);
    op.cell = placed.bounds.size();
    op.ascent = placed.ascent;
    op.colour = brush.spec().colour;
    // A zero width or height means unbounded, not empty; clipping to such a box would hide the
    // text.
    if (box.width() > 0 && box.height() > 0 && !(format.flags & StringFormatFlagsNoClip)) op.clip = box;
    op.transform = deviceTransform();
    // Text follows its own hint and not the smoothing mode: just the two single-bit hints turn
    // anti-aliasing off, so the system default leaves it on.
    op.antialias = textHint_ != TextRenderingHintSingleBitPerPixel &&
                   textHint_ != TextRenderingHintSingleBitPerPixelGridFit;
    canvas_->draw(op);
    return Ok;
}

Status Graphics::measureString(std::u16string_view text, const Font& font, RectF layout,
                               const StringFormat& format, RectF* bounds) const {
    if (!bounds) return InvalidParameter;
    if (font.status() != Ok) return font.status();
    const FontSpec& spec = font.specAt(canvas_->dpi());
    // Runs the same layout as drawString(), but the brush, the clip and the transform play no
    // part, so the result is in page units before the world transform.
    const QRectF box = layOutString(font.drawnText(text), spec.qfont, qrect(layout), format).bounds;
    *bounds = RectF{float(box.x()), float(box.y()), float(box.width()), float(box.height())};
    return Ok;
}

// The source rectangle is the whole image in its own pixels, so the image is stretched to fill the
// target.
Status Graphics::drawImage(const Image& image, RectF target) {
    return drawImage(image, target, RectF{0, 0, float(image.width()), float(image.height())});
}

Status Graphics::drawImage(const Image& image, RectF target, RectF source) {
    // An image can be empty while its status is Ok; the status alone would then report success for
    // a call that drew nothing.
    if (image.isNull()) return image.status() == Ok ? InvalidParameter : image.status();
    canvas_->draw(ImageOp{image.pixels(), qrect(target), qrect(source), deviceTransform(), true});
    return Ok;
}

}  // namespace plat::gdiplus
