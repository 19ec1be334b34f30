// Crescendo and diminuendo wedges, whole or in the halves that a line break
// splits them into, as two anti-aliased lines.
#include <algorithm>

#include "editor/document/document_state.h"
#include "editor/document/word_lookup.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/gdip_primitives.h"
#include "editor/render/marks/mark_geometry.h"
#include "platform/window/window.h"

namespace {

// How far each end opens, as a share of the half opening.
struct Hairpin {
    int32_t type;
    float start;
    float end;
};

constexpr Hairpin kHairpins[] = {
    {81, 0, 1},    // crescendo
    {82, 1, 0},    // diminuendo
    {83, 0.5, 1},  // crescendo continued after a line break
    {84, 1, 0.5},  // diminuendo ending a line
};
constexpr int32_t CrescendoMark = 81;

// A wedge over n words opens by its length divided by the divisor of the
// first bound n does not pass: longer wedges open relatively less.
struct Opening {
    int32_t upTo;
    int32_t divisor;
};
constexpr Opening kOpenings[] = {{3, 15},  {6, 20},  {9, 23},  {12, 25}, {15, 30}, {18, 34}, {20, 37},
                                 {25, 40}, {30, 45}, {40, 50}, {50, 55}, {80, 70}, {120, 90}};

int32_t divisorOf(int64_t n) {
    if (n < 0) return 0;
    for (const Opening& o : kOpenings)
        if (n <= o.upTo) return o.divisor;
    return 0;
}

}  // namespace

void DrawEditWin::DrawHairpin(plat::gdiplus::Graphics& graphics, int32_t word, int16_t slot) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    const aExtralWordInfo mark = w.ExtralWordInfo.at(static_cast<size_t>(slot));
    const auto* pin = std::find_if(std::begin(kHairpins), std::end(kHairpins),
                                   [&](const Hairpin& p) { return p.type == mark.IndexType; });
    if (pin == std::end(kHairpins)) return;
    const bool crescendo = pin->type == CrescendoMark;

    // The span is bounded before any word of it is read: one reaching past
    // the document is drawn to its last word, and every kind stops at the
    // end of its line, so that it runs rightwards from its note. The stored
    // span stays as it is.
    const int64_t n = mark.ExtralWordVal2;
    int32_t end = n < 0 ? word : static_cast<int32_t>(std::min<int64_t>(word + n, d.FileInfo.WordCount - 1));
    bool cutAtLineEnd = false;
    if (n >= 0) {
        const aLineInfo& line = d.LineList.at(static_cast<size_t>(LineOfWord(d, word)));
        // Past the line's end, also where the song ends there.
        cutAtLineEnd = word + n > int64_t{line.Start} + line.Length - 1;
        end = std::min(end, line.Start + line.Length - 1);
    }
    const int32_t divisor = divisorOf(n < 0 ? n : end - word);
    if (divisor == 0) {
        plat::beep();
        return;
    }

    const aWordInfo& last = d.WordInfo.at(static_cast<size_t>(end));
    const double x1 = w.Left;
    // A wedge cut short by its line's end reaches that end, whichever way it opens.
    const double x2 = crescendo || cutAtLineEnd ? last.Right : last.Left;
    // The offset counts from the marks' reference line, one font height above
    // the word's bottom, as a tuplet's does: the menu's offset then lifts the
    // wedge over the note and its dots, level with the dynamics.
    const float y0 = static_cast<float>((crescendo ? w.Bottom : w.Bottom - w.UpSpace) + w.nLogFont.lfHeight +
                                        MarkSteps(mark.ExtralWordVal1, w.nLogFont.lfHeight));
    const double h = (x2 - x1) / divisor;
    const uint32_t colour = ArgbFromColorTbl(word);
    for (const int side : {1, -1}) {
        GdipLine(graphics, MarkPixel(x1), MarkPixel(y0 + side * pin->start * h), MarkPixel(x2),
                 MarkPixel(y0 + side * pin->end * h), colour, MarkPenWidth(), plat::gdiplus::UnitPixel);
    }
}
