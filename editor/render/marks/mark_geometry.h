// The arithmetic every mark drawer shares: offsets in steps of a font height
// divided by 20.4, boxes built from a word's box, and the bound on the glyph
// count of a mark that repeats a glyph.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/gdi_types.h"
#include "tools/records/WordRecords.h"

// Single-line text bottom-aligned in its box and never clipped: how marks stand.
constexpr uint32_t MarkTextFormat = plat::gdi::DtNoClip | plat::gdi::DtSingleLine | plat::gdi::DtBottom;

// The pixels of a number of offset steps at a font height. With the negative
// height of a character font, positive steps go up. No stored value
// overflows the product.
double MarkSteps(int64_t steps, int32_t lfHeight);

// The offsets the menus give were chosen for faces whose digits end well
// below the word's box top, leaving room above them for a high dot. Our
// digits fill the box to its top, so the marks drawn as lines and text
// stand that much higher: the same offset then clears the note and its dot.
constexpr int64_t NoteRoomSteps = 12;
// The pixels of an offset of the marks drawn as lines and text.
double RoomSteps(int64_t steps, int32_t lfHeight);

// A pixel coordinate rounded half to even. Values far off any page are held
// there, so a huge offset read from a file draws nothing rather than failing.
int32_t MarkPixel(double x);
plat::gdi::Rect MarkBox(double left, double top, double right, double bottom);

// From left to right at the height of the word's own character, raised by its
// UpSpace and moved by dy.
plat::gdi::Rect WordMarkBox(const aWordInfo& word, double left, double right, double dy);

// How many glyphs at least a tenth of an em wide a row can hold before it has
// crossed a page this many pixels wide: the most any repeated mark draws.
int32_t GlyphsAcross(double pagePixels, int32_t lfHeight);

// Text in the notation font is a string of its glyph codes.
inline std::u16string GlyphText(uint16_t code) { return std::u16string(1, char16_t(code)); }

// The sign of the sliding vibrato, which has a glyph of its own: the code
// 70 it shares shows the key letter F.
constexpr uint16_t SlidingVibratoGlyph = 0xF0C0;
