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

bool IsPartCtlWord(const DocumentState& d, int32_t word);

// The paragraph holding the word (a mark belongs to the paragraph it ends);
// 0 when no paragraph mark lies at or after the word.
int32_t PartIndexOfWord(const DocumentState& d, int32_t word);

// PartList(part), or all-zero attributes for a document without that paragraph.
const aPartInfo& PartAt(const DocumentState& d, int32_t part);
