// Values of the device-context interface: colours, rectangles, logical fonts,
// text metrics and the flag constants callers pass.
#pragma once

#include <QColor>
#include <QRect>
#include <cstdint>
#include <string>

namespace plat::gdi {

// A colour as 0x00BBGGRR.
using Colorref = uint32_t;

constexpr Colorref rgb(uint8_t r, uint8_t g, uint8_t b) {
    return Colorref{r} | (Colorref{g} << 8) | (Colorref{b} << 16);
}
// The opaque Qt colour of a 0x00BBGGRR value (the top byte is ignored).
QColor toQColor(Colorref colour);

// A rectangle by its edges; right and bottom lie just outside it.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A logical font as callers describe it.
struct LogFont {
    int32_t lfHeight = 0;      // < 0: character (em) height in pixels; > 0: cell height; 0: default
    int32_t lfWidth = 0;       // 0: natural; else the average character width, stretching the font
    int32_t lfEscapement = 0;  // tenths of a degree, counter-clockwise
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;  // 0 default (400), 700 bold
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 1;  // 2: symbol, the text is glyph codes
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    std::u16string lfFaceName;
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// Metrics of the selected font, in whole device pixels.
struct TextMetrics {
    int32_t tmHeight = 0;  // ascent + descent: the text cell
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;  // cell height minus em height
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
};

// Background modes of text output.
enum BkMode : int32_t { Transparent = 1, Opaque = 2 };

// Flags of drawText.
enum DrawTextFormat : uint32_t {
    DtTop = 0x0,
    DtLeft = 0x0,
    DtCenter = 0x1,
    DtRight = 0x2,
    DtVCenter = 0x4,  // with DtSingleLine
    DtBottom = 0x8,   // with DtSingleLine
    DtSingleLine = 0x20,
    DtNoClip = 0x100,
};

}  // namespace plat::gdi
