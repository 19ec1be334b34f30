// Horizontal placement of the words of laid-out lines: near, centred, far,
// dispersed, and the column alignments placed like near lines.
#pragma once

#include <cstdint>

struct DocumentState;

// Aligns lines firstLine..lastLine of NewLineList by the paragraph's
// AlignmentMethod, using the paragraph geometry the line breaker left.
void AlignLines(DocumentState& d, int32_t part, int32_t firstLine, int32_t lastLine);

// The spacing the user gave the words from `first` up to `last`, excluded, as
// the placement adds it after each: a grace-tied or stacked word adds none.
float SpacingBetween(const DocumentState& d, int32_t first, int32_t last);
