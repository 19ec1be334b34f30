#include "editor/layout/source_lines.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editor/document/align_source_slots.h"
#include "editor/document/document_state.h"

namespace {

// The first word of the old line that the edit left, at its place after the
// edit; none when the edit removed them all. An edit that keeps the number of
// words changed them in place.
std::optional<int32_t> firstWordLeft(const aLineInfo& line, const aInputDat& edit) {
    const int32_t removedFrom = edit.iEditWord;
    const int32_t removedTo =
        edit.iAddLength == edit.iDelLength ? removedFrom : removedFrom + edit.iDelLength;
    const int32_t end = line.Start + line.Length;
    if (line.Start < removedFrom || removedTo <= line.Start) {
        return line.Start < removedFrom ? line.Start : line.Start + edit.iAddLength - edit.iDelLength;
    }
    if (removedTo < end) return removedTo + edit.iAddLength - edit.iDelLength;
    return std::nullopt;
}

// The index among the lines of the one that holds the word; none outside them.
std::optional<int32_t> lineHolding(std::span<const aLineInfo> lines, int32_t word) {
    const auto after = std::upper_bound(lines.begin(), lines.end(), word,
                                        [](int32_t w, const aLineInfo& l) { return w < l.Start; });
    if (after == lines.begin()) return std::nullopt;
    const aLineInfo& line = *(after - 1);
    if (word >= line.Start + line.Length) return std::nullopt;
    return static_cast<int32_t>(after - 1 - lines.begin());
}

}  // namespace

void FollowSourceLines(DocumentState& d, int32_t first, int32_t count, std::span<const aLineInfo> now,
                       const aInputDat& edit) {
    const auto n = static_cast<int32_t>(now.size());
    for (const AlignSourceSlot& s : AlignSourceSlots) {
        int32_t& line = d.*s.docLine;
        if (line < first) continue;
        if (line >= first + count) {
            line += n - count;
            continue;
        }
        const aLineInfo& was = d.LineList.at(static_cast<size_t>(line));
        if (const auto word = firstWordLeft(was, edit)) {
            // Its words were broken anew: it goes with the first of them.
            line = first + lineHolding(now, *word).value_or(std::clamp(line - first, 0, std::max(n - 1, 0)));
            continue;
        }
        d.DeletedSources.*s.line = line;
        d.DeletedSources.*s.columns = std::move(d.*s.docColumns);
        line = -1;
        (d.*s.docColumns).clear();
    }
}
