/*
 * Edits the document's word, brace and line vectors in place and adjusts their counts in the same
 * call. The word and brace routines first resize to the count plus one, so a vector that arrives
 * exactly full and one that already has its spare are treated alike. A word move copies the run to
 * WordBuffer, deletes it, then inserts it at the adjusted target, with LenClipboardWd carrying the
 * length.
 */
#include "editor/undo/DoArray.h"

#include <algorithm>

#include "editor/document/document_state.h"

namespace {

// Arrays from a reader hold exactly their count; the edits keep one spare.
template <typename Array>
void resizeWithSpare(Array& a, int32_t count) {
    a.resize(static_cast<size_t>(count) + 1);
}

}  // namespace

void DoArray::InstrWordArray(int32_t pos, int32_t n) {
    if (n == 0) return;
    if (n < 0) {
        // With pos 8 and n -3 the gap covers slots 5 to 7.
        pos += n;
        n = -n;
    }
    auto& words = d_.WordInfo;
    const int32_t oldCount = d_.FileInfo.WordCount;
    resizeWithSpare(words, oldCount);
    d_.FileInfo.WordCount = oldCount + n;
    // The spare moves up with the tail: 10 words in 11 entries become 13 in 14.
    words.insert(words.begin() + pos, static_cast<size_t>(n), aWordInfo{});
}

void DoArray::DelWordArray(int32_t& pos, int32_t& n) {
    if (n == 0) return;
    if (n < 0) {
        pos += n;
        n = -n;
    }
    auto& words = d_.WordInfo;
    resizeWithSpare(words, d_.FileInfo.WordCount);
    words.erase(words.begin() + pos, words.begin() + pos + n);
    d_.FileInfo.WordCount -= n;
    resizeWithSpare(words, d_.FileInfo.WordCount);
}

void DoArray::DragDropArray(int32_t& ToPos, int32_t& OutPos, int32_t& n) {
    // Needs a positive n: the copy runs before DelWordArray could normalise a negative one, and
    // zero would leave the previous run in the buffer.
    CopyToBuffer(OutPos, n);
    DelWordArray(OutPos, n);
    // The removal has shifted a later target down by n.
    InsertBuffer(ToPos < OutPos ? ToPos : ToPos - n);
}

bool DoArray::ClipboardWord(bool clipboardHasText) const { return clipboardHasText || LenClipboardWd != 0; }

void DoArray::DelHwWordInfo(int32_t& pos, int32_t& n) {
    if (n == 0) return;
    auto& braces = d_.HwWordInfo;
    resizeWithSpare(braces, d_.FileInfo.HwWordCount);
    braces.erase(braces.begin() + pos, braces.begin() + pos + n);
    d_.FileInfo.HwWordCount -= n;
    resizeWithSpare(braces, d_.FileInfo.HwWordCount);
}

void DoArray::AddHwWordInfo(int32_t& pos, int32_t& n) {
    if (n == 0) return;
    auto& braces = d_.HwWordInfo;
    resizeWithSpare(braces, d_.FileInfo.HwWordCount);
    d_.FileInfo.HwWordCount += n;
    braces.insert(braces.begin() + pos, static_cast<size_t>(n), aHwWordInfo{});
}

void DoArray::DelLineArray(int32_t& pos, int32_t& n) {
    if (n <= 0) return;
    // The layout keeps LineList exactly LineCount long.
    auto& lines = d_.LineList;
    lines.erase(lines.begin() + pos, lines.begin() + pos + n);
    d_.LineCount -= n;
}

void DoArray::InsertBuffer(int32_t pos) {
    // The gap comes first because the insertion may reallocate WordInfo, which would invalidate an
    // iterator taken earlier.
    InstrWordArray(pos, LenClipboardWd);
    std::copy(WordBuffer.begin(), WordBuffer.begin() + LenClipboardWd, d_.WordInfo.begin() + pos);
}

void DoArray::CopyToBuffer(int32_t pos, int32_t n) {
    if (n == 0) return;
    WordBuffer.assign(d_.WordInfo.begin() + pos, d_.WordInfo.begin() + pos + n);
    LenClipboardWd = n;
}
