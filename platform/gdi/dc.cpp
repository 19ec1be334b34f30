/*
 * Turns text, fill, blit and focus calls into operation records and hands each to the canvas. Both
 * text calls share one path: textOp fills in the selected font, colours, background and clip box,
 * then the caller adds the position and one line starting at its baseline. This state is read at
 * the time of each call, so a change affects only later drawing. The clip box goes into text
 * operations alone, not into fills, blits or focus frames.
 */
#include "platform/gdi/dc.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace plat::gdi {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The offset v turned counter-clockwise on screen by tenths of a degree.
QPointF turned(QPointF v, int32_t tenths) {
    // Screen y grows downwards, so the sine signs are the reverse of the usual rotation: at 900
    // tenths (0, 10) becomes (10, 0), which puts the baseline start to the right of the cell's
    // corner.
    const double a = tenths / 10.0 * kPi / 180.0;
    return {v.x() * std::cos(a) + v.y() * std::sin(a), -v.x() * std::sin(a) + v.y() * std::cos(a)};
}

}  // namespace

Dc::Dc(Canvas& canvas) : canvas_(&canvas) {}

void Dc::selectFont(const LogFont& logFont) {
    if (logFont == font_.logFont()) return;
    auto kept = std::find_if(earlier_.begin(), earlier_.end(),
                             [&](const std::optional<Font>& f) { return f && f->logFont() == logFont; });
    // The font is moved out before the shift below overwrites its slot. With A current and B, C
    // earlier, selecting C leaves C current and A, B earlier.
    Font chosen = kept != earlier_.end() ? std::move(**kept) : Font(logFont);
    // The current font goes first among the earlier ones; the oldest, or the
    // one taken up, makes room.
    if (kept == earlier_.end()) kept = earlier_.end() - 1;
    std::move_backward(earlier_.begin(), kept, kept + 1);
    earlier_.front() = std::move(font_);
    font_ = std::move(chosen);
}

Colorref Dc::setTextColor(Colorref colour) { return std::exchange(textColor_, colour); }

Colorref Dc::setBkColor(Colorref colour) { return std::exchange(bkColor_, colour); }

int32_t Dc::setBkMode(int32_t mode) {
    // 0 is neither mode, so a caller can tell a refusal from a previous mode.
    if (mode != Transparent && mode != Opaque) return 0;
    return std::exchange(bkMode_, mode);
}

TextOp Dc::textOp(TextSource source, std::u16string_view text, std::optional<int32_t> width) const {
    TextOp op;
    op.source = source;
    op.callerText = QString::fromUtf16(text.data(), qsizetype(text.size()));
    op.glyphCodes = font_.isGlyphFont();
    op.font = font_.spec();
    op.cell = QSizeF(width ? *width : textExtent(text).cx, font_.metrics().tmHeight);
    op.ascent = font_.metrics().tmAscent;
    op.colour = toQColor(textColor_);
    if (bkMode_ == Opaque) op.background = toQColor(bkColor_);
    if (clipBox_) op.clip = QRectF(clipBox_->toQRect());
    return op;
}

void Dc::textOut(int32_t x, int32_t y, std::u16string_view text) {
    TextOp op = textOp(TextSource::TextOut, text);
    op.point = QPointF(x, y);
    op.lines.push_back(
        {font_.drawnText(text), op.point + turned({0, op.ascent}, font_.logFont().lfEscapement)});
    canvas_->draw(op);
}

int32_t Dc::drawText(std::u16string_view text, const Rect& box, uint32_t format) {
    // Only centring, right alignment and an opaque background need the text's
    // own width; left-aligned words on a transparent background are not
    // measured again.
    const bool placedByWidth = (format & (DtCenter | DtRight)) || bkMode_ == Opaque;
    TextOp op = textOp(TextSource::DrawText, text, placedByWidth ? std::nullopt : std::optional(box.width()));
    op.box = box.toQRect();
    op.format = format;
    const int32_t width = int32_t(op.cell.width());
    const int32_t height = font_.metrics().tmHeight;
    int32_t left = box.left;
    if (format & DtCenter) {
        // In a box 100 wide, text 30 wide starts 35 in, and text 130 wide starts 15 before the
        // box. Centring wins if right alignment is set too.
        left = box.left + (box.width() - width) / 2;
    } else if (format & DtRight) {
        left = box.right - width;
    }
    int32_t top = box.top;
    if (format & DtSingleLine) {
        if (format & DtBottom) {
            top = box.bottom - height;
        } else if (format & DtVCenter) {
            top = box.top + (box.height() - height) / 2;
        }
    }
    op.point = QPointF(left, top);
    op.lines.push_back(
        {font_.drawnText(text), op.point + turned({0, op.ascent}, font_.logFont().lfEscapement)});
    // DtNoClip lifts only the limit to this box; the context's own clip box still holds.
    if (!(format & DtNoClip)) op.clip = op.clip ? op.clip->intersected(QRectF(op.box)) : QRectF(op.box);
    canvas_->draw(op);
    return height;
}

void Dc::fillRect(const Rect& rect, Colorref colour) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    ShapeOp op;
    op.kind = ShapeKind::Rectangle;
    op.rect = QRectF(rect.toQRect());
    op.brush = BrushSpec{BrushSpec::Kind::Solid, toQColor(colour), {}, 0};
    canvas_->draw(op);
}

bool Dc::bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Dc& source, int32_t sx, int32_t sy,
                RasterOp rop) {
    // A zero size still goes to the canvas and counts as success.
    if (w < 0 || h < 0) return false;
    canvas_->draw(BlitOp{QRect(x, y, w, h), QPoint(sx, sy), &source.canvas(), rop});
    return true;
}

void Dc::drawFocusRect(const Rect& rect) { canvas_->draw(FocusRectOp{rect.toQRect()}); }

}  // namespace plat::gdi
