#include "platform/canvas/retained_surface.h"

#include <QPainter>
#include <utility>

namespace plat {
namespace {

// Limits the canvas to an area for one scope.
class ClipScope {
  public:
    ClipScope(QtCanvas& canvas, const QRect& area) : canvas_(canvas) { canvas_.setClip(area); }
    ~ClipScope() { canvas_.setClip(std::nullopt); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

  private:
    QtCanvas& canvas_;
};

}  // namespace

RetainedSurface::RetainedSurface(QSize size) : surface_(size) {}

void RetainedSurface::begin() {
    next_.emplace();
    // Most drawings have as many calls as the one before.
    next_->calls.reserve(drawn_.calls.size());
}

void RetainedSurface::cancel() { next_.reset(); }

template <typename Op>
void RetainedSurface::take(const Op& op) {
    if (next_) {
        next_->calls.emplace_back(op);
        return;
    }
    surface_.canvas().draw(op);
    drawnKnown_ = false;
}

void RetainedSurface::draw(const TextOp& op) { take(op); }
void RetainedSurface::draw(const ShapeOp& op) { take(op); }
void RetainedSurface::draw(const ImageOp& op) { take(op); }
void RetainedSurface::draw(const BlitOp& op) { take(op); }
void RetainedSurface::draw(const FocusRectOp& op) { take(op); }

QRect RetainedSurface::inkOf(Drawing& drawing, size_t i) {
    std::optional<QRect>& ink = drawing.ink[i];
    if (!ink) ink = meter_(drawing.calls[i], surface_.image().rect());
    return *ink;
}

QRect RetainedSurface::finish() {
    if (!next_) return {};
    Drawing next = std::move(*next_);
    next_.reset();
    next.ink.assign(next.calls.size(), std::nullopt);
    const QRect whole = surface_.image().rect();
    if (!drawnKnown_) {
        paintWhole(next);
        drawn_ = std::move(next);
        drawnKnown_ = true;
        return whole;
    }
    // The calls both drawings begin and end with draw the same pixels in the
    // same order; only those in between can change any.
    const size_t before = drawn_.calls.size();
    const size_t now = next.calls.size();
    size_t head = 0;
    while (head < before && head < now && sameCall(drawn_.calls[head], next.calls[head])) ++head;
    size_t tail = 0;
    while (tail < before - head && tail < now - head &&
           sameCall(drawn_.calls[before - 1 - tail], next.calls[now - 1 - tail]))
        ++tail;
    for (size_t i = 0; i < head; ++i) next.ink[i] = drawn_.ink[i];
    for (size_t k = 0; k < tail; ++k) next.ink[now - 1 - k] = drawn_.ink[before - 1 - k];
    QRect changed;
    for (size_t i = head; i < before - tail; ++i) changed |= inkOf(drawn_, i);
    for (size_t i = head; i < now - tail; ++i) changed |= inkOf(next, i);
    if (!changed.isEmpty()) {
        changed = takingWholeCalls(next, changed);
        // Over half the image, painting it all costs less than finding what reaches the area.
        const qint64 area = qint64(changed.width()) * changed.height();
        if (2 * area > qint64(whole.width()) * whole.height()) {
            paintWhole(next);
            changed = whole;
        } else {
            paintWithin(next, changed);
        }
    }
    drawn_ = std::move(next);
    return changed;
}

// The area grown until every call that may not be cut by it lies wholly inside
// or wholly outside.
QRect RetainedSurface::takingWholeCalls(Drawing& drawing, QRect area) {
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i = 0; i < drawing.calls.size(); ++i) {
            if (paintsAlikeWhenClipped(drawing.calls[i])) continue;
            const QRect ink = inkOf(drawing, i);
            if (ink.intersects(area) && !area.contains(ink)) {
                area |= ink;
                grown = true;
            }
        }
    }
    return area;
}

void RetainedSurface::paintWhole(const Drawing& drawing) {
    surface_.image().fill(Qt::white);
    for (const CanvasCall& call : drawing.calls) surface_.canvas().drawCall(call);
}

void RetainedSurface::paintWithin(Drawing& drawing, const QRect& area) {
    {
        QPainter painter(&surface_.image());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, Qt::white);
    }
    // A call that the area may not cut lies wholly inside it and is painted
    // unclipped, exactly as in a whole drawing.
    QtCanvas& canvas = surface_.canvas();
    ClipScope clip(canvas, area);
    for (size_t i = 0; i < drawing.calls.size(); ++i) {
        if (!inkOf(drawing, i).intersects(area)) continue;
        const bool whole = !paintsAlikeWhenClipped(drawing.calls[i]);
        if (whole) canvas.setClip(std::nullopt);
        canvas.drawCall(drawing.calls[i]);
        if (whole) canvas.setClip(area);
    }
}

}  // namespace plat
