// The display names of the 180 attached-mark types, each held as exactly ten
// characters (cut or padded with blanks), as the mark list shows them and
// finds a type by its item text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kMarkNameLength = 10;
inline constexpr int16_t kLastMarkType = 180;

using ExtralWordNameTable = std::array<std::u16string, kLastMarkType + 1>;

// Fills the table; entries 0 and 127 hold no name and never equal a list text.
void InitExtralWordNames(ExtralWordNameTable& ExtralWordNames);
// The name of a type; "" for types without an entry (below 1, above 180).
std::u16string MarkName(const ExtralWordNameTable& ExtralWordNames, int16_t type);
// The first type 1..180 whose stored name equals the text exactly; 0 when none.
int16_t MarkTypeOfName(const ExtralWordNameTable& ExtralWordNames, const std::u16string& text);
// The stored name a list item stands for: numbered slur items ("弧线起点2" and
// five blanks) give their ten-character slur name, other texts themselves.
std::u16string MarkNameOfItem(const std::u16string& itemText);
// The key a mark's help text is stored under: every slur start shares
// "弧线起点" and every slur end "弧线落点"; other names without their padding
// blanks. "" for a blank name, which has no help text.
std::u16string MarkHelpKey(const std::u16string& nameOrItem);
