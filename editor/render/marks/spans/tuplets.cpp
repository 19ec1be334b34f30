// Tuplets: over close notes two arcs meeting at the number; over wider ones a
// straight bracket with hooks and the number in its middle; across a line
// break a bracket to the line's end with the number there, and one from the
// start of the end's line to the end hook.
#include <cmath>

#include "editor/document/document_state.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/gdip_primitives.h"
#include "editor/render/marks/spans/span_words.h"

namespace {

constexpr double Pi = 3.1416;
constexpr float Sagitta = 0.15f;
constexpr int32_t BracketLineLength = 15;
constexpr int32_t StartPartLineLength = 80;
constexpr int32_t EndPartExtraGlyphs = 6;
// Screen pixels by which the long bracket's band reaches above the word's.
constexpr double BracketBandRaise = 2;
constexpr uint32_t NumberOnLine =
    plat::gdi::DtNoClip | plat::gdi::DtSingleLine | plat::gdi::DtVCenter | plat::gdi::DtCenter;

double degrees(double radians) { return radians * 180 / Pi; }

// The start word's font at a share of its height: the tuplet number's.
mLogFont numberFont(const aWordInfo& w, double divisor) {
    mLogFont font = w.nLogFont;
    font.lfHeight = MarkPixel(w.nLogFont.lfHeight / divisor);
    return font;
}

}  // namespace

void DrawEditWin::DrawLinYingBracket(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t s,
                                     int32_t e, int16_t v, const std::u16string& text) {
    const aWordInfo& a = SpanWord(d, s);
    const aWordInfo& b = SpanWord(d, e);
    MarkLogFont = numberFont(a, 1.5);
    const float tw = MeasureTextGdip(d, MarkLogFont, text).cx;
    SelectWordFont(dc, MarkLogFont);
    const float xs = a.Left + a.WdSize.cx / 2;
    const float xe = b.Left + b.WdSize.cx / 2;
    const float mid = (xs + xe) / 2;
    const float L = xe - xs;
    if (L < 0) return;
    if (LongerThan(L, 4.0 * a.WdSize.cx, scale())) {
        DrawLinYingLineBracket(dc, s, e, v, text, tw);
        return;
    }
    // The arcs' ends stand on the tuplet's line, clear of a high dot on
    // either end note; their crown, where the number stands, rises with the span.
    const float h = Sagitta * L;
    const double y0 = a.Bottom + a.nLogFont.lfHeight + RoomSteps(v, TupletRoomSteps, a.nLogFont.lfHeight) - h;
    // Stacked notes leave no arc to draw: the number stands alone.
    if (L > 0) {
        const double R = (4.0 * Sagitta * Sagitta + 1) * L / 8 / Sagitta;
        const double alpha = degrees(std::atan((L / 2.0) / (R - h)));
        const double beta = degrees(std::atan((tw / 2.0) / (R - h)));
        const double t1 = 90 - alpha;
        const double t2 = 90 - beta;
        const auto arc = [&](double start) {
            GdipArc(graphics, static_cast<float>(mid - R), static_cast<float>(y0), static_cast<float>(2 * R),
                    static_cast<float>(2 * R), static_cast<float>(start), static_cast<float>(t2 - t1),
                    ArgbFromColorTbl(s), TupletPenWidth(), plat::gdiplus::UnitPixel);
        };
        arc(t1 + 180);
        arc(360 - t2);
    }
    dc.drawText(text, MarkBox(mid - tw / 2, y0, mid + tw / 2, y0), NumberOnLine);
}

void DrawEditWin::DrawLinYingLineBracket(plat::gdi::Dc& dc, int32_t s, int32_t e, int16_t v,
                                         const std::u16string& text, float gap) {
    const aWordInfo& a = SpanWord(d, s);
    const aWordInfo& b = SpanWord(d, e);
    const double dy = RoomSteps(v, TupletRoomSteps, a.nLogFont.lfHeight);
    // The band's top stands a little above the word's, by as much on paper as on screen.
    const double top = a.Top - a.UpSpace + dy - BracketBandRaise * scale();
    const double bottom = a.Bottom - a.UpSpace + dy;
    const double c = ((b.Right + b.Left) / 2.0 + (a.Right + a.Left) / 2.0) / 2;
    const double tw = MeasureTextGdip(d, MarkLogFont, text).cx;

    SelectSpanGlyphFont(*this, d, dc, a.nLogFont.lfHeight);
    setMarkColour(dc, s);
    const double line = PieceLine(dc, a, dy);
    dc.drawText(GlyphText(SpanStartPiece), MarkBox(a.Left, top, a.Left + a.WdSize.cx, bottom),
                FreeBottom | plat::gdi::DtRight);
    dc.drawText(GlyphText(SlurEndPiece), MarkBox(b.Left, top, b.Left + b.WdSize.cx, bottom), FreeBottom);
    const double advance = MeasureTextGdi(d, MarkLogFont, GlyphText(SpanBodyPiece)).cx;
    const double leftEnd = c - gap;
    DrawPieces(dc, CoveringRun(SpanBodyPiece, BracketLineLength, leftEnd - a.Left - a.WdSize.cx, advance),
               MarkBox(a.Left + a.WdSize.cx, top, leftEnd, bottom));
    const double rightStart = c + gap;
    DrawPieces(dc, CoveringRun(SpanBodyPiece, BracketLineLength, b.Left - rightStart, advance),
               MarkBox(rightStart, top, b.Left, bottom), plat::gdi::DtCenter);
    // The number stands in the bracket's gap, centred on its line.
    MarkLogFont = numberFont(a, 1.5);
    SelectWordFont(dc, MarkLogFont);
    setMarkColour(dc, s);
    dc.drawText(text, MarkBox(c - tw / 2, line, c + tw / 2, line), NumberOnLine);
}

void DrawEditWin::DrawLinYingStartPart(plat::gdi::Dc& dc, int32_t s, int32_t last, int16_t v,
                                       const std::u16string& text) {
    const aWordInfo& a = SpanWord(d, s);
    const aWordInfo& l = SpanWord(d, last);
    SelectSpanGlyphFont(*this, d, dc, a.nLogFont.lfHeight);
    const double dy = RoomSteps(v, TupletRoomSteps, a.nLogFont.lfHeight);
    const double line = PieceLine(dc, a, dy);
    const double tw = MeasureTextGdip(d, MarkLogFont, text).cx;
    const double xn = l.Right - tw;
    const double advance = MeasureTextGdi(d, MarkLogFont, GlyphText(SpanBodyPiece)).cx;
    const std::u16string run =
        GlyphText(SpanStartPiece) + CoveringRun(SpanBodyPiece, StartPartLineLength, xn - a.Left, advance);
    DrawPieces(dc, run, WordMarkBox(a, a.Left, xn, dy));
    // The number ends the bracket at the line's end, on its line.
    MarkLogFont = numberFont(a, 2);
    SelectWordFont(dc, MarkLogFont);
    dc.drawText(text, MarkBox(xn, line, l.Right, line), NumberOnLine & ~plat::gdi::DtCenter);
}

void DrawEditWin::DrawLinYingEndPart(plat::gdi::Dc& dc, int32_t first, int32_t e, int16_t v) {
    const aWordInfo& f = SpanWord(d, first);
    const aWordInfo& b = SpanWord(d, e);
    SelectSpanGlyphFont(*this, d, dc, f.nLogFont.lfHeight);
    setMarkColour(dc, e);
    const double dy = RoomSteps(v, TupletRoomSteps, f.nLogFont.lfHeight);
    const double top = f.Top - b.UpSpace + dy;
    const double bottom = f.Bottom - b.UpSpace + dy;
    const double advance = MeasureTextGdi(d, MarkLogFont, GlyphText(SpanBodyPiece)).cx;
    const PieceRange end = EndPieceOver(d, MarkLogFont, SlurEndPiece, b);
    DrawPieces(
        dc, CoveringRun(SpanBodyPiece, int64_t{e} - first + EndPartExtraGlyphs, end.left - f.Left, advance),
        MarkBox(f.Left, top, end.left, bottom));
    DrawPieces(dc, GlyphText(SlurEndPiece), MarkBox(end.left, top, end.right, bottom));
}
