// Marks drawn as text: tempo terms, tempo changes, bar rests and time
// signatures.
#include <string>

#include "editor/document/document_state.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/gdip_primitives.h"
#include "editor/render/marks/mark_geometry.h"
#include "platform/numeric/numeric.h"
#include "platform/text/text.h"

namespace {

constexpr int32_t FirstTempoTerm = 163;
// The order is the mapping: type 163 takes the first term and 176 the last, so a term put in
// between shifts those after it.
constexpr const char16_t* TempoTerms[] = {u"庄板",   u"广板",   u"慢板", u"柔板",   u"小广板",
                                          u"行板",   u"小行板", u"中板", u"小快板", u"快板",
                                          u"小速板", u"速板",   u"急板", u"极急"};
constexpr uint16_t TempoNoteGlyph = 65;

std::u16string decimal(int32_t value) { return plat::utf16(std::to_string(value)); }

}  // namespace

void DrawEditWin::DrawSpeedWord(plat::gdi::Dc& dc, int32_t word, int16_t slot) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    const aExtralWordInfo& mark = w.ExtralWordInfo.at(static_cast<size_t>(slot));
    const int32_t term = mark.IndexType - FirstTempoTerm;
    // A type outside the table draws nothing, and leaves before any font is selected into dc.
    if (term < 0 || term >= static_cast<int32_t>(std::size(TempoTerms))) return;
    const int32_t height = w.nLogFont.lfHeight;
    selectMarkFont(dc, word, u"宋体", plat::toInt32(height * 0.7));
    // Added to both edges below, so the box moves sideways and keeps the word's width.
    const double dx = -MarkSteps(mark.ExtralWordVal2, height);
    const double dy = RoomSteps(mark.ExtralWordVal1, TempoRoomSteps, height);
    dc.drawText(TempoTerms[term], WordMarkBox(w, w.Left + dx, w.Left + w.WdSize.cx + dx, dy), MarkTextFormat);
}

// Draws two runs in two fonts from one left edge: the note glyph in the notation font, then the
// text moved right by the glyph's measured width, so the two join whatever the font size.
void DrawEditWin::DrawChangSpeed(plat::gdi::Dc& dc, int32_t word, std::u16string_view text, int16_t h,
                                 int16_t v) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    const int32_t height = w.nLogFont.lfHeight;
    selectMarkFont(dc, word, d.NotationFontName, plat::toInt32(height * 0.8));
    const std::u16string note = GlyphText(TempoNoteGlyph);
    // Has to be measured before selectSongTiFont below, while MarkLogFont is still the font the
    // note is drawn in.
    const double noteWidth = MeasureTextGdip(d, MarkLogFont, note).cx;
    const double left = w.Left - MarkSteps(h, height);
    const double right = left + w.WdSize.cx;
    const double dy = RoomSteps(v, TempoChangeRoomSteps, height);
    dc.drawText(note, WordMarkBox(w, left, right, dy), MarkTextFormat);
    // "=" and the tempo right after the note.
    selectSongTiFont(dc, word, 0.8f);
    dc.drawText(u"=" + std::u16string(text), WordMarkBox(w, left + noteWidth, right + noteWidth, dy),
                MarkTextFormat);
}

// Prints ExtralWordVal1 as the number and takes ExtralWordVal2 as the vertical offset in steps.
// The font is selected first because the centring rests on the number's width in it.
void DrawEditWin::DrawXjRest(plat::gdi::Dc& dc, int32_t word, int16_t slot) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    const aExtralWordInfo& mark = w.ExtralWordInfo.at(static_cast<size_t>(slot));
    selectSongTiFont(dc, word, 0.8f);
    const std::u16string bars = decimal(mark.ExtralWordVal1);
    const int32_t width = MarkPixel(MeasureTextGdi(d, MarkLogFont, bars).cx);
    const auto dy = static_cast<float>(MarkSteps(mark.ExtralWordVal2, w.nLogFont.lfHeight));
    // Centred over the middle of the word's glyph.
    const double shift = w.WdSize.cx / 2 - width / 2.0;
    // A word 20 wide and a number 30 wide give a shift of 10 - 15 = -5: the text starts 5 left of
    // the word and ends 5 right of it.
    dc.drawText(bars, WordMarkBox(w, w.Left + shift, w.Right + shift, dy), MarkTextFormat);
}

void DrawEditWin::DrawJiePai(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word,
                             int32_t numerator, int32_t denominator) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    setMarkColour(dc, word);
    SelectWordFont(dc, w.nLogFont);
    // Read after the word's font is selected, since the rule's height below is worked out from
    // that font's metrics.
    const plat::gdi::TextMetrics metrics = dc.textMetrics();
    constexpr uint32_t format = MarkTextFormat | plat::gdi::DtCenter;
    // Half a font height above the word's line and half below it.
    const float up = static_cast<float>(w.nLogFont.lfHeight * 10.2 / 20.4);
    // A font height of -40 gives up = -20 and down = 20; y grows downward, so the numerator rises
    // and the denominator sinks.
    const float down = -up;
    dc.drawText(decimal(numerator), WordMarkBox(w, w.Left, w.Left + w.WdSize.cx, up), format);
    dc.drawText(decimal(denominator), WordMarkBox(w, w.Left, w.Left + w.WdSize.cx, down), format);
    // The rule lies midway between the numerator's base line and the top of
    // the denominator's text cell.
    const double numeratorBase = up + w.Bottom - metrics.tmDescent;
    const double denominatorTop = down + w.Bottom + metrics.tmDescent - metrics.tmHeight;
    // The two offsets and the two descents cancel in the sum, which leaves Bottom - tmHeight / 2 -
    // UpSpace before rounding: 100, 50 and 0 give 75.
    const int32_t y = MarkPixel((numeratorBase + denominatorTop) / 2 - w.UpSpace);
    GdipLine(graphics, MarkPixel(w.Left), y, MarkPixel(w.Left + w.WdSize.cx), y, ArgbFromColorTbl(word),
             MarkPenWidth(), plat::gdiplus::UnitPixel);
}
