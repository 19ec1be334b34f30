// Room tests of spanning marks on the laid-out page, shared by editing and
// drawing so that both decide alike.
#pragma once

#include <cstdint>

struct DocumentState;

// True when the big glissando from the first word's right edge to the last
// word's left edge, between their vertical middles, has more than 24 page
// pixels for its arrow. Measured on the unzoomed page, so the answer does not
// depend on the display zoom: words that hold a pass's coordinates (zoomed,
// or scaled for a printer) give their scale, by which the distance is divided.
bool BigHuaYingFits(const DocumentState& d, int32_t first, int32_t last, double scale = 1);
