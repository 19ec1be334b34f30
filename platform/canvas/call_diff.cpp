/*
 * Compares recorded canvas calls and works out which pixels of a target each one can mark. A
 * comparison first matches the kind of call, then goes field by field through the same overloads,
 * down to the bits of each floating-point number. The ink side takes a call's bounds in its own
 * coordinates, widens them for pens or made-up faces, maps them through the call's transform and
 * cuts them to the target. Bounds err on the large side, and text boxes are remembered in the
 * meter between calls because measuring them needs font metrics.
 */
#include "platform/canvas/call_diff.h"

#include <QFontMetricsF>
#include <QHash>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace plat {
namespace {

// Compares bits, not values: a NaN equals itself when its bits match, and 0.0 differs from -0.0.
// With == a call holding a NaN would differ from its own copy.
bool same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
bool same(const QPointF& a, const QPointF& b) { return same(a.x(), b.x()) && same(a.y(), b.y()); }
bool same(const QSizeF& a, const QSizeF& b) { return same(a.width(), b.width()) && same(a.height(), b.height()); }
bool same(const QRectF& a, const QRectF& b) { return same(a.topLeft(), b.topLeft()) && same(a.size(), b.size()); }
bool same(const QColor& a, const QColor& b) { return a == b; }

// Written out element by element so that the bit comparison holds here too, where QTransform's own
// == compares by value.
bool same(const QTransform& a, const QTransform& b) {
    return same(a.m11(), b.m11()) && same(a.m12(), b.m12()) && same(a.m13(), b.m13()) &&
           same(a.m21(), b.m21()) && same(a.m22(), b.m22()) && same(a.m23(), b.m23()) &&
           same(a.m31(), b.m31()) && same(a.m32(), b.m32()) && same(a.m33(), b.m33());
}

bool same(const QPolygonF& a, const QPolygonF& b) {
    // The sizes must match before the loop, which indexes both polygons by the length of the
    // first.
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

bool same(const FontSpec& a, const FontSpec& b) {
    return a.face == b.face && a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
           a.weight == b.weight && a.italic == b.italic && a.underline == b.underline &&
           a.strikeOut == b.strikeOut && a.charset == b.charset && a.emPixels == b.emPixels &&
           same(a.stretch, b.stretch) && a.qfont == b.qfont;
}

bool same(const PenSpec& a, const PenSpec& b) {
    if (!same(a.colour, b.colour) || !same(a.width, b.width) || a.dashStyle != b.dashStyle ||
        a.dashPattern.size() != b.dashPattern.size())
        return false;
    for (size_t i = 0; i < a.dashPattern.size(); ++i)
        if (!same(a.dashPattern[i], b.dashPattern[i])) return false;
    return true;
}

bool same(const BrushSpec& a, const BrushSpec& b) {
    return a.kind == b.kind && same(a.colour, b.colour) && a.wrapMode == b.wrapMode && a.texture == b.texture;
}

// Two empty optionals are the same, and an empty one differs from any value. Overloads for the
// held types have to be declared above this template: argument-dependent lookup does not see into
// the unnamed namespace, so the inner call finds only what is already declared here.
template <typename T>
bool same(const std::optional<T>& a, const std::optional<T>& b) {
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

bool same(const TextOp& a, const TextOp& b) {
    if (a.lines.size() != b.lines.size()) return false;
    for (size_t i = 0; i < a.lines.size(); ++i)
        if (a.lines[i].text != b.lines[i].text || !same(a.lines[i].baseline, b.lines[i].baseline)) return false;
    return a.source == b.source && a.callerText == b.callerText && a.glyphCodes == b.glyphCodes &&
           same(a.point, b.point) && same(a.box, b.box) && a.format == b.format && a.alignment == b.alignment &&
           a.lineAlignment == b.lineAlignment && same(a.cell, b.cell) && same(a.ascent, b.ascent) &&
           same(a.colour, b.colour) && same(a.background, b.background) && same(a.clip, b.clip) &&
           same(a.transform, b.transform) && a.antialias == b.antialias && same(a.font, b.font);
}

bool same(const ShapeOp& a, const ShapeOp& b) {
    return a.kind == b.kind && same(a.points, b.points) && same(a.rect, b.rect) &&
           same(a.startAngle, b.startAngle) && same(a.sweepAngle, b.sweepAngle) && same(a.pen, b.pen) &&
           same(a.brush, b.brush) && a.windingFill == b.windingFill && same(a.transform, b.transform) &&
           a.antialias == b.antialias;
}

bool same(const ImageOp& a, const ImageOp& b) {
    return same(a.target, b.target) && same(a.source, b.source) && same(a.transform, b.transform) &&
           a.smooth == b.smooth && a.image == b.image;
}

// A blit counts as different even from itself, so sameCall gives false for any pair of them.
bool same(const BlitOp&, const BlitOp&) { return false; }
bool same(const FocusRectOp& a, const FocusRectOp& b) { return a.rect == b.rect; }

// Beyond this a coordinate is not a place on any surface.
constexpr double FarAway = 1e8;

// Anti-aliasing and hinting reach into the pixels next to a shape's bounds.
constexpr int EdgePixels = 2;

// Turns bounds into whole pixels of the target. A span from 10.3 to 20.7 aligns outward to 10 to
// 21, then grows by the edge pixels to 8 to 23 before it is cut to the target.
QRect onTarget(const QRectF& bounds, const QRect& target) {
    if (bounds.isNull()) return {};  // draws nothing
    // Coordinates that are not finite or lie too far out cannot be converted to int reliably, so
    // the call is taken to reach the whole target.
    for (double v : {bounds.left(), bounds.top(), bounds.right(), bounds.bottom()})
        if (!std::isfinite(v) || std::abs(v) > FarAway) return target;
    return bounds.toAlignedRect().adjusted(-EdgePixels, -EdgePixels, EdgePixels, EdgePixels).intersected(target);
}

QRectF shapeBounds(const ShapeOp& op) {
    // Lines and polygons are described by their points, other kinds by their rectangle, which is
    // normalized because a negative width or height would upset the growing and mapping below.
    QRectF bounds = op.kind == ShapeKind::Line || op.kind == ShapeKind::Polygon ? op.points.boundingRect()
                                                                                : op.rect.normalized();
    if (op.pen) {
        // A mitred corner reaches out up to twice the pen's width.
        const double reach = 2 * std::max(op.pen->width, 1.0);
        // A pen of width 3 adds 6 on each side, and one thinner than 1 counts as 1. The growth
        // comes before the mapping, so the transform scales the pen's reach along with the shape.
        bounds.adjust(-reach, -reach, reach, reach);
    }
    return op.transform.mapRect(bounds);
}

}  // namespace

bool sameCall(const CanvasCall& a, const CanvasCall& b) {
    // Calls of different kinds differ. This test also lets std::get below take the same
    // alternative from b without throwing.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& op) { return same(op, std::get<std::decay_t<decltype(op)>>(b)); }, a);
}

// Tells whether a call gives the same pixels inside a clip as it does unclipped. Filled shapes
// without a pen do, as do plain upright text, blits and focus rectangles. Escapement is in tenths
// of a degree, so multiples of 3600 are full turns and count as upright; the transform may move
// and scale but not rotate or shear.
bool paintsAlikeWhenClipped(const CanvasCall& call) {
    if (const auto* shape = std::get_if<ShapeOp>(&call)) return !shape->pen;
    // A picture's edges are found another way when it is clipped.
    if (std::holds_alternative<ImageOp>(call)) return false;
    // Underline and strike-out are stroked lines, a text background is filled
    // as a thick line is, and turned text is filled as a path.
    if (const auto* text = std::get_if<TextOp>(&call))
        return !text->font.qfont.underline() && !text->font.qfont.strikeOut() && !text->background &&
               text->font.escapement % 3600 == 0 && text->transform.type() <= QTransform::TxScale;
    return true;
}

size_t InkMeter::GlyphKeyHash::operator()(const GlyphKey& key) const {
    return qHash(key.text, qHash(key.font));
}

// The box is relative to a baseline starting at the origin, so one entry serves the same text and
// font wherever it is drawn. A full cache is emptied whole instead of dropping single entries; the
// box is returned by value, so callers are not affected.
QRectF InkMeter::glyphBox(const QFont& font, const QString& text) {
    // A cap on the remembered boxes, far above what two pages use.
    constexpr size_t MaxBoxes = 8192;
    GlyphKey key{font, text};
    if (const auto found = glyphBoxes_.find(key); found != glyphBoxes_.end()) return found->second;
    if (glyphBoxes_.size() >= MaxBoxes) glyphBoxes_.clear();
    const QFontMetricsF metrics(font);
    // The glyphs, and the line from the baseline's start to the advance that
    // underline and strike-out follow.
    const QRectF box = metrics.boundingRect(text) |
                       QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(text),
                              metrics.ascent() + metrics.descent());
    glyphBoxes_.emplace(std::move(key), box);
    return box;
}

QRectF InkMeter::ofText(const TextOp& op) {
    const double stretch = op.font.stretch > 0 ? op.font.stretch : 1.0;
    // Made-up bold and slanted faces stroke and shear the outlines beyond their boxes.
    const double em = std::max({op.font.emPixels, op.font.qfont.pixelSize(), 1});
    // A quarter of the em is added on every side, so 40 pixels give 10. The em is at least 1,
    // which keeps some margin when neither size is set.
    const double reach = em / 4;
    QRectF bounds;
    for (const TextLine& line : op.lines) {
        // The cell width is divided by the stretch because the scale below multiplies it again: a
        // cell of 100 at stretch 2 enters as 50 and comes out as 100.
        QRectF box = glyphBox(op.font.qfont, line.text) |
                     QRectF(0, -op.ascent, op.cell.width() / stretch, op.cell.height());
        box.adjust(-reach, -reach, reach, reach);
        // Placed as the canvas draws it: at the baseline, turned, then stretched.
        QTransform placed = op.transform;
        // Qt applies the last step added first: a point is stretched, then turned about the
        // baseline's start, then moved into place. Another order would stretch the turned text or
        // swing the baseline around the origin. The angle is negated because Qt turns clockwise on
        // a downward y axis, so an escapement of 450 becomes -45 degrees.
        placed.translate(line.baseline.x(), line.baseline.y());
        placed.rotate(-op.font.escapement / 10.0);
        placed.scale(stretch, 1.0);
        bounds |= placed.mapRect(box);
    }
    // The clip is mapped by the call's transform alone, since it does not turn or stretch with the
    // lines. If it misses the text, the bounds become null and the call marks nothing.
    if (op.clip) bounds &= op.transform.mapRect(*op.clip);
    return bounds;
}

// Blit and focus rectangles are used as they stand, while the other kinds are mapped through their
// transforms first. A new kind of call needs an overload here, or std::visit will not compile.
QRect InkMeter::operator()(const CanvasCall& call, const QRect& target) {
    struct Bounds {
        InkMeter& meter;
        QRectF operator()(const TextOp& op) const { return meter.ofText(op); }
        QRectF operator()(const ShapeOp& op) const { return shapeBounds(op); }
        QRectF operator()(const ImageOp& op) const { return op.transform.mapRect(op.target); }
        QRectF operator()(const BlitOp& op) const { return QRectF(op.target); }
        QRectF operator()(const FocusRectOp& op) const { return QRectF(op.rect); }
    };
    return onTarget(std::visit(Bounds{*this}, call), target);
}

}  // namespace plat
