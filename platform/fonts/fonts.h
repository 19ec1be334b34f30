// Installed fonts: the family list with case-insensitive lookup, registration of
// the notation glyph font, and the substitute that stands in for "宋体".
#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The face name of the notation glyph font.
inline constexpr std::u16string_view kNotationFace = u"sorvanum";
// The Chinese serif face documents name; an installed CJK serif font draws it.
inline constexpr std::u16string_view kSongTiFace = u"宋体";

// Registers the notation font file (build tree or installed share folder) once per
// process; later calls do nothing. Everything below calls it first.
void ensureFontsRegistered();

// The installed family names, "宋体" among them when a substitute is installed.
std::vector<std::u16string> installedFonts();

// True when a family of this name is installed, ignoring letter case.
bool isFontInstalled(std::u16string_view face);

// The installed family that draws the face: the substitute for "宋体", the
// installed spelling of a name given in another case, else the name unchanged.
QString installedFamily(std::u16string_view face);

// The largest em height fonts are made with: heights read from damaged documents
// are drawn at this size at most.
inline constexpr int kMaxEmPixels = 32767;

// An em height in pixels: rounded half to even, kept within 1 to kMaxEmPixels.
int emPixels(double pixels);

// A Qt font of the face with an em height in pixels (kept within 1 to
// kMaxEmPixels) and a weight of 1 to 1000 (0 counts as 400).
QFont qtFont(std::u16string_view face, int emPixels, int weight, bool italic, bool underline, bool strikeOut);

}  // namespace plat
