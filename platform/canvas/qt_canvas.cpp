#include "platform/canvas/qt_canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/canvas/outline_text.h"
#include "platform/memory/large_buffer.h"

namespace plat {
namespace {

// The painter of one call: a fresh one on an image, or the owner's, saved and
// restored; limited to the canvas's clip in device pixels.
class Painting {
  public:
    Painting(QImage* image, QPainter* shared, const std::optional<QRect>& clip) : shared_(shared) {
        if (shared_) {
            shared_->save();
        } else {
            own_.emplace(image);
        }
        if (clip) {
            QPainter& painter = **this;
            painter.resetTransform();
            painter.setClipRect(*clip, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        }
    }
    ~Painting() {
        if (shared_) shared_->restore();
    }
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;

    QPainter& operator*() { return shared_ ? *shared_ : *own_; }
    QPainter* operator->() { return &**this; }

  private:
    QPainter* shared_;
    std::optional<QPainter> own_;
};

constexpr double kPi = 3.14159265358979323846;

// A clockwise angle measured to the point on the ellipse, as Qt's counter-clockwise
// angle of the ellipse's parameter.
double qtEllipseAngle(const QRectF& bounds, double clockwiseDegrees) {
    const double a = clockwiseDegrees * kPi / 180.0;
    const double rx = bounds.width() / 2, ry = bounds.height() / 2;
    if (rx <= 0 || ry <= 0) return -clockwiseDegrees;
    return std::atan2(-std::sin(a) / ry, std::cos(a) / rx) * 180.0 / kPi;
}

// Qt's start and sweep for an arc given clockwise; a sweep of a full turn or more is one turn.
std::pair<double, double> qtArc(const QRectF& bounds, double start, double sweep) {
    const double qtStart = qtEllipseAngle(bounds, start);
    if (std::abs(sweep) >= 360) return {qtStart, sweep > 0 ? -360.0 : 360.0};
    double qtSweep = qtEllipseAngle(bounds, start + sweep) - qtStart;
    if (sweep > 0) {
        while (qtSweep > 0) qtSweep -= 360;
        while (qtSweep <= -360) qtSweep += 360;
    } else if (sweep < 0) {
        while (qtSweep < 0) qtSweep += 360;
        while (qtSweep >= 360) qtSweep -= 360;
    } else {
        qtSweep = 0;
    }
    return {qtStart, qtSweep};
}

QPainterPath shapePath(const ShapeOp& op) {
    QPainterPath path;
    switch (op.kind) {
        case ShapeKind::Line:
            if (op.points.size() == 2) {
                path.moveTo(op.points[0]);
                path.lineTo(op.points[1]);
            }
            break;
        case ShapeKind::Rectangle:
            path.addRect(op.rect);
            break;
        case ShapeKind::Ellipse:
            path.addEllipse(op.rect);
            break;
        case ShapeKind::Arc: {
            const auto [start, sweep] = qtArc(op.rect, op.startAngle, op.sweepAngle);
            path.arcMoveTo(op.rect, start);
            path.arcTo(op.rect, start, sweep);
            break;
        }
        case ShapeKind::Pie: {
            const auto [start, sweep] = qtArc(op.rect, op.startAngle, op.sweepAngle);
            path.moveTo(op.rect.center());
            path.arcTo(op.rect, start, sweep);
            path.closeSubpath();
            break;
        }
        case ShapeKind::Polygon:
            path.addPolygon(op.points);
            path.closeSubpath();
            break;
    }
    path.setFillRule(op.windingFill ? Qt::WindingFill : Qt::OddEvenFill);
    return path;
}

// Dash and gap lengths in pen widths of the dash styles 1 to 4.
const std::array<QList<qreal>, 5> kDashPatterns{{{}, {3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}}};

QPen qtPen(const PenSpec& spec) {
    QPen pen(spec.colour, spec.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    QList<qreal> pattern;
    if (spec.dashStyle > 0 && spec.dashStyle < int(kDashPatterns.size()))
        pattern = kDashPatterns[spec.dashStyle];
    if (spec.dashStyle == 5) pattern = QList<qreal>(spec.dashPattern.begin(), spec.dashPattern.end());
    if (pattern.size() >= 2) pen.setDashPattern(pattern);
    return pen;
}

// The tile of a texture: the image, mirrored beside and below it for the flip modes.
QImage textureTile(const BrushSpec& spec) {
    const bool flipX = spec.wrapMode == 1 || spec.wrapMode == 3;
    const bool flipY = spec.wrapMode == 2 || spec.wrapMode == 3;
    if (!flipX && !flipY) return spec.texture;
    const QImage& image = spec.texture;
    QImage tile(image.width() * (flipX ? 2 : 1), image.height() * (flipY ? 2 : 1),
                QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tile);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
    if (flipX) painter.drawImage(image.width(), 0, image.mirrored(true, false));
    if (flipY) painter.drawImage(0, image.height(), image.mirrored(false, true));
    if (flipX && flipY) painter.drawImage(image.width(), image.height(), image.mirrored(true, true));
    return tile;
}

void fillPath(QPainter& painter, const QPainterPath& path, const BrushSpec& spec) {
    if (spec.kind == BrushSpec::Kind::Solid) {
        painter.fillPath(path, spec.colour);
    } else if (spec.wrapMode == 4) {  // clamp: the image once, at the origin
        painter.save();
        painter.setClipPath(path, Qt::IntersectClip);
        painter.drawImage(QPointF(0, 0), spec.texture);
        painter.restore();
    } else {
        painter.fillPath(path, QBrush(textureTile(spec)));
    }
}

// Blits the painter does itself, on targets whose pixels are not at hand.
constexpr std::pair<RasterOp, QPainter::CompositionMode> kRopModes[]{
    {RasterOp::SrcCopy, QPainter::CompositionMode_Source},
    {RasterOp::SrcAnd, QPainter::RasterOp_SourceAndDestination},
    {RasterOp::SrcInvert, QPainter::RasterOp_SourceXorDestination},
    {RasterOp::SrcPaint, QPainter::RasterOp_SourceOrDestination},
};

bool isRgb32Family(const QImage& image) {
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

// One raster operation over a run of pixels, in a loop of its own so that it
// runs wide. The operations work on the colour bits; the destination keeps its
// alpha. A missing source reads as zero.
void combineRun(uint32_t* dst, const uint32_t* src, int n, RasterOp rop) {
    constexpr uint32_t alpha = 0xFF000000u;
    constexpr uint32_t colour = 0x00FFFFFFu;
    switch (rop) {
        case RasterOp::SrcAnd:
            if (!src) {
                for (int i = 0; i < n; ++i) dst[i] &= alpha;
                return;
            }
            for (int i = 0; i < n; ++i) dst[i] &= src[i] | alpha;
            return;
        case RasterOp::SrcInvert:
            if (src)
                for (int i = 0; i < n; ++i) dst[i] ^= src[i] & colour;
            return;
        case RasterOp::SrcPaint:
            if (src)
                for (int i = 0; i < n; ++i) dst[i] |= src[i] & colour;
            return;
        case RasterOp::SrcCopy:
            for (int i = 0; i < n; ++i) dst[i] = (dst[i] & alpha) | (src ? src[i] & colour : 0);
            return;
    }
}

// The source is read in place: pixels beyond its edges count as zero, as a
// copy of that part would give.
void combinePixels(QImage& target, const QRect& targetRect, const QImage& source, QPoint sourceTopLeft,
                   RasterOp rop) {
    const QRect area = targetRect.intersected(target.rect());
    if (area.isEmpty()) return;
    const QPoint offset = sourceTopLeft - targetRect.topLeft();
    // The columns of the area that have source pixels.
    const int from = std::clamp(-offset.x(), area.left(), area.right() + 1);
    const int to = std::clamp(source.width() - offset.x(), from, area.right() + 1);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* dst = reinterpret_cast<uint32_t*>(target.scanLine(y));
        const int sy = y + offset.y();
        const auto* row = sy >= 0 && sy < source.height()
                              ? reinterpret_cast<const uint32_t*>(source.constScanLine(sy))
                              : nullptr;
        combineRun(dst + area.left(), nullptr, from - area.left(), rop);
        combineRun(dst + from, row ? row + (from + offset.x()) : nullptr, to - from, rop);
        combineRun(dst + to, nullptr, area.right() + 1 - to, rop);
    }
}

// A copy between two images of one 32-bit format, row by row; the source part
// lies within the source.
void copyRows(QImage& target, const QRect& targetRect, const QImage& source, QPoint sourceTopLeft) {
    const QRect area = targetRect.intersected(target.rect());
    if (area.isEmpty()) return;
    const QPoint from = sourceTopLeft + (area.topLeft() - targetRect.topLeft());
    const size_t bytes = static_cast<size_t>(area.width()) * sizeof(uint32_t);
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(reinterpret_cast<uint32_t*>(target.scanLine(area.top() + y)) + area.left(),
                    reinterpret_cast<const uint32_t*>(source.constScanLine(from.y() + y)) + from.x(), bytes);
}

// Inverts every other pixel of the frame within the bounds, by the parity of its
// position so that the pattern is the same however the frame is drawn.
void invertDottedFrame(QImage& image, const QRect& rect, const QRect& bounds) {
    auto invert = [&](int x, int y) {
        if (!bounds.contains(x, y) || (x + y) % 2 != 0) return;
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        line[x] ^= 0x00FFFFFFu;
    };
    if (rect.isEmpty()) return;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        invert(x, rect.top());
        if (rect.bottom() != rect.top()) invert(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        invert(rect.left(), y);
        if (rect.right() != rect.left()) invert(rect.right(), y);
    }
}

}  // namespace

QtCanvas::QtCanvas(QImage& image) : image_(&image) {}

QtCanvas::QtCanvas(QPainter& painter) : painter_(&painter) {}

QSize QtCanvas::size() const {
    if (image_) return image_->size();
    const QPaintDevice* device = painter_->device();
    return device ? QSize(device->width(), device->height()) : QSize();
}

int QtCanvas::dpi() const {
    const QPaintDevice* device = image_ ? image_ : painter_->device();
    return device ? device->logicalDpiX() : 96;
}

const QImage* QtCanvas::image() const { return image_; }

void QtCanvas::draw(const TextOp& op) {
    Painting painter(image_, painter_, clip_);
    painter->setRenderHint(QPainter::TextAntialiasing, op.antialias);
    painter->setRenderHint(QPainter::Antialiasing, op.antialias);
    painter->setTransform(op.transform);
    if (op.clip) painter->setClipRect(*op.clip, Qt::IntersectClip);
    painter->setFont(op.font.qfont);
    painter->setPen(op.colour);
    const double stretch = op.font.stretch > 0 ? op.font.stretch : 1.0;
    for (const TextLine& line : op.lines) {
        painter->save();
        painter->translate(line.baseline);
        painter->rotate(-op.font.escapement / 10.0);
        painter->scale(stretch, 1.0);
        if (op.background)
            painter->fillRect(QRectF(0, -op.ascent, op.cell.width() / stretch, op.cell.height()),
                              *op.background);
        if (!fillNotationOutline(*painter, line.text)) painter->drawText(QPointF(0, 0), line.text);
        painter->restore();
    }
}

void QtCanvas::draw(const ShapeOp& op) {
    Painting painter(image_, painter_, clip_);
    painter->setRenderHint(QPainter::Antialiasing, op.antialias);
    painter->setTransform(op.transform);
    const QPainterPath path = shapePath(op);
    const bool closed = op.kind != ShapeKind::Line && op.kind != ShapeKind::Arc;
    if (op.brush && closed) fillPath(*painter, path, *op.brush);
    if (op.pen) painter->strokePath(path, qtPen(*op.pen));
}

void QtCanvas::draw(const ImageOp& op) {
    Painting painter(image_, painter_, clip_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, op.smooth);
    painter->setTransform(op.transform);
    painter->drawImage(op.target, op.image, op.source);
}

void QtCanvas::draw(const BlitOp& whole) {
    const QImage* source = whole.source ? whole.source->image() : nullptr;
    if (!source) return;
    BlitOp op = whole;
    if (clip_) {
        op.target = whole.target.intersected(*clip_);
        if (op.target.isEmpty()) return;
        op.sourceTopLeft += op.target.topLeft() - whole.target.topLeft();
    }
    const QRect sourceRect(op.sourceTopLeft, op.target.size());
    // Another image of plain 32-bit pixels is read where it lies.
    if (image_ && source != image_ && isRgb32Family(*image_) && source->format() == QImage::Format_RGB32) {
        if (op.rop != RasterOp::SrcCopy) {
            combinePixels(*image_, op.target, *source, op.sourceTopLeft, op.rop);
            return;
        }
        if (image_->format() == QImage::Format_RGB32 && source->rect().contains(sourceRect)) {
            copyRows(*image_, op.target, *source, op.sourceTopLeft);
            return;
        }
    }
    // A copy of the source part, so that a blit within one image reads what was there.
    const QImage part = source->copy(sourceRect);
    if (op.rop != RasterOp::SrcCopy && image_ && isRgb32Family(*image_)) {
        const QImage pixels = part.convertToFormat(QImage::Format_RGB32);
        combinePixels(*image_, op.target, pixels, QPoint(0, 0), op.rop);
        return;
    }
    Painting painter(image_, painter_, clip_);
    for (const auto& [rop, mode] : kRopModes)
        if (rop == op.rop) painter->setCompositionMode(mode);
    painter->drawImage(op.target.topLeft(), part);
}

void QtCanvas::draw(const FocusRectOp& op) {
    // Only image targets are inverted; a focus frame has no place on paper.
    if (image_ && isRgb32Family(*image_))
        invertDottedFrame(*image_, op.rect, clip_ ? image_->rect().intersected(*clip_) : image_->rect());
}

namespace {

// A large block of pixels handed to an image, released with the image's last copy.
struct LargePixels {
    void* block;
    std::size_t bytes;
};

void releasePixels(void* info) {
    auto* pixels = static_cast<LargePixels*>(info);
    releaseLarge(pixels->block, pixels->bytes);
    delete pixels;
}

// Page-sized pixels come from huge-page memory: filling a fresh surface then
// takes a page fault per 2 MB rather than one per 4 KB, and a surface made
// again at the same size reuses the block just released.
QImage newPixels(QSize size, QImage::Format format) {
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || bits <= 0) return QImage(size, format);
    const qsizetype perLine = (qsizetype(size.width()) * bits + 31) / 32 * 4;
    const auto bytes = std::size_t(perLine) * std::size_t(size.height());
    if (bytes < std::size_t{2} << 20) return QImage(size, format);
    auto* pixels = new LargePixels{allocateLarge(bytes), bytes};
    return QImage(static_cast<uchar*>(pixels->block), size.width(), size.height(), perLine, format, releasePixels,
                  pixels);
}

}  // namespace

Surface::Surface(QSize size, QImage::Format format, QColor fill)
    : image_(newPixels(size, format)), canvas_(image_) {
    image_.fill(fill);
}

}  // namespace plat
