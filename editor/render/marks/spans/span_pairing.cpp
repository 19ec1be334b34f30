// The spanning marks of a word: which figure a start or end mark draws, found
// by looking for its partner on its own laid-out line. A pair on one line is
// drawn once, from its start; a pair across lines draws a piece on the start's
// line from its start mark and one on the end's line from its end mark; lines
// between get nothing. Pair numbers are compared whole.
#include <algorithm>
#include <initializer_list>

#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/spans/span_words.h"

namespace {

constexpr int32_t TupletStart = 74;
constexpr int32_t TupletEnd = 75;
constexpr int32_t BigGlissandoStart = 144;
constexpr int32_t ClosedVoltaStart = 89, ClosedVoltaEnd = 90, OpenVoltaStart = 91, OpenVoltaEnd = 92;

bool isOneOf(int32_t type, std::initializer_list<int32_t> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}
constexpr std::initializer_list<int32_t> kSpanStarts = {72, 121, 146, 148, 150, 152};
constexpr std::initializer_list<int32_t> kSlurEnds = {73, 151, 153};
constexpr std::initializer_list<int32_t> kGlideEnds = {122, 147, 149};

const aExtralWordInfo& slotOf(const DocumentState& d, int32_t word, int16_t slot) {
    return d.WordInfo.at(static_cast<size_t>(word)).ExtralWordInfo.at(static_cast<size_t>(slot));
}

// The first mark, from word `from` on by `step` up to word `to`, slot by
// slot, that the test accepts; nullptr when none does. `at` gets its word.
template <typename Test>
const aExtralWordInfo* findMark(const DocumentState& d, int32_t from, int32_t step, int32_t to, Test test,
                                int32_t* at) {
    for (int32_t k = from; step > 0 ? k <= to : k >= to; k += step) {
        if (k < 0 || k >= d.FileInfo.WordCount) break;
        for (const aExtralWordInfo& m : d.WordInfo[static_cast<size_t>(k)].ExtralWordInfo) {
            if (test(m)) {
                if (at) *at = k;
                return &m;
            }
        }
    }
    return nullptr;
}

}  // namespace

void DrawEditWin::DrawSpanningMark(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word,
                                   int16_t slot) {
    const aExtralWordInfo mark = slotOf(d, word, slot);
    const int32_t type = mark.IndexType;
    if (type == GraceMark) {
        DrawYiYin(dc, word, mark.ExtralWordVal1, mark.ExtralWordVal2);
    } else if (isOneOf(type, kSpanStarts)) {
        DrawSpanStart(dc, graphics, word, slot, type);
    } else if (isOneOf(type, kSlurEnds) || isOneOf(type, kGlideEnds)) {
        DrawSpanEnd(dc, word, slot, type);
    } else if (type == TupletStart) {
        DrawLinYingStart(dc, graphics, word, slot);
    } else if (type == TupletEnd) {
        DrawLinYingEnd(dc, word, slot);
    } else if (type == ClosedVoltaStart || type == OpenVoltaStart) {
        DrawTFZStart(dc, word, slot);
    } else if (type == ClosedVoltaEnd || type == OpenVoltaEnd) {
        DrawTFZEnd(dc, word, slot, type == OpenVoltaEnd);
    } else if (type == BigGlissandoStart) {
        DrawBigHuaYing(graphics, word, slot);
    }
}

void DrawEditWin::DrawSpanStart(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word,
                                int16_t slot, int32_t type) {
    const SpanLine line = SpanLineOf(d, word);
    const aExtralWordInfo mark = slotOf(d, word, slot);
    int32_t end = -1;
    // The end's type chooses the figure; marks of other kinds that happen to
    // carry the number are passed over.
    const aExtralWordInfo* partner = findMark(
        d, word + 1, 1, line.last,
        [&](const aExtralWordInfo& m) {
            return m.ExtralWordVal2 == mark.ExtralWordVal2 &&
                   (isOneOf(m.IndexType, kSlurEnds) || isOneOf(m.IndexType, kGlideEnds));
        },
        &end);
    if (!partner)
        DrawHuXianArc(dc, word, line.end, mark.ExtralWordVal1, type);
    else if (isOneOf(partner->IndexType, kSlurEnds))
        DrawLianDunGongSpan(dc, graphics, word, end, mark.ExtralWordVal1, type);
    else
        DrawYaXianHuaYingSpan(dc, graphics, word, end, mark.ExtralWordVal1, type);
}

void DrawEditWin::DrawSpanEnd(plat::gdi::Dc& dc, int32_t word, int16_t slot, int32_t type) {
    const SpanLine line = SpanLineOf(d, word);
    const aExtralWordInfo mark = slotOf(d, word, slot);
    // Any start with the number before it on the line draws the whole figure,
    // as the start takes any end with its number.
    const bool startOnLine = findMark(
        d, word - 1, -1, line.first,
        [&](const aExtralWordInfo& m) {
            return m.ExtralWordVal2 == mark.ExtralWordVal2 && isOneOf(m.IndexType, kSpanStarts);
        },
        nullptr);
    if (!startOnLine) DrawSpanContinue(dc, line.first, word, mark.ExtralWordVal1, type);
}

void DrawEditWin::DrawLinYingStart(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word,
                                   int16_t slot) {
    setMarkColour(dc, word);
    const SpanLine line = SpanLineOf(d, word);
    const aExtralWordInfo mark = slotOf(d, word, slot);
    const int16_t v = LowWord(mark.ExtralWordVal1);
    const std::u16string text = GetExtralWordVal3(d, word, slot);
    int32_t end = -1;
    const bool endOnLine = findMark(
        d, word + 1, 1, line.last,
        [&](const aExtralWordInfo& m) {
            return m.ExtralWordVal2 == mark.ExtralWordVal2 && m.IndexType == TupletEnd;
        },
        &end);
    if (endOnLine)
        DrawLinYingBracket(dc, graphics, word, end, v, text);
    else
        DrawLinYingStartPart(dc, word, line.end, v, text);
}

void DrawEditWin::DrawLinYingEnd(plat::gdi::Dc& dc, int32_t word, int16_t slot) {
    const SpanLine line = SpanLineOf(d, word);
    const aExtralWordInfo mark = slotOf(d, word, slot);
    const bool startOnLine = findMark(
        d, word - 1, -1, line.first,
        [&](const aExtralWordInfo& m) {
            return m.ExtralWordVal2 == mark.ExtralWordVal2 && m.IndexType == TupletStart;
        },
        nullptr);
    if (!startOnLine) DrawLinYingEndPart(dc, line.first, word, LowWord(mark.ExtralWordVal1));
}

void DrawEditWin::DrawTFZStart(plat::gdi::Dc& dc, int32_t word, int16_t slot) {
    const SpanLine line = SpanLineOf(d, word);
    // Voltas carry no pair number: the first end after the start on its line
    // closes it, and that end's kind says whether it is closed.
    int32_t end = -1;
    const aExtralWordInfo* partner = findMark(
        d, word + 1, 1, line.last,
        [](const aExtralWordInfo& m) { return m.IndexType == ClosedVoltaEnd || m.IndexType == OpenVoltaEnd; },
        &end);
    if (partner)
        DrawTFZWhole(dc, word, end, slot, partner->IndexType == OpenVoltaEnd);
    else
        DrawTFZStartPart(dc, word, line.last, slot);
}

void DrawEditWin::DrawTFZEnd(plat::gdi::Dc& dc, int32_t word, int16_t slot, bool open) {
    const SpanLine line = SpanLineOf(d, word);
    const bool startOnLine = findMark(
        d, word - 1, -1, line.first,
        [](const aExtralWordInfo& m) {
            return m.IndexType == ClosedVoltaStart || m.IndexType == OpenVoltaStart;
        },
        nullptr);
    if (!startOnLine) DrawTFZEndPart(dc, line.index, word, slot, open);
}
