// Marks that are one glyph of the notation font centred on their word, and
// marks that repeat a glyph for as many segments as the mark asks.
#include <algorithm>

#include "editor/document/document_state.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/mark_geometry.h"

namespace {

// A head glyph, then fill glyphs up to the mark's segment count, then a tail.
struct GlyphString {
    int32_t type;
    uint16_t head;
    uint16_t fill;
    uint16_t tail;  // 0: none
};

constexpr GlyphString kStrings[] = {
    {8, 62, 63, 0},                // trill with extension
    {34, 112, 86, 0},              // ritardando
    {35, 113, 86, 0},              // accelerando
    {70, 0xF09F, 0xF0A1, 0xF0A0},  // free repeat, left bracket
    {71, 0xF0A0, 0xF0A1, 0xF0A2},  // free repeat, right bracket: ends at the glyph's edge
    {76, 0xF0A4, 0xF0A6, 0xF0A7},  // octave up
    {77, 0xF0A4, 0xF0A6, 0xF0A5},  // octave down
    {78, 0xF0A3, 0xF0A6, 0xF0A7},  // octave up, repeated
    {79, 0xF0A3, 0xF0A6, 0xF0A5},  // octave down, repeated
    {86, 0xF0A1, 0xF0A1, 0xF0A8},  // double slide
    {109, 0xF0BE, 63, 0},          // late vibrato
};
constexpr int32_t RightBracketMark = 71;

}  // namespace

void DrawEditWin::DrawExtralChar(plat::gdi::Dc& dc, int32_t word, uint16_t glyph, int32_t v) {
    DrawExtralCharXY(dc, word, glyph, 0, v);
}

void DrawEditWin::DrawExtralCharXY(plat::gdi::Dc& dc, int32_t word, uint16_t glyph, int32_t h, int32_t v) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    selectMarkFont(dc, word, d.NotationFontName, w.nLogFont.lfHeight);
    const double dx = -MarkSteps(h, w.nLogFont.lfHeight);
    const double dy = MarkSteps(v, w.nLogFont.lfHeight);
    dc.drawText(GlyphText(glyph), WordMarkBox(w, w.Left + dx, w.Left + w.WdSize.cx + dx, dy),
                MarkTextFormat | plat::gdi::DtCenter);
}

void DrawEditWin::DrawGlyphString(plat::gdi::Dc& dc, int32_t word, int16_t slot) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    const aExtralWordInfo& mark = w.ExtralWordInfo.at(static_cast<size_t>(slot));
    const auto* string = std::find_if(std::begin(kStrings), std::end(kStrings),
                                      [&](const GlyphString& s) { return s.type == mark.IndexType; });
    if (string == std::end(kStrings)) return;

    // A count below 1 draws one segment; none reaches further than across the page.
    const int32_t most =
        GlyphsAcross(d.PageWidthPx * static_cast<double>(d.PageInfo.nScale), w.nLogFont.lfHeight);
    const int32_t n = std::clamp(mark.ExtralWordVal2, 1, most);
    std::u16string text(1, char16_t(string->head));
    text.append(static_cast<size_t>(n - 1), char16_t(string->fill));
    if (string->tail != 0) text.push_back(char16_t(string->tail));

    selectMarkFont(dc, word, d.NotationFontName, w.nLogFont.lfHeight);
    const double dy = MarkSteps(static_cast<int16_t>(mark.ExtralWordVal1), w.nLogFont.lfHeight);
    double left = w.Left;
    if (mark.IndexType == RightBracketMark) {
        // Grows to the left from the right edge of the word's glyph.
        left = w.Left + w.WdSize.cx - MarkPixel(MeasureTextGdip(d, MarkLogFont, text).cx);
    }
    dc.drawText(text, WordMarkBox(w, left, w.Right, dy), MarkTextFormat);
}
