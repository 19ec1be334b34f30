// The one check of a document's items after any reader: counts, table indexes
// and every value the editor lays out, draws or plays must be usable.
#pragma once

#include "tools/records/DocumentRecords.h"

// Throws DocFileError naming the first value that is out of range.
void checkDocItems(const JpDocItems& doc);

// The page setup's part of it: paper size, zoom, and margins that leave room to write.
void checkPageInfo(const AboutPageInfo& page);

// A page setup that both document formats read back: as it stands (.JpDoc
// keeps the orientation) and upright, as .JpRtf, which keeps none, reads it.
void checkSavedPageInfo(const AboutPageInfo& page);

// Shrinks margins the paper cannot hold, each pair in proportion, to half the
// paper at most; margins that fit, or are negative, stay. Whether any changed.
bool fitMargins(AboutPageInfo& page);

// The part of that check the words rely on: a font and a colour table, and
// the notation font and page colour inside them.
void checkDocTables(const JpDocItems& doc);

// The values of word k that layout, drawing and a later save rely on, its
// table indexes aside; throws DocFileError naming the first one out of range.
void checkWordValues(const aWordInfo& w, size_t k);
// A brace's page, position and size, its colour index aside.
void checkBraceValues(const aHwWordInfo& h);
