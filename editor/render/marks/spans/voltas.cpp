// Volta brackets: the ending's number, a corner over the first note, a line at
// a fixed height and, for a closed volta, a closing hook over the last note;
// split over lines into the piece to the start's line end and the piece from
// the start of the end's line.
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/spans/span_words.h"

namespace {

constexpr uint16_t CornerGlyph = 0xF0A9;
constexpr uint16_t LineGlyph = 0xF0AA;
constexpr uint16_t HookGlyph = 0xF0AB;
constexpr int32_t LineLength = 80;
constexpr float NumberShare = 0.7f;

std::u16string trimmed(const std::u16string& text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos) return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// The offset of the mark in the slot of the word, at a font height.
double offsetOf(const DocumentState& d, int32_t word, int16_t slot, int32_t lfHeight) {
    return RoomSteps(LowWord(SpanWord(d, word).ExtralWordInfo.at(static_cast<size_t>(slot)).ExtralWordVal1),
                     VoltaRoomSteps, lfHeight);
}

// Where the line stops at the end word: its left edge before a hook, its middle without.
double lineEnd(const aWordInfo& e, bool open) { return open ? e.Left + e.WdSize.cx / 2 : e.Left; }

}  // namespace

void DrawEditWin::DrawTFZWhole(plat::gdi::Dc& dc, int32_t s, int32_t e, int16_t slot, bool open) {
    const aWordInfo& a = SpanWord(d, s);
    const aWordInfo& b = SpanWord(d, e);
    const double dy = offsetOf(d, s, slot, a.nLogFont.lfHeight);
    // The band of the start's character without its raise.
    const auto box = [&](double left, double right) {
        return MarkBox(left, a.Top + dy, right, a.Bottom + dy);
    };
    selectSongTiFont(dc, s, NumberShare);
    const std::u16string text = trimmed(GetExtralWordVal3(d, s, slot));
    const double tw = MeasureTextGdi(d, MarkLogFont, text).cx;
    const double afterStart = a.Left + a.WdSize.cx;
    dc.drawText(text, box(afterStart, afterStart + tw), FreeBottom);

    SelectSpanGlyphFont(*this, d, dc, a.nLogFont.lfHeight);
    DrawPieces(dc, GlyphText(CornerGlyph), box(a.Left, afterStart), plat::gdi::DtRight);
    const double advance = MeasureTextGdi(d, MarkLogFont, GlyphText(LineGlyph)).cx;
    const double from = afterStart + tw;
    const double to = lineEnd(b, open);
    DrawPieces(dc, CoveringRun(LineGlyph, LineLength, to - from, advance), box(from, to));
    if (!open) DrawPieces(dc, GlyphText(HookGlyph), box(b.Left, b.Right));
}

void DrawEditWin::DrawTFZStartPart(plat::gdi::Dc& dc, int32_t s, int32_t last, int16_t slot) {
    const aWordInfo& a = SpanWord(d, s);
    const aWordInfo& l = SpanWord(d, last);
    const double dy = offsetOf(d, s, slot, a.nLogFont.lfHeight);
    selectSongTiFont(dc, s, NumberShare);
    // The number keeps its spaces here, as it was set.
    const std::u16string text = GetExtralWordVal3(d, s, slot);
    const double tw = MeasureTextGdip(d, MarkLogFont, text).cx;
    const double afterStart = a.Left + a.WdSize.cx;
    dc.drawText(text, WordMarkBox(a, afterStart, afterStart + tw, dy), ClippedBottom | plat::gdi::DtCenter);

    SelectSpanGlyphFont(*this, d, dc, a.nLogFont.lfHeight);
    DrawPieces(dc, GlyphText(CornerGlyph), WordMarkBox(a, a.Left, afterStart, dy), plat::gdi::DtRight);
    const double advance = MeasureTextGdi(d, MarkLogFont, GlyphText(LineGlyph)).cx;
    const double from = afterStart + tw;
    DrawPieces(dc, CoveringRun(LineGlyph, LineLength, l.Left - from, advance),
               WordMarkBox(a, from, l.Left, dy));
}

void DrawEditWin::DrawTFZEndPart(plat::gdi::Dc& dc, int32_t line, int32_t e, int16_t slot, bool open) {
    const int32_t first = d.LineList.at(static_cast<size_t>(line)).Start;
    const aWordInfo& f = SpanWord(d, first);
    const aWordInfo& b = SpanWord(d, e);
    const double dy = offsetOf(d, e, slot, f.nLogFont.lfHeight);
    SelectSpanGlyphFont(*this, d, dc, f.nLogFont.lfHeight);
    setMarkColour(dc, e);
    const double advance = MeasureTextGdi(d, MarkLogFont, GlyphText(LineGlyph)).cx;
    const double to = lineEnd(b, open);
    DrawPieces(dc, CoveringRun(LineGlyph, LineLength, to - f.Left, advance), WordMarkBox(f, f.Left, to, dy));
    if (!open) DrawPieces(dc, GlyphText(HookGlyph), WordMarkBox(f, b.Left, b.Right, dy));
}
