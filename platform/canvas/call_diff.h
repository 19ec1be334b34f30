// What tells two drawings apart call by call: whether two calls are the same
// to the last bit, and the device pixels a call may change.
#pragma once

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>
#include <unordered_map>

#include "platform/canvas/canvas.h"

namespace plat {

// True when the two calls carry the same values in every field, coordinates
// compared bit for bit. A blit is never the same as another: its pixels come
// from a surface that may have changed in between.
bool sameCall(const CanvasCall& a, const CanvasCall& b);

// False for a call whose pixels inside a clip can differ from those it paints
// unclipped: the dashes and thin strokes of lines (underlines too) are placed
// from where the clip cuts them, and the edges of a picture, of a text's
// background and of turned text are found from the clip's edge; such a call is
// painted again only whole.
bool paintsAlikeWhenClipped(const CanvasCall& call);

// The device pixels a call may change, within the target's rectangle: its
// glyph, shape or image bounds through its transform and clip, with room for
// anti-aliasing, hinting and the strokes a face is made bold or slanted with.
class InkMeter {
  public:
    QRect operator()(const CanvasCall& call, const QRect& target);

  private:
    struct GlyphKey {
        QFont font;
        QString text;
        bool operator==(const GlyphKey& other) const { return text == other.text && font == other.font; }
    };
    struct GlyphKeyHash {
        size_t operator()(const GlyphKey& key) const;
    };

    QRectF ofText(const TextOp& op);
    // The glyphs' box about the baseline's start, measured once for each font and text.
    QRectF glyphBox(const QFont& font, const QString& text);

    std::unordered_map<GlyphKey, QRectF, GlyphKeyHash> glyphBoxes_;
};

}  // namespace plat
