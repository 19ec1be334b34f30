// Paragraphs: the attributes a paragraph mark carries as marks 155 to 161, the
// paragraph list layout reads them from, and which paragraph holds a word.
#pragma once

#include <cstdint>

#include "tools/records/DataTypes.h"

struct DocumentState;

// The attributes in the word's slots; a later slot of a type overrides an
// earlier one, a missing type reads 0. Out-of-range values are clamped to 16 bits.
aPartInfo GetPartInfoFromCtlWord(const DocumentState& d, int32_t word);

// Rebuilds PartList and PartCount, one entry per paragraph mark.
void MakePartList(DocumentState& d);
// Replaces the entries first..first + count - 1 with those of the paragraph
// marks among the words firstWord..lastWord, as after an edit of those words;
// returns the change in PartCount.
int32_t SplicePartList(DocumentState& d, int32_t first, int32_t count, int32_t firstWord, int32_t lastWord);

bool IsPartCtlWord(const DocumentState& d, int32_t word);
// The first word of the paragraph that holds the word (or that the mark ends).
int32_t ParagraphStart(const DocumentState& d, int32_t word);

// PartList(part), or all-zero attributes for a document without that paragraph.
const aPartInfo& PartAt(const DocumentState& d, int32_t part);
