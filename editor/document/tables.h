// Find-or-add on the document's font and colour tables, and the 16-bit
// halves of a packed 32-bit value and their packing.
#pragma once

#include <cstdint>
#include <string_view>

struct DocumentState;

// The first entry equal to the colour, appended when there is none.
int16_t ColorTblIndex(DocumentState& d, uint32_t colour);
// The colour of a page background kind 0 to 4 as an RGB or an ARGB value,
// found or appended; 0 for any other kind, the table untouched.
int16_t PresetColorIndex(DocumentState& d, int16_t preset, bool argb);
// The first entry whose face equals the name exactly (case counts); a new
// entry takes the notation font's character set when the name is the notation
// font's in any case.
int16_t FontTblIndex(DocumentState& d, std::u16string_view faceName);

// The remainder on division by 65536, with the value's sign.
constexpr int32_t LoWord(int32_t value) { return value % 65536; }
// The signed upper 16 bits.
constexpr int32_t HiWord(int32_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) & 0xFFFF0000u) / 65536;
}
// The packed value that LoWord and HiWord split into low and high; a
// negative low goes with a negative whole, so (-19, -1) packs to -19.
constexpr int32_t PackWords(int32_t low, int32_t high) { return (low < 0 ? high + 1 : high) * 65536 + low; }
