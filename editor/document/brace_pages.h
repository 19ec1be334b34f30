// Where a staff brace is drawn: on its own page only, so a brace whose box
// lies wholly off that page would be seen nowhere and could not be picked.
#pragma once

#include <cstdint>

#include "tools/records/WordRecords.h"

struct DocumentState;

// Brings a brace that lies wholly off its page onto a page: to the page its
// top lies on, as the pages stand on screen one below the other with their
// gaps, or, past the first or last page or beside the pages, to their edge.
// A brace of which anything shows on its page, or whose page is not laid out,
// is left as it is. True when it moved.
bool BringBraceOntoPage(const DocumentState& d, aHwWordInfo& brace);

// The same for every brace of the document, once its pages are laid out.
void BringBracesOntoPages(DocumentState& d);

// A brace put down by paste or insert: its whole box on its page, moved in
// no further than needed; a box larger than the page starts at its corner.
void PutBraceWhollyOnPage(const DocumentState& d, aHwWordInfo& brace);

// The page a brace is drawn and picked on. A page past the song's end (the
// page count differs where the song was made) is shown on the last page,
// and kept as stored until the user moves the brace.
int32_t ShownPageOf(const DocumentState& d, const aHwWordInfo& brace);
