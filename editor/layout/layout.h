// The layout's entry points: the full layout after loading or a page-setup
// change, and the incremental re-layout of the paragraphs an edit touched.
#pragma once

#include <cstdint>

#include "tools/records/DataTypes.h"

struct DocumentState;

// Scale, page geometry, paragraph list, every word's size, lines and pages.
void FormatAll(DocumentState& d);
// FormatAll, then the renderer's after-layout refresh.
void FormatAllAndDraw(DocumentState& d);
// Breaks the whole document and replaces LineList.
void FormatAllLines(DocumentState& d);

// Before an edit: records in InputDat the paragraphs, words and lines the
// edit at start, removing and adding the given counts of words, will touch;
// from the paragraph before when a grace note at their start ties back to it.
void SetReformatRange(DocumentState& d, int32_t start, int32_t removed, int32_t added);
// After the edit: re-lays out those paragraphs with the next one, whose first
// line holds their spacing after (and the one before, when the edit tied a
// grace note back to its mark), splices their lines into LineList and
// re-paginates. The caret's line follows its word to its new line.
void FormatInput(DocumentState& d, aInputDat range);
// Re-lays out from the edited paragraph to the end of the document; the
// caret's line follows its word as after FormatInput.
void FormatFromLine(DocumentState& d, aInputDat range);

// Page size in page pixels for the paper type and the page's orientation;
// an unknown paper type or orientation is A4 portrait.
void SetPaperSize(DocumentState& d, int16_t paperType);
// The writing area: the left margin on both sides, the top margin at top and bottom.
void SetPageMargin(DocumentState& d);
