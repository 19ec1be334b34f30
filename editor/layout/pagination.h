// Distributes the laid-out lines over pages and gives every line and word
// its vertical box, stacked words one step per level above or below.
#pragma once

#include <cstdint>

struct DocumentState;

// Rebuilds PageList and PageCount from LineList, then the vertical boxes.
void FormatPages(DocumentState& d);

// After an edit replaced lines from firstLine on with count new ones, adding
// lineDelta lines and wordDelta words: re-paginates from the page before the
// new lines until a page starts on a line that started one before, moves the
// later pages along, and sets the vertical boxes of the pages in between.
// Returns true when a page now starts or ends on another line.
bool RepaginateFrom(DocumentState& d, int32_t firstLine, int32_t count, int32_t lineDelta, int32_t wordDelta);
