// Installed fonts: the family list with case-insensitive lookup, registration of
// the notation glyph font, the free substitutes that stand in for the faces
// songs are commonly written in, and the nearest family for any other face.
#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The face name of the notation glyph font.
inline constexpr std::u16string_view kNotationFace = u"sorvanum";
// The character set a face is asked for with when none is given.
inline constexpr int kDefaultCharset = 1;

// Registers the notation font file (build tree or installed share folder) once per
// process; later calls do nothing. Everything below calls it first.
void ensureFontsRegistered();

// The notation font file registered by this process; empty when the face is
// installed on the system or no file was found.
QString notationFontFile();

// The installed family names, with the faces a substitute serves ("宋体",
// "Arial"…) in place of their substitutes.
std::vector<std::u16string> installedFonts();

// True when a family of this name is installed, or a substitute for it,
// ignoring letter case.
bool isFontInstalled(std::u16string_view face);

// The installed family that draws the face, and so measures it: its installed
// spelling, its substitute, or for a face with neither the nearest installed
// family in style and script (the character set tells the script of a name
// that does not). Without a font database yet, the name unchanged.
QString installedFamily(std::u16string_view face, int charset = kDefaultCharset);

// The largest em height fonts are made with: heights read from damaged documents
// are drawn at this size at most.
inline constexpr int kMaxEmPixels = 32767;

// An em height in pixels: rounded half to even, kept within 1 to kMaxEmPixels.
int emPixels(double pixels);

// A Qt font of the face's installed family with an em height in pixels (kept
// within 1 to kMaxEmPixels) and a weight of 1 to 1000 (0 counts as 400).
QFont qtFont(std::u16string_view face, int emPixels, int weight, bool italic, bool underline, bool strikeOut,
             int charset = kDefaultCharset);

}  // namespace plat
