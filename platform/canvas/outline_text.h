// Large notation glyphs filled as outlines from a face of the canvas's own.
#pragma once

#include <QPainter>
#include <QString>

namespace plat {

// Fills the text, with its baseline at the painter's origin, as the outline of
// the notation font's glyphs when it is in that font and so large on an image
// that it would be filled as an outline anyway. Qt loads those outlines from
// the face its glyph cache shares, which keeps the sub-pixel offset of the last
// glyph drawn from it; the same text would then fall a fraction of a pixel apart
// from one drawing to the next. False, and nothing drawn, for any other text.
bool fillNotationOutline(QPainter& painter, const QString& text);

}  // namespace plat
