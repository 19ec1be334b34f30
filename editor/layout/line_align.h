// Horizontal placement of the words of laid-out lines: near, centred, far,
// dispersed, and the column alignments placed like near lines.
#pragma once

#include <cstdint>

struct DocumentState;

// Aligns lines firstLine..lastLine of NewLineList by the paragraph's
// AlignmentMethod, using the paragraph geometry the line breaker left.
void AlignLines(DocumentState& d, int32_t part, int32_t firstLine, int32_t lastLine);

// Whether the placement follows the word by its own spacing: not a grace
// note tied to the next one, nor a word stacked on another.
bool SpacedWord(const DocumentState& d, int32_t word);

// How much farther apart the alignment sets the words from `first` up to
// `last`, on one line, than their own spacing does: the room that dispersing
// a line adds to its gaps. Spacing the words carry is not counted, nor any
// grace-tied or stacked word. In the words' present units, zoomed or not.
float AlignmentRoom(const DocumentState& d, int32_t first, int32_t last);
