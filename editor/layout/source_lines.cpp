#include "editor/layout/source_lines.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "editor/document/document_state.h"

namespace {

bool sameWords(const aLineInfo& was, const aLineInfo& now, int32_t wordDelta) {
    return was.Start + wordDelta == now.Start && was.Length == now.Length;
}

// The words of consecutive lines.
int32_t wordsOf(std::span<const aLineInfo> lines) {
    return lines.empty() ? 0 : lines.back().Start + lines.back().Length - lines.front().Start;
}

}  // namespace

void FollowSourceLines(DocumentState& d, int32_t first, int32_t count, std::span<const aLineInfo> now,
                       int32_t wordDelta) {
    const auto n = static_cast<int32_t>(now.size());
    const auto was = [&](int32_t k) -> const aLineInfo& {
        return d.LineList.at(static_cast<size_t>(first + k));
    };
    const int32_t both = std::min(count, n);
    int32_t kept = 0;  // lines at the start with the same words
    while (kept < both && sameWords(was(kept), now[static_cast<size_t>(kept)], 0)) ++kept;
    int32_t moved = 0;  // lines at the end with the same words, moved by the edit
    while (moved < both - kept &&
           sameWords(was(count - 1 - moved), now[static_cast<size_t>(n - 1 - moved)], wordDelta))
        ++moved;
    const int32_t words =
        wordsOf(now.subspan(static_cast<size_t>(kept), static_cast<size_t>(n - moved - kept)));
    const std::pair<int32_t*, std::vector<float>*> sources[] = {{&d.CpAlignSourceLine, &d.LyricAlignCols},
                                                                {&d.XjAlignSourceLine, &d.BarAlignCols}};
    for (const auto& [line, columns] : sources) {
        if (*line < first + kept) continue;
        if (*line >= first + count - moved) {
            *line += n - count;
        } else if (*line >= first + n - moved || words < was(*line - first).Length) {
            // Its line is gone or its words no longer fit in what is left of
            // them: the edit deleted them, and the source with them.
            *line = -1;
            columns->clear();
        }
    }
}
