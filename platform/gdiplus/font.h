// A font of a family at an em size: the family must be installed ("宋体" counts
// through its substitute). Text in the notation face is glyph codes.
#pragma once

#include <string>
#include <string_view>

#include "platform/canvas/canvas.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdiplus/gdiplus_types.h"

namespace plat::gdiplus {

class Font {
  public:
    // FontFamilyNotFound for a family that is not installed; InvalidParameter for an
    // em size that is not positive or a unit other than pixel, point, inch,
    // document or millimetre.
    Font(std::u16string_view family, float emSize, int32_t style = FontStyleRegular, Unit unit = UnitPixel);
    // The font a logical font record makes on a device context: its face at the em
    // of its height (character or cell height) in pixels, bold from weight 700,
    // with its italic, underline and strike-out.
    static Font fromLogFont(const gdi::LogFont& logFont);

    Status status() const { return status_; }
    const std::u16string& family() const { return family_; }
    float emSize() const { return emSize_; }
    int32_t style() const { return style_; }
    Unit unit() const { return unit_; }
    bool isGlyphFont() const { return glyphFont_; }

    // The font on a target of this resolution (the em converted to its pixels).
    const FontSpec& specAt(int dpi) const;
    // The characters drawn for the text: code points of glyph codes, or the text itself.
    QString drawnText(std::u16string_view text) const;

  private:
    std::u16string family_;
    float emSize_ = 0;
    int32_t style_ = FontStyleRegular;
    Unit unit_ = UnitPixel;
    bool glyphFont_ = false;
    Status status_ = Ok;
    // The last resolution asked for and its font: a font is mostly used on one target.
    mutable int specDpi_ = 0;
    mutable FontSpec spec_;
};

}  // namespace plat::gdiplus
