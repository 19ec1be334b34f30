/*
 * Linear scans of the word array, forward or backward, that stop at the first match; each clamps
 * its bounds to the stored words, since kindAt indexes unchecked.
 */
#include "editor/control/send_msg/word_kinds.h"

#include <algorithm>

#include "editor/document/document_state.h"

namespace {

uint8_t kindAt(const DocumentState& d, int32_t i) { return d.WordInfo[static_cast<size_t>(i)].IsJpGcCtl; }

int32_t wordCount(const DocumentState& d) {
    // WordInfo can hold spare entries past WordCount, so the smaller of the two limits a scan.
    return std::min(d.FileInfo.WordCount, static_cast<int32_t>(d.WordInfo.size()));
}

}  // namespace

KindFound FindKindIn(const DocumentState& d, int32_t s, int32_t n, uint8_t k) {
    for (int32_t i = std::max(s, 0); i < std::min(s + n, wordCount(d)); ++i)
        if (kindAt(d, i) == k) return {true, i};
    return {false, 0};
}

KindFound FindKindBefore(const DocumentState& d, int32_t s, uint8_t k) {
    for (int32_t i = std::min(s, wordCount(d)) - 1; i >= 0; --i)
        if (kindAt(d, i) == k) return {true, i};
    return {false, s - 1};
}

TextKind FirstTextKindIn(const DocumentState& d, int32_t s, int32_t n) {
    for (int32_t i = std::max(s, 0); i < std::min(s + n, wordCount(d)); ++i)
        if (kindAt(d, i) != KindPartEnd) return {kindAt(d, i), i};
    return {KindPartEnd, s + n};
}

TextKind LastTextKindBefore(const DocumentState& d, int32_t s) {
    for (int32_t i = std::min(s, wordCount(d)) - 1; i >= 0; --i)
        if (kindAt(d, i) != KindPartEnd) return {kindAt(d, i), i};
    // With only paragraph marks before s, KindText leads the status tables to lyric input, in the
    // font of word s itself.
    return {KindText, s};
}
