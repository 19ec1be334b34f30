/*
 * Turns a word's font record and character code into a pixel size. DrawnFont and WordText settle
 * which font and which text stand for the word, and the two text measures then part ways: the GDI+
 * one scales by the zoom and rounds, the GDI one returns the display extent as it comes. Only GDI+
 * word sizes go through the document's WordSizeCache, which has to follow the document before it
 * is asked.
 */
#include "editor/layout/measure.h"

#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "platform/fonts/glyphs.h"
#include "platform/fonts/point_height.h"
#include "platform/gdiplus/gdiplus_types.h"
#include "platform/numeric/numeric.h"
#include "platform/text/text.h"

const aFontTbl& FontEntryOf(const DocumentState& d, int32_t fontTblIndex) {
    if (fontTblIndex >= 0 && fontTblIndex < static_cast<int32_t>(d.FontTbl.size()))
        return d.FontTbl[static_cast<size_t>(fontTblIndex)];
    // A base index outside the table makes at() throw, so an empty table ends in an exception and
    // not in a stray read.
    return d.FontTbl.at(static_cast<size_t>(d.FileInfo.BaseFontTblIndex));
}

plat::gdi::LogFont WordLogFont(const DocumentState& d, const mLogFont& font) {
    const aFontTbl& entry = FontEntryOf(d, font.FontTblIndex);
    plat::gdi::LogFont lf;
    lf.lfHeight = font.lfHeight;
    lf.lfWidth = font.lfWidth;
    lf.lfEscapement = font.lfEscapement;
    lf.lfOrientation = font.lfOrientation;
    lf.lfWeight = font.lfWeight;
    lf.lfItalic = font.lfItalic;
    lf.lfUnderline = font.lfUnderline;
    lf.lfStrikeOut = font.lfStrikeOut;
    lf.lfCharSet = entry.fcharset;
    lf.lfOutPrecision = font.lfOutPrecision;
    lf.lfClipPrecision = font.lfClipPrecision;
    lf.lfQuality = font.lfQuality;
    lf.lfPitchAndFamily = font.lfPitchAndFamily;
    lf.lfFaceName = entry.FontName;
    return lf;
}

mLogFont DrawnFont(const DocumentState& d, const aWordInfo& word) {
    mLogFont font = word.nLogFont;
    const aFontTbl& entry = FontEntryOf(d, font.FontTblIndex);
    // Only the table index is swapped, so the height, weight and italic stay the word's own.
    if (!plat::isGlyphFont(entry.FontName, entry.fcharset) && plat::charOfGbkCode(word.WdAsc) == u'\uFFFD')
        font.FontTblIndex = d.FileInfo.BaseFontTblIndex;
    return font;
}

std::u16string WordText(const DocumentState& d, const aWordInfo& word) {
    // Goes through DrawnFont, so a code moved to the base font becomes text by that font's rule
    // and not by its own font's.
    const aFontTbl& entry = FontEntryOf(d, DrawnFont(d, word).FontTblIndex);
    if (plat::isGlyphFont(entry.FontName, entry.fcharset)) {
        const int16_t code = word.WdAsc;
        return plat::glyphCodeText({&code, 1});
    }
    return std::u16string(1, plat::charOfGbkCode(word.WdAsc));
}

SIZEF MeasureTextGdip(DocumentState& d, const mLogFont& font, std::u16string_view text) {
    const aFontTbl& entry = FontEntryOf(d, font.FontTblIndex);
    // A character height is stored negative, hence the minus: at 96 dpi an lfHeight of -32 gives
    // -24 from MulDiv and an em of 24.
    const float em = static_cast<float>(-plat::MulDiv(font.lfHeight, 72, d.ScreenDpi));
    const int32_t style =
        font.lfWeight >= 700 ? plat::gdiplus::FontStyleBold : plat::gdiplus::FontStyleRegular;
    // A blank alone has no ink; it takes the room of a digit.
    const SIZEF box =
        d.DisplayDC.measureGdip(entry.FontName, entry.fcharset, em, style, text == u" " ? u"2" : text);
    return {static_cast<float>(plat::roundTo(box.cx * d.ZoomFactor, 2)),
            static_cast<float>(plat::roundTo(box.cy * d.ZoomFactor, 2))};
}

SIZEF MeasureTextGdi(DocumentState& d, const mLogFont& font, std::u16string_view text) {
    return d.DisplayDC.measureGdi(WordLogFont(d, font), text);
}

namespace {

// The word's size from the cache, measured on the first asking; the caller has
// made the cache follow the document.
SIZEF RememberedWordGdip(DocumentState& d, const aWordInfo& word) {
    const WordSizeCache::Key key = WordSizeCache::keyOf(word);
    if (const auto size = d.WordSizes.find(key)) return *size;
    // The key holds the word's own font while the measure uses DrawnFont. That is enough because
    // the swap depends only on the code, the font table and the base font, which the key and
    // follow cover between them.
    const SIZEF size = MeasureTextGdip(d, DrawnFont(d, word), WordText(d, word));
    d.WordSizes.store(key, size);
    return size;
}

}  // namespace

SIZEF MeasureWordGdip(DocumentState& d, const aWordInfo& word) {
    d.WordSizes.follow(d);
    return RememberedWordGdip(d, word);
}

SIZEF MeasureWordGdi(DocumentState& d, const aWordInfo& word) {
    return MeasureTextGdi(d, DrawnFont(d, word), WordText(d, word));
}

int32_t PointsToLogHeight(const DocumentState& d, float points) {
    return plat::pointsToLogHeight(points, d.ScreenDpi);
}

void MeasureAllWords(DocumentState& d) {
    // Once is enough, since the loop changes only word heights and sizes, nothing the cache's
    // validity rests on.
    d.WordSizes.follow(d);
    for (int32_t k = 0; k < d.FileInfo.WordCount; ++k) {
        aWordInfo& w = d.WordInfo.at(static_cast<size_t>(k));
        if (GetExtralByType(d, k, GraceMark).IndexType == GraceMark) {
            w.WdSize = MeasureWordGdi(d, w);
        } else {
            // The height must be set before the lookup, because it is part of the cache key and
            // decides the em. Grace words keep the height they have.
            w.nLogFont.lfHeight = PointsToLogHeight(d, w.SelSize);
            w.WdSize = RememberedWordGdip(d, w);
        }
    }
}
