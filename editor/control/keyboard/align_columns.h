// The column a Ctrl+Tab step carries the caret's word to, shared by the
// lyric step (a space word before it) and the bar step (the spacing of the
// word before it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct DocumentState;

// Index into the columns (the last entry the writing area's right edge): the
// first column for the first word of a line; else the first column whose
// whole pixel is not left of the word's centre; else the right edge.
size_t AlignColumnIndex(const DocumentState& d, std::span<const float> columns, int32_t word);

// The caret word's centre.
float AlignWordCentre(const DocumentState& d, int32_t word);
