/*
 * Gives the mark drawers the geometry they share: the bounds of a word's laid-out line, how high
 * its notes reach, and where glyph pieces stand and how many fill a box. SpanLineOf comes first,
 * since its bounds limit the search for a partner and say where a broken figure stops. The
 * notation font is selected next, because DrawPieces and PieceLine read the metrics of the font dc
 * holds.
 */
#include "editor/render/marks/spans/span_words.h"

#include <algorithm>
#include <cmath>

#include "editor/document/document_state.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "platform/gdi/dc.h"

namespace {

// No run is longer than this: far more than any page is wide.
constexpr double LongestRun = 10000;

}  // namespace

double DrawEditWin::NotesInkTop(int32_t from, int32_t to) {
    // Stays this far down the page when the range holds no such note, so RiseToGuard then asks for
    // no rise.
    double top = 1e6;
    for (int32_t k = std::max(from, 0); k <= to && k < d.FileInfo.WordCount; ++k) {
        const aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
        if (w.IsJpGcCtl == KindNote && w.WdAsc != 32) top = std::min(top, static_cast<double>(NoteInkTop(k)));
    }
    return top;
}

SpanLine SpanLineOf(const DocumentState& d, int32_t word) {
    SpanLine line;
    line.index = LineOfWord(d, word);
    if (line.index < 0 || line.index >= static_cast<int32_t>(d.LineList.size())) {
        // A word on no line becomes a line of its own, so partner searches starting beside it end
        // at once.
        line.first = line.last = line.end = word;
        return line;
    }
    const aLineInfo& info = d.LineList[static_cast<size_t>(line.index)];
    line.first = info.Start;
    line.last = std::min(info.Start + info.Length - 1, d.FileInfo.WordCount - 1);
    line.end = line.last;
    // The first test keeps a lone paragraph mark from putting end before first.
    if (line.last > line.first && d.WordInfo.at(static_cast<size_t>(line.last)).IsJpGcCtl == KindPartEnd)
        line.end = line.last - 1;
    return line;
}

void SelectSpanGlyphFont(DrawEditWin& view, const DocumentState& d, plat::gdi::Dc& dc, int32_t height,
                         int32_t width, int16_t escapement) {
    view.MakeExtralFont(d.NotationFontName, height, width, escapement);
    view.SelectWordFont(dc, view.MarkLogFont);
}

void DrawPieces(plat::gdi::Dc& dc, std::u16string_view text, const plat::gdi::Rect& box, uint32_t align) {
    plat::gdi::Rect cell = box;
    // Lifts only the top, when the text is taller than the box, so that clipping does not cut its
    // upper part.
    cell.top = std::min(box.top, box.bottom - dc.textMetrics().tmHeight);
    dc.drawText(text, cell, ClippedBottom | align);
}

double PieceLine(const plat::gdi::Dc& dc, const aWordInfo& band, double dy) {
    const double cell = dc.textMetrics().tmHeight;
    return WordMarkBox(band, 0, 0, dy).bottom - cell + cell * PieceLineDepth;
}

PieceRange EndPieceOver(DocumentState& d, const mLogFont& font, uint16_t piece, const aWordInfo& note) {
    const double half = MeasureTextGdi(d, font, GlyphText(piece)).cx / 2.0;
    const double centre = note.Left + note.WdSize.cx / 2.0;
    return {centre - half, centre + half};
}

std::u16string CoveringRun(uint16_t code, int64_t count, double boxWidth, double advance) {
    double n = static_cast<double>(std::max<int64_t>(count, 0));
    // A box 100 wide and an advance of 30 ask for ceil(3.33) + 1 = 5 pieces; a larger count stays.
    if (advance > 0 && boxWidth > 0) n = std::max(n, std::ceil(boxWidth / advance) + 1);
    return std::u16string(static_cast<size_t>(std::min(n, LongestRun)), char16_t(code));
}
