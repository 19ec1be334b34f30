// Horizontal placement of the words of laid-out lines: near, centred, far,
// dispersed, and the column alignments placed like near lines.
#pragma once

#include <cstdint>

struct DocumentState;

// Aligns lines firstLine..lastLine of NewLineList by the paragraph's
// AlignmentMethod, using the paragraph geometry the line breaker left.
void AlignLines(DocumentState& d, int32_t part, int32_t firstLine, int32_t lastLine);
