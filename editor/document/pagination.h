// Distributes the laid-out lines over pages and gives every line and word
// its vertical box, stacked words one step per level above or below.
#pragma once

#include <cstdint>

struct DocumentState;

// Rebuilds PageList and PageCount from LineList, then the vertical boxes.
void FormatPages(DocumentState& d);

// Appends a page that begins with the line.
void NewPage(DocumentState& d, int32_t line);

void SetLineTopBottom(DocumentState& d);
void SetWordTopBottom(DocumentState& d);
