/*
 * Checks a font request once, at construction, and builds the Qt font later, when specAt is asked
 * for a resolution. A failed check only sets the status.
 */
#include "platform/gdiplus/font.h"

#include <algorithm>

#include "platform/fonts/fonts.h"
#include "platform/fonts/glyphs.h"
#include "platform/gdi/font.h"
#include "platform/gdiplus/units.h"
#include "platform/numeric/numeric.h"

namespace plat::gdiplus {

Font::Font(std::u16string_view family, float emSize, int32_t style, Unit unit)
    : family_(family), emSize_(emSize), style_(style), unit_(unit), glyphFont_(isNotationFace(family)) {
    // A missing family is reported ahead of a bad size or unit. The negated comparison also
    // catches a NaN size.
    if (!isFontInstalled(family)) {
        status_ = FontFamilyNotFound;
    } else if (!(emSize > 0) || unit == UnitDisplay || pixelsPerUnit(unit, 96) == 0) {
        status_ = InvalidParameter;
    }
}

Font Font::fromLogFont(const gdi::LogFont& logFont) {
    int32_t style = logFont.lfWeight >= 700 ? FontStyleBold : FontStyleRegular;
    if (logFont.lfItalic) style |= FontStyleItalic;
    if (logFont.lfUnderline) style |= FontStyleUnderline;
    if (logFont.lfStrikeOut) style |= FontStyleStrikeout;
    // A temporary device-context font works out the em, so positive cell heights and the default
    // height of 0 resolve as they do there.
    return Font(logFont.lfFaceName, float(gdi::Font(logFont).spec().emPixels), style, UnitPixel);
}

// Only one resolution is kept: a call with another dpi rewrites the spec that earlier returned
// references point to.
const FontSpec& Font::specAt(int dpi) const {
    if (dpi == specDpi_) return spec_;
    FontSpec& spec = spec_;
    spec.face = QString::fromStdU16String(family_);
    spec.emPixels = emPixels(emSize_ * pixelsPerUnit(unit_, dpi));
    spec.height = -spec.emPixels;
    spec.weight = (style_ & FontStyleBold) ? 700 : 400;
    spec.italic = style_ & FontStyleItalic;
    spec.underline = style_ & FontStyleUnderline;
    spec.strikeOut = style_ & FontStyleStrikeout;
    spec.qfont = qtFont(family_, spec.emPixels, spec.weight, spec.italic, spec.underline, spec.strikeOut);
    specDpi_ = dpi;
    return spec;
}

QString Font::drawnText(std::u16string_view text) const { return plat::drawnText(text, glyphFont_); }

}  // namespace plat::gdiplus
