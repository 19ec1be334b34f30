// Breaks a run of whole paragraphs into lines: paragraph indents and spacing,
// the line-end rules for paragraph marks, grace notes and dashes, and the
// aligning of each paragraph once its last line is complete.
#pragma once

#include <cstdint>

struct DocumentState;

// Rebuilds NewLineList for the words first..last (first starts the paragraph
// numbered firstPart, last is a paragraph mark) and returns the number of lines.
int32_t FormatLines(DocumentState& d, int32_t first, int32_t last, int32_t firstPart);

// Sets ParaFirstLeft, ParaLeft and ParaRightLimit for the paragraph that
// starts at the word paraFirstWord.
void GetPartIndent(DocumentState& d, int32_t part, int32_t paraFirstWord);

// True for the document's last word, or for a word that is no paragraph mark
// but is followed by one.
bool IsLastWordOfPart(const DocumentState& d, int32_t word);

// True when neither the word nor the next one is a dash (code 45).
bool NotDashPair(const DocumentState& d, int32_t word);
