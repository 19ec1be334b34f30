// Word measuring: the anti-aliased measure for ordinary words, the display
// measure for grace notes, and the pass that measures every word of a full
// layout. Sizes are page pixels; the anti-aliased measure takes the screen
// scale factor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gdi/gdi_types.h"
#include "tools/records/DataTypes.h"

struct DocumentState;

// The font-table entry of an index; an index outside the table (a bad file)
// gives the document's notation font.
const aFontTbl& FontEntryOf(const DocumentState& d, int32_t fontTblIndex);

// The logical font of a word's font record, with the face and character set
// of its table entry.
plat::gdi::LogFont WordLogFont(const DocumentState& d, const mLogFont& font);

// The font a word is measured and drawn in: its own, except that a code that
// is no GBK character in a text font (a notation sign typed into a lyric) comes
// from the document's notation font, where that sign is.
mLogFont DrawnFont(const DocumentState& d, const aWordInfo& word);

// The text of a word's character in the font it is drawn in: glyph codes for
// a glyph font, the GBK character otherwise.
std::u16string WordText(const DocumentState& d, const aWordInfo& word);

// A word's own character measured in the font it is drawn in, anti-aliased
// or (grace words) with the GDI measure. Anti-aliased sizes are remembered in
// the document's word size cache.
SIZEF MeasureWordGdip(DocumentState& d, const aWordInfo& word);
SIZEF MeasureWordGdi(DocumentState& d, const aWordInfo& word);

// Em = the point size as pixels; bold from weight 700; a lone blank measures
// as "2". Rounded to 2 decimals.
SIZEF MeasureTextGdip(DocumentState& d, const mLogFont& font, std::u16string_view text);
// The display extent at the font's own height, unscaled.
SIZEF MeasureTextGdi(DocumentState& d, const mLogFont& font, std::u16string_view text);
// -(points rounded half to even) * ScreenDpi / 72.
int32_t PointsToLogHeight(const DocumentState& d, float points);

// Sets every word's font height from its size and measures it.
void MeasureAllWords(DocumentState& d);
