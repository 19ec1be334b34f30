#include "editor/layout/source_lines.h"

#include <algorithm>

#include "editor/document/document_state.h"

namespace {

bool sameWords(const aLineInfo& was, const aLineInfo& now, int32_t wordDelta) {
    return was.Start + wordDelta == now.Start && was.Length == now.Length;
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
    for (int32_t* line : {&d.CpAlignSourceLine, &d.XjAlignSourceLine}) {
        if (*line < first + kept) continue;
        if (*line >= first + count - moved)
            *line += n - count;
        else
            *line = std::max(first, std::min(*line, first + n - moved - 1));
    }
}
