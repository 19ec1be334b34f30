// Notation glyph codes. Text drawn or measured with a symbol-charset font, or
// with the notation font, is a string of glyph codes, one per UTF-16 unit: a code
// c (signed 16-bit, taken as unsigned u) is the code point U+F000 + u when u is
// below 0x100 and U+u otherwise (65 -> U+F041, 0xF088 -> U+F088).
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace plat {

// The character set number of symbol fonts.
inline constexpr int kSymbolCharset = 2;

// True for the notation font's face, ignoring letter case.
bool isNotationFace(std::u16string_view face);

// True when text in this font is glyph codes: a symbol charset or the notation face.
bool isGlyphFont(std::u16string_view face, int charset);

// The text that names these glyph codes, one UTF-16 unit per code.
std::u16string glyphCodeText(std::span<const int16_t> codes);

// The code points drawn for a text of glyph codes.
QString glyphCodePoints(std::u16string_view codes);

// The characters drawn for a text: its glyph codes' code points, or the text itself.
QString drawnText(std::u16string_view text, bool glyphCodes);

}  // namespace plat
