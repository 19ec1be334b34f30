#include "editor/document/arc_carry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/document/document_state.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/line_align.h"
#include "editor/layout/span_geometry.h"

namespace {

// Ties and slurs: the arcs whose stored height is the editor's proposal. A
// dotted bow's height places its ends, which stay whatever its span.
bool isProposedStart(int32_t type) { return type == 72 || type == 150; }
bool isSlurEnd(int32_t type) { return type == 73 || type == 151 || type == 153; }
bool isGlideEnd(int32_t type) { return type == 122 || type == 147 || type == 149; }

const aWordInfo& wordOf(const DocumentState& d, int32_t k) { return d.WordInfo.at(static_cast<size_t>(k)); }

// How far apart the centres of the words stand on one line left-aligned, by
// their widths and spacing alone: each word before the end takes the next on
// by its width and its spacing, a grace note tied to the next by its width,
// a stacked word not at all. Where the line is laid out, this is where it
// puts them; it holds as well between edits the layout has not yet seen.
float spacedBetween(const DocumentState& d, int32_t start, int32_t end) {
    float sum = (wordOf(d, end).WdSize.cx - wordOf(d, start).WdSize.cx) / 2;
    for (int32_t k = start; k < end; ++k) {
        const aWordInfo& w = wordOf(d, k);
        if (SpacedWord(d, k))
            sum += w.WdSize.cx + w.WdSpace;
        else if (InGroup38(d, k))
            sum += w.WdSize.cx;
    }
    return sum;
}

// The word on the line up to `last` that ends the arc with the pair number,
// as the drawing pairs them; -1 when none does or a glide's end does.
int32_t endOnLine(const DocumentState& d, int32_t start, int32_t last, int32_t pair) {
    for (int32_t k = start + 1; k <= last; ++k)
        for (const aExtralWordInfo& m : wordOf(d, k).ExtralWordInfo) {
            if (m.ExtralWordVal2 != pair) continue;
            if (isSlurEnd(m.IndexType)) return k;
            if (isGlideEnd(m.IndexType)) return -1;
        }
    return -1;
}

float proposal(const DocumentState& d, int32_t start, float distance, float beyond) {
    const aWordInfo& a = wordOf(d, start);
    return ProposedArcSteps(distance, beyond, a.WdSize.cx, static_cast<float>(a.nLogFont.lfHeight), 1);
}

}  // namespace

ArcCarry::ArcCarry(const DocumentState& d, int32_t first, int32_t last) {
    const int32_t words = d.FileInfo.WordCount;
    if (words <= 0 || d.LineList.empty()) return;
    first = std::clamp(first, 0, words - 1);
    last = std::clamp(last, first, words - 1);
    const int32_t lines = static_cast<int32_t>(d.LineList.size());
    for (int32_t l = LineOfWord(d, first); l >= 0 && l < lines; ++l) {
        const aLineInfo& line = d.LineList[static_cast<size_t>(l)];
        if (line.Start > last) break;
        const int32_t lineLast = std::min(line.Start + line.Length, words) - 1;
        for (int32_t s = line.Start; s <= std::min(last, lineLast); ++s) {
            const auto& marks = wordOf(d, s).ExtralWordInfo;
            for (int16_t slot = 0; slot < static_cast<int16_t>(marks.size()); ++slot) {
                const aExtralWordInfo& m = marks[static_cast<size_t>(slot)];
                if (!isProposedStart(m.IndexType)) continue;
                const int32_t e = endOnLine(d, s, lineLast, m.ExtralWordVal2);
                if (e < first) continue;
                arcs_.push_back(
                    {s, slot, e, spacedBetween(d, s, e), FirstGapBeyondEnd(d, s, e), m.ExtralWordVal1});
            }
        }
    }
}

int32_t ArcCarry::FirstWord(int32_t otherwise) const {
    int32_t word = otherwise;
    for (const Arc& arc : arcs_) word = std::min(word, arc.start);
    return word;
}

void ArcCarry::Apply(DocumentState& d, int32_t insertedAt, int32_t inserted) const {
    for (const Arc& arc : arcs_) {
        const auto shifted = [&](int32_t w) { return inserted > 0 && w >= insertedAt ? w + inserted : w; };
        const int32_t start = shifted(arc.start), end = shifted(arc.end);
        if (end >= d.FileInfo.WordCount) continue;
        const double change =
            proposal(d, start, spacedBetween(d, start, end), FirstGapBeyondEnd(d, start, end)) -
            proposal(d, start, arc.distance, arc.beyond);
        // The low half holds the height; the rest of the value stays.
        const auto low = static_cast<int16_t>(static_cast<uint16_t>(arc.value & 0xFFFF));
        const double height =
            std::clamp<double>(low + std::nearbyint(change), std::numeric_limits<int16_t>::min(),
                               std::numeric_limits<int16_t>::max());
        aExtralWordInfo& mark =
            d.WordInfo.at(static_cast<size_t>(start)).ExtralWordInfo.at(static_cast<size_t>(arc.slot));
        mark.ExtralWordVal1 = arc.value - low + static_cast<int32_t>(height);
    }
}
