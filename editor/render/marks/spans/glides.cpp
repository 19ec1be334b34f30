// Glides and finger slides drawn on one line: a shallow arc over the notes
// with an arrow head at its right end, and for the finger slides the pad-finger
// (and press) signs at its top. A glide too long for the arc, or split over
// lines, is built of pieces like a slur (see slurs.cpp).
#include <algorithm>
#include <cmath>

#include "editor/document/document_state.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/gdip_primitives.h"
#include "editor/render/marks/spans/span_words.h"

namespace {

constexpr int32_t PadFingerSlide = 146;
constexpr int32_t PressedSlide = 148;
// Degrees to radians as these figures take it.
constexpr double Pi = 3.1416;
double radians(double degrees) { return degrees * Pi / 180; }

// The press sign stands on the string signs' line in its cell; over a glide
// its cell stands 1737 of the font's 2988 units above the pieces' cell, which
// puts the sign about 750 units over the pieces' line.
constexpr double PressRaise = 1737.0 / 2988;

bool hasSigns(int32_t type) { return type == PadFingerSlide || type == PressedSlide; }

}  // namespace

void DrawEditWin::DrawYaXianHuaYingSpan(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t s,
                                        int32_t e, int32_t V, int32_t startType) {
    const aWordInfo& a = SpanWord(d, s);
    const aWordInfo& b = SpanWord(d, e);
    const int32_t v = LowWord(V);
    const float xs = a.Left + a.WdSize.cx / 2;
    const float xe = b.Left + b.WdSize.cx / 2;
    const float L = xe - xs;
    // Reversed, too long for an arc, or stacked (no arc through one point).
    if (L <= 0 || L > 4.1f * a.WdSize.cx) {
        DrawSpanOrnament(dc, s, e, V, static_cast<int16_t>(startType));
        return;
    }
    const float h = 0.15f * L;
    const double R = static_cast<double>(L) * L / 8 / h + h / 2.0;
    const double theta = std::atan((L / 2.0) / (R - h)) * 180 / Pi;
    const double mid = (static_cast<double>(xs) + xe) / 2;
    // The arc stands over its notes as a slur does: its offset, pixels at
    // zoom 1, counts up from the marks' line one font height over the start
    // word's bottom, not from its line's top, which rises with the spacing
    // above the line.
    double base = a.Bottom - a.UpSpace + a.nLogFont.lfHeight - v * scale();

    // The arrow head sits on the arc's right end, turned along it.
    SelectSpanGlyphFont(*this, d, dc, b.nLogFont.lfHeight);
    const double k = MeasureTextGdi(d, MarkLogFont, GlyphText(GlideArrowHead)).cx / 581.0 * 932.0;
    const double phi = radians(90 - theta);
    const double P = R / std::cos(phi);
    const double Q = std::sqrt(P * P - R * R);
    const double T = R * std::sin(phi);
    const double U = (Q - k) * T / Q;
    const double X0 = P - std::sqrt((Q - k) * (Q - k) - U * U);
    const double c = k * std::cos(radians(theta));
    // The arc's ends and the arrow head's tip, its lowest ink, keep the guard
    // over the notes however low its offset puts them. The head stands on a
    // whole pixel: it rises by whole pixels, after the arc.
    const auto escapement = static_cast<int16_t>(MarkPixel(10 * (254 - theta)));
    SelectSpanGlyphFont(*this, d, dc, b.nLogFont.lfHeight, 0, escapement);
    const double head = -h + R - U - c / 2;
    const double notesTop = NotesInkTop(s, e);
    if (std::isfinite(base - c / 2)) base -= guardRise(base - c / 2 + SpanPenWidth() / 2, notesTop);
    if (std::isfinite(base + head))
        base -=
            guardRise(MarkPixel(base + head) +
                          -GlyphInkOf.atPoint(WordLogFont(d, MarkLogFont), GlyphText(GlideArrowHead)).bottom,
                      notesTop);
    const double X = X0 + mid - c / 2;
    const double Y = base + head;
    if (std::isfinite(X) && std::isfinite(Y)) {
        setMarkColour(dc, s);
        dc.textOut(MarkPixel(X), MarkPixel(Y), GlyphText(GlideArrowHead));
    }

    const double Xa = mid - R - c / 2;
    const double Ya = base - h - c / 2;
    GdipArc(graphics, static_cast<float>(Xa), static_cast<float>(Ya), static_cast<float>(2 * R),
            static_cast<float>(2 * R), static_cast<float>(-(theta + 90)), static_cast<float>(2 * theta),
            ArgbFromColorTbl(s), SpanPenWidth(), plat::gdiplus::UnitPixel);

    // The signs stand on the arc's crown as they stand on the line of the pieces.
    if (!hasSigns(startType)) return;
    SelectSpanGlyphFont(*this, d, dc, b.nLogFont.lfHeight);
    setMarkColour(dc, s);
    drawGlideSigns(dc, startType, Xa + R, Ya - dc.textMetrics().tmHeight * PieceLineDepth,
                   b.nLogFont.lfHeight);
}

void DrawEditWin::drawGlideSigns(plat::gdi::Dc& dc, int32_t startType, double centreX, double pieceTop,
                                 int32_t height) {
    if (!hasSigns(startType)) return;
    SelectSpanGlyphFont(*this, d, dc, height);
    // Measured in the font they are drawn in: its cell is the one the pieces
    // stand in, whatever the screen's resolution.
    const SIZEF pad = MeasureTextGdi(d, MarkLogFont, GlyphText(PadFingerSign));
    dc.textOut(MarkPixel(centreX - pad.cx / 2), MarkPixel(pieceTop + pad.cy * 1243 / 2988),
               GlyphText(PadFingerSign));
    if (startType == PressedSlide) {
        const SIZEF press = MeasureTextGdi(d, MarkLogFont, GlyphText(PressSign));
        dc.textOut(MarkPixel(centreX - press.cx / 2), MarkPixel(pieceTop - press.cy * PressRaise),
                   GlyphText(PressSign));
    }
}
