// Breaks a run of whole paragraphs into lines: paragraph indents and spacing,
// the line-end rules for paragraph marks, grace notes and dashes, and the
// aligning of each paragraph once its last line is complete.
#pragma once

#include <cstdint>

struct DocumentState;
struct aPartInfo;

// Rebuilds NewLineList for the words first..last (first starts the paragraph
// numbered firstPart, last is a paragraph mark) and returns the number of lines.
int32_t FormatLines(DocumentState& d, int32_t first, int32_t last, int32_t firstPart);

// Sets ParaFirstLeft, ParaLeft and ParaRightLimit for the paragraph that
// starts at the word paraFirstWord.
void GetPartIndent(DocumentState& d, int32_t part, int32_t paraFirstWord);

// The indents wanted for the paragraph that starts at paraFirstWord, each one
// that differs from the kept one brought within what the paragraph's lines
// can hold beside the others, so that every line keeps room for one
// character. Indents that do not change stay as they are.
aPartInfo FitIndents(const DocumentState& d, int32_t paraFirstWord, const aPartInfo& kept, aPartInfo wanted);

// True for the document's last word, or for a word that is no paragraph mark
// but is followed by one.
bool IsLastWordOfPart(const DocumentState& d, int32_t word);

// True when neither the word nor the next one is a dash (code 45).
bool NotDashPair(const DocumentState& d, int32_t word);
