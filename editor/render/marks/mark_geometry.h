// The arithmetic every mark drawer shares: offsets in steps of a font height
// divided by 20.4, boxes built from a word's box, and the bound on the glyph
// count of a mark that repeats a glyph.
#pragma once

#include <cstdint>
#include <string>

#include "editor/layout/span_geometry.h"
#include "platform/gdi/gdi_types.h"
#include "tools/records/WordRecords.h"

// Single-line text bottom-aligned in its box and never clipped: how marks stand.
constexpr uint32_t MarkTextFormat = plat::gdi::DtNoClip | plat::gdi::DtSingleLine | plat::gdi::DtBottom;

// The pixels of a number of offset steps at a font height. With the negative
// height of a character font, positive steps go up. No stored value
// overflows the product.
double MarkSteps(int64_t steps, int32_t lfHeight);

// The menus' offsets were chosen for faces whose marks stand otherwise in
// their boxes than ours do. The steps by which each kind of mark drawn as
// lines and text stands higher than its offset says, each by where its own
// lowest ink falls: at the menu's offset that ink then stands just over a
// high dot, as a glyph mark's does, and no higher over a plain digit.
// Key changes and custom texts, offset 12 or 14 steps at the menus.
constexpr int64_t TextRoomSteps = 13;
// Tempo terms, offset 18 steps like the raised glyph marks, and tempo
// changes, whose note reaches lower in its box than a word does.
constexpr int64_t TempoRoomSteps = 8;
constexpr int64_t TempoChangeRoomSteps = 5;
// The whole slur glyph between close notes, its ends just over the notes.
constexpr int64_t TieRoomSteps = 6;
// Slurs built of pieces, whose ends reach down to the notes.
constexpr int64_t SlurRoomSteps = 3;
// Glides built of pieces at the menu's offset, their ends clear of a high dot.
constexpr int64_t GlidePieceRoomSteps = 5;
// The ends of a tuplet's arcs and the hooks of its bracket.
constexpr int64_t TupletRoomSteps = 7;
// Volta brackets, whose corner reaches down to the first note.
constexpr int64_t VoltaRoomSteps = 6;
// The pixels of a mark's offset in steps with its kind's room added.
double RoomSteps(int64_t steps, int64_t room, int32_t lfHeight);

// The press sign stands on the string signs' line in its cell; stacked over
// another sign it stands this much higher.
constexpr int64_t PressOverSignSteps = 10;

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
