// A device context: text, fills, blits and focus frames on a canvas, with a
// selected font, a text colour and a background mode.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/canvas/canvas.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_types.h"

namespace plat::gdi {

class Dc {
  public:
    // Draws on the canvas, which must outlive the context.
    explicit Dc(Canvas& canvas);

    Canvas& canvas() const { return *canvas_; }

    // Makes the font from the record and draws and measures with it from now on;
    // a font selected a short while before is taken up again as it was made.
    void selectFont(const LogFont& logFont);
    const Font& font() const { return font_; }

    // Each setter returns the previous value.
    Colorref setTextColor(Colorref colour);
    Colorref textColor() const { return textColor_; }
    Colorref setBkColor(Colorref colour);
    Colorref bkColor() const { return bkColor_; }
    // A mode other than Transparent or Opaque changes nothing and returns 0.
    int32_t setBkMode(int32_t mode);
    int32_t bkMode() const { return bkMode_; }

    // Draws one line of text with the top-left of its cell at (x, y), turned by
    // the font's escapement about that point.
    void textOut(int32_t x, int32_t y, std::u16string_view text);
    // Draws one line of text placed in the box by the DrawTextFormat flags (vertical
    // placement only with DtSingleLine), clipped to the box unless DtNoClip.
    // Returns the height of the text.
    int32_t drawText(std::u16string_view text, const Rect& box, uint32_t format);

    Size textExtent(std::u16string_view text) const { return font_.textExtent(text); }
    const TextMetrics& textMetrics() const { return font_.metrics(); }

    // Fills the rectangle with a solid colour; an empty rectangle fills nothing.
    void fillRect(const Rect& rect, Colorref colour);
    // Combines the source's w x h pixels at (sx, sy) with this context's at (x, y).
    // Only image sources give pixels; false for a negative size.
    bool bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Dc& source, int32_t sx, int32_t sy,
                RasterOp rop);
    // The dotted frame of a focused item, drawn by inverting pixels.
    void drawFocusRect(const Rect& rect);
    // Text drawn from now on shows only within the box, as within a clipping
    // region; none, on the whole canvas.
    void setClipBox(std::optional<Rect> box) { clipBox_ = box; }

  private:
    // The text's cell is as wide as the text, or as the width given.
    TextOp textOp(TextSource source, std::u16string_view text,
                  std::optional<int32_t> width = std::nullopt) const;

    Canvas* canvas_;
    Font font_;
    // The fonts selected before the current one, the latest first.
    std::array<std::optional<Font>, 15> earlier_;
    Colorref textColor_ = 0;
    Colorref bkColor_ = 0xFFFFFF;
    int32_t bkMode_ = Opaque;
    std::optional<Rect> clipBox_;
};

}  // namespace plat::gdi
