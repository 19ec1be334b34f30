// Horizontal placement of the words of laid-out lines: near, centred, far,
// dispersed, and the column alignments placed like near lines.
#pragma once

#include <cstdint>

struct DocumentState;

// Aligns lines firstLine..lastLine of NewLineList by the paragraph's
// AlignmentMethod, using the paragraph geometry the line breaker left.
void AlignLines(DocumentState& d, int32_t part, int32_t firstLine, int32_t lastLine);

// How much farther apart the placement sets the words from `first` up to
// `last`, on one line, than the spacing usual on that line would: spacing
// given to some of them beyond what the line's words of their kind carry,
// and the room an alignment adds to the line's gaps. A grace-tied or stacked
// word adds none. In the words' present units, zoomed or not.
float RoomBeyondUsual(const DocumentState& d, int32_t first, int32_t last);
