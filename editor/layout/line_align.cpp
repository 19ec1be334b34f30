#include "editor/layout/line_align.h"

#include <algorithm>
#include <cstdlib>

#include "editor/document/document_state.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/part_info.h"

namespace {

bool isStacked(const aWordInfo& w) { return std::abs(w.ShuPai.Number) >= 2; }

// Where the first word of a line starts, by alignment; false when the method
// leaves the words where they are.
bool startOf(const DocumentState& d, Alignment method, const aLineInfo& ln, float& start) {
    const float width = ln.Right - ln.Left;
    const float limit = d.ParaRightLimit;
    switch (method) {
        case AlignmentNear:
        case AlignmentDisperse:
        case AlignmentCpDq:
        case AlignmentxjDq:
            start = ln.Left;
            return true;
        case AlignmentCenter:
            start = (limit + ln.Left) / 2 - width / 2;
            break;
        case AlignmentFar:
            start = limit - width;
            break;
        default:
            return false;
    }
    // A line wider than the room before its limit starts no further left
    // than the paper's edge.
    if (d.WriteWidth > 0) start = std::max(start, 0.0f);
    return true;
}

// Where the right limit stands at the paper's edge, a line whose last word
// crosses it is moved in, as far as its first word allows, to end on the paper.
void keepOnPaper(DocumentState& d, int32_t s, int32_t e) {
    const float paperEdge = d.WriteWidth + 2.0f * static_cast<float>(d.WriteLeftPx);
    float end = 0;
    float begin = paperEdge;
    for (int32_t k = s; k <= e; ++k) {
        const aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
        end = std::max(end, w.Right);
        begin = std::min(begin, w.Left);
    }
    const float over = std::min(end - paperEdge, begin);
    if (over <= 0) return;
    for (int32_t k = s; k <= e; ++k) {
        aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
        w.Left -= over;
        w.Right -= over;
    }
}

// Stacked words at the head of a line, whose base ended the previous line,
// are centred on the first word of their own line that takes room.
float headStackCentre(const DocumentState& d, int32_t s, int32_t e, float start) {
    for (int32_t k = s; k <= e; ++k) {
        const aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
        if (!isStacked(w)) return start + w.WdSize.cx / 2;
    }
    return start;
}

// The one placement loop: words s..loopEnd are placed from start, each spaced
// word followed by its spacing plus gap, and the word after them ends at its
// own width.
void placeWords(DocumentState& d, int32_t s, int32_t e, int32_t loopEnd, float start, float gap) {
    auto& words = d.WordInfo;
    words[static_cast<size_t>(s)].Left = start;
    float x = start;
    float centre = headStackCentre(d, s, e, start);
    for (int32_t k = s; k <= loopEnd; ++k) {
        aWordInfo& w = words[static_cast<size_t>(k)];
        if (InGroup38(d, k)) {
            w.Right = w.Left + w.WdSize.cx;
            x = w.Right;
        } else if (!isStacked(w)) {
            w.Right = w.Left + w.WdSize.cx + w.WdSpace + gap;
            if (w.ShuPai.Number != 0) centre = w.Left + w.WdSize.cx / 2;
            x = w.Right;
        } else {
            w.Left = centre - w.WdSize.cx / 2;
            w.Right = centre + w.WdSize.cx / 2;
        }
        words[static_cast<size_t>(k + 1)].Left = x;
    }
    aWordInfo& after = words[static_cast<size_t>(loopEnd + 1)];
    after.Right = after.Left + after.WdSize.cx;
}

void alignLine(DocumentState& d, Alignment method, const aLineInfo& ln) {
    float start = 0;
    if (!startOf(d, method, ln, start) || ln.Length < 1) return;
    const int32_t s = ln.Start;
    const int32_t e = ln.Start + ln.Length - 1;
    const int32_t spaced = ln.NormalSpaceNum;
    if (method != AlignmentDisperse || spaced < 2) {
        placeWords(d, s, e, e - 1, start, 0);
        if (d.ParaEndsAtPaper) keepOnPaper(d, s, e);
        return;
    }
    // Dispersed: the room left to the limit is shared by the gaps, and a
    // paragraph mark stands at the limit.
    const float limit = d.ParaRightLimit;
    const float gap = (limit - ln.Left - (ln.Right - ln.Left)) / static_cast<float>(spaced - 1);
    const bool endsWithMark = ln.LineIsCtl != VbFalse;
    placeWords(d, s, e, endsWithMark ? e - 2 : e - 1, start, gap);
    if (endsWithMark) {
        aWordInfo& mark = d.WordInfo[static_cast<size_t>(e)];
        mark.Left = limit;
        mark.Right = limit + mark.WdSize.cx;
    }
    if (d.ParaEndsAtPaper) keepOnPaper(d, s, e);
}

}  // namespace

bool SpacedWord(const DocumentState& d, int32_t k) {
    return !InGroup38(d, k) && !isStacked(d.WordInfo[static_cast<size_t>(k)]);
}

void AlignLines(DocumentState& d, int32_t part, int32_t firstLine, int32_t lastLine) {
    const Alignment method = PartAt(d, part).AlignmentMethod;
    for (int32_t i = firstLine; i <= lastLine; ++i)
        alignLine(d, method, d.NewLineList[static_cast<size_t>(i)]);
}

float AlignmentRoom(const DocumentState& d, int32_t first, int32_t last) {
    const int32_t line = LineOfWord(d, first);
    if (line < 0 || line >= static_cast<int32_t>(d.LineList.size())) return 0;
    const aLineInfo& ln = d.LineList[static_cast<size_t>(line)];
    const int32_t lineEnd = std::min(ln.Start + ln.Length, d.FileInfo.WordCount) - 1;
    float sum = 0;
    for (int32_t k = std::max(first, ln.Start); k < last && k < lineEnd; ++k) {
        if (!SpacedWord(d, k)) continue;
        const aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
        sum += std::max(w.Right - w.Left - w.WdSize.cx - w.WdSpace, 0.0f);
    }
    return sum;
}
