// Grace notes: the word's digit and octave dots drawn raised above its box,
// and under the first word of a group a beam and the group's slur. A group
// takes the colour of its main note: the note after a group before it, the
// note before a group after it.
#include <algorithm>
#include <string>

#include "editor/document/document_state.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/spans/span_words.h"

namespace {

constexpr uint32_t GraceFormat = plat::gdi::DtSingleLine | plat::gdi::DtBottom | plat::gdi::DtCenter;
constexpr int32_t RaiseSteps = 32;
constexpr int32_t LowDotSteps = 12;
constexpr int32_t FirstOfGroup = 1;
constexpr int32_t LastBeforeKind = 3;  // kinds 1 to 3 go before their note, 4 to 6 after

// The beam's and the slur's distance below the duration lines, by the lowest
// octave dot of the group.
struct GroupDepth {
    uint8_t upToYG;
    double beam;
    double slur;
};
constexpr GroupDepth kDepths[] = {{3, 12, 14}, {4, 15, 17}, {5, 18, 20}, {6, 22, 24}};

}  // namespace

void DrawEditWin::DrawYiYin(plat::gdi::Dc& dc, int32_t i, int32_t G, int32_t V2) {
    const aWordInfo& w = SpanWord(d, i);
    const int32_t count = d.FileInfo.WordCount;
    const int32_t n = G > LastBeforeKind ? G - LastBeforeKind : G;
    // A group of a kind that exists, whose words and main note all lie in the document.
    const bool before = G >= 1 && G <= LastBeforeKind;
    const bool grouped = V2 == FirstOfGroup && G >= 1 && G <= 2 * LastBeforeKind && int64_t{i} + n <= count &&
                         (!before || int64_t{i} + G < count);
    if (grouped && before)
        setMarkColour(dc, i + G);
    else if (grouped && i > 0)
        setMarkColour(dc, i - 1);

    const double height = w.nLogFont.lfHeight;
    const double r = RaiseSteps * height / 20.4 - w.UpSpace;
    const auto box = [&](double left, double right, double dy) {
        return MarkBox(left, w.Top + dy, right, w.Bottom + dy);
    };
    SelectWordFont(dc, DrawnFont(d, w));
    dc.drawText(WordText(d, w), box(w.Left, w.Left + w.WdSize.cx, r), GraceFormat);

    const aFontTbl& entry = FontEntryOf(d, w.nLogFont.FontTblIndex);
    SelectSpanGlyphFont(*this, d, dc, w.nLogFont.lfHeight);
    if (w.YG >= 1 && w.YG <= 6) {
        const double o =
            w.YG <= 3 ? r + entry.hYg * height / 20.4 : r - (entry.hYc + LowDotSteps) * height / 20.4;
        dc.drawText(GlyphText(static_cast<uint16_t>(w.YG + 35)), box(w.Left, w.Left + w.WdSize.cx, o),
                    GraceFormat);
    }
    if (!grouped) return;

    uint8_t lowest = 0;
    for (int32_t k = i; k < i + n; ++k) lowest = std::max(lowest, SpanWord(d, k).YG);
    const auto* depth = std::find_if(std::begin(kDepths), std::end(kDepths),
                                     [&](const GroupDepth& g) { return lowest <= g.upToYG; });
    if (depth == std::end(kDepths)) return;
    const double right = SpanWord(d, i + n - 1).Right;
    dc.drawText(u"SSSS", box(w.Left, right, r - (entry.hYc + depth->beam) * height / 20.4), GraceFormat);
    dc.drawText(before ? u"U" : u"T", box(w.Left, right, r - (entry.hYc + depth->slur) * height / 20.4),
                GraceFormat);
}
