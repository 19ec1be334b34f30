// The arpeggio, a wavy line turned upright beside its note, and the
// pressed-string sliding vibrato, two signs stacked on the note.
#include <algorithm>

#include "editor/document/document_state.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/mark_geometry.h"

namespace {

constexpr int32_t ArpeggioUp = 117;
constexpr int32_t ArpeggioDown = 118;
constexpr uint16_t ArpeggioWave = 0xF0DF;
constexpr uint16_t ArpeggioArrow = 0xF0E0;
constexpr int32_t PressedSlidingVibrato = 142;
constexpr uint16_t PressedStringGlyph = 0xF0BD;

}  // namespace

void DrawEditWin::DrawArpeggio(plat::gdi::Dc& dc, int32_t word, int16_t slot) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    const aExtralWordInfo& mark = w.ExtralWordInfo.at(static_cast<size_t>(slot));
    const bool up = mark.IndexType == ArpeggioUp;
    if (!up && mark.IndexType != ArpeggioDown) return;
    const int32_t height = w.nLogFont.lfHeight;
    // One wave more than the mark's value, none below -1, none beyond the page.
    const int32_t most = GlyphsAcross(d.PageHeightPx * static_cast<double>(d.PageInfo.nScale), height);
    const auto waves = static_cast<size_t>(std::clamp<int64_t>(int64_t{mark.ExtralWordVal2} + 1, 0, most));
    std::u16string text(waves, char16_t(ArpeggioWave));
    text.push_back(char16_t(ArpeggioArrow));

    // Upward from the word's bottom a third into its glyph; downward from 1.5
    // font heights higher, four fifths into it.
    const double base = w.Bottom - w.UpSpace;
    const double x = up ? w.Left + w.WdSize.cx / 3 : w.Left + w.WdSize.cx * 4 / 5;
    const double y = up ? base : base + 3.0 * height / 2;
    selectMarkFont(dc, word, d.NotationFontName, height, up ? 900 : 2700);
    dc.textOut(MarkPixel(x), MarkPixel(y), text);
}

void DrawEditWin::DrawSlideVibrato(plat::gdi::Dc& dc, int32_t type, int32_t word, int32_t h, int32_t v) {
    if (type != PressedSlidingVibrato) return;
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    const int32_t height = w.nLogFont.lfHeight;
    selectMarkFont(dc, word, d.NotationFontName, height);
    // v places the sliding-vibrato sign, h the pressed-string sign over it.
    const auto draw = [&](uint16_t glyph, int64_t steps) {
        dc.drawText(GlyphText(glyph), WordMarkBox(w, w.Left, w.Left + w.WdSize.cx, MarkSteps(steps, height)),
                    MarkTextFormat | plat::gdi::DtCenter);
    };
    draw(SlidingVibratoGlyph, v);
    draw(PressedStringGlyph, int64_t{v} + h + PressOverSignSteps);
}
