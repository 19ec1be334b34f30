// The document's colour and font tables as the clipboard meets them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DocumentState;

// The colour of a table index; 0 outside the table.
uint32_t ColourOf(const DocumentState& d, int16_t index);
// Whether the tables can take the colours and faces not yet in them: their
// indexes are 16-bit.
bool TablesTake(const DocumentState& d, const std::vector<uint32_t>& colours,
                const std::vector<std::u16string>& faces);
