/*
 * Finds a word's line or page by binary search over the laid-out lists, and the word at an x by
 * comparing word centres. The grace-note functions read each word's GraceMark record, whose first
 * value gives the group's kind and whose second gives the word's place in it. Line, page and x
 * lookups depend on the last layout, while the group tests need only the words and their marks.
 */
#include "editor/document/word_lookup.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "editor/document/clamp16.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/document/selection.h"
#include "platform/text/text.h"
#include "platform/window/window.h"

namespace {

int16_t graceValue(const DocumentState& d, int32_t word) {
    return clamp16(GetExtralByType(d, word, GraceMark).ExtralWordVal1);
}

bool hasGraceMark(const DocumentState& d, int32_t word) {
    return GetExtralByType(d, word, GraceMark).IndexType == GraceMark;
}

// The first and last word of the grace-note group that holds the word, when
// every note of it is in place; the word alone otherwise, so a group broken
// in a file never widens past the document's ends nor onto other words.
std::pair<int32_t, int32_t> wholeGroup(const DocumentState& d, int32_t word) {
    const aExtralWordInfo e = GetExtralByType(d, word, GraceMark);
    const int32_t kind = e.ExtralWordVal1;
    const int32_t size = kind > 3 ? kind - 3 : kind;
    // Kinds 4 to 6 have the sizes of kinds 1 to 3, so kind 5 is a group of two; places count from
    // 1 up to the size.
    if (e.IndexType != GraceMark || kind < 1 || kind > 6 || e.ExtralWordVal2 < 1 || e.ExtralWordVal2 > size)
        return {word, word};
    // With kind 6 at place 2, word 10 gives size 3, first 9 and last 11.
    const int32_t first = word - (e.ExtralWordVal2 - 1);
    const int32_t last = first + size - 1;
    if (first < 0 || last >= d.FileInfo.WordCount) return {word, word};
    for (int32_t k = first; k <= last; ++k) {
        const aExtralWordInfo g = GetExtralByType(d, k, GraceMark);
        if (g.IndexType != GraceMark || g.ExtralWordVal1 != kind || g.ExtralWordVal2 != k - first + 1)
            return {word, word};
    }
    return {first, last};
}

int32_t wordCentre(const DocumentState& d, int32_t k) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(k));
    // Floor rounds down on both sides of zero: edges 10 and 15 give 12.
    return static_cast<int32_t>(std::floor((w.Left + w.Right) / 2));
}

}  // namespace

// The entry of a laid-out list (in text order) that holds the word, found by
// binary search; 0 when none does. Empty entries hold nothing.
template <typename Entry, typename StartOf, typename LengthOf>
int32_t EntryOfWord(const std::vector<Entry>& list, int32_t count, int32_t word, StartOf start, LengthOf length) {
    count = std::min<int32_t>(count, static_cast<int32_t>(list.size()));
    auto end = list.begin() + count;
    auto it = std::upper_bound(list.begin(), end, word,
                               [&](int32_t w, const Entry& e) { return w < start(e); });
    // An empty entry can share its start with a neighbour, so the search steps back past it:
    // starts 0, 5, 5 with lengths 5, 3, 0 put word 5 in entry 1.
    while (it != list.begin()) {
        --it;
        if (length(*it) > 0) {
            return word < start(*it) + length(*it) ? static_cast<int32_t>(it - list.begin()) : 0;
        }
    }
    return 0;
}

int32_t LineOfWord(const DocumentState& d, int32_t word) {
    return EntryOfWord(d.LineList, d.LineCount, word, [](const aLineInfo& l) { return l.Start; },
                       [](const aLineInfo& l) { return l.Length; });
}

int32_t PageOfWord(const DocumentState& d, int32_t word) {
    return EntryOfWord(d.PageList, d.PageCount, word, [](const aPageInfo& p) { return p.StartWord; },
                       [](const aPageInfo& p) { return p.LengthWord; });
}

int32_t WordAtX(const DocumentState& d, int32_t line, int16_t x) {
    const aLineInfo& l = d.LineList.at(static_cast<size_t>(line));
    const int32_t s = l.Start;
    const int32_t e = l.Start + l.Length - 1;
    // An empty line must leave here, as its e lies before s.
    if (l.Length <= 1 || wordCentre(d, s) > x) return s;
    if (x > wordCentre(d, e)) return e;
    // With centres 10, 20 and 30, an x of 15 or 20 gives the second word and 21 the third.
    for (int32_t k = s; k < e; ++k)
        if (wordCentre(d, k) <= x && x <= wordCentre(d, k + 1)) return k + 1;
    return e;
}

bool InGroup38(const DocumentState& d, int32_t word) {
    const int16_t v = graceValue(d, word);
    if (v >= 1 && v <= 3) return true;
    if (word >= d.FileInfo.WordCount - 1) return false;
    // Kinds from 4 up tie a word to the one before it, so the next word's mark decides; kinds 1 to
    // 3 tie forward and were answered by the word's own mark.
    return graceValue(d, word + 1) >= 4;
}

bool CanBreakAt(const DocumentState& d, int32_t position) {
    if (position == 0) return true;
    if (hasGraceMark(d, position - 1) && hasGraceMark(d, position)) {
        plat::beep();
        return false;
    }
    return true;
}

void ExtendSelToGroups(DocumentState& d) { ExtendRangeToGroups(d, d.m_selstart, d.m_sellength); }

void ExtendRangeToGroups(const DocumentState& d, int32_t& start, int32_t& length) {
    // The caller's values stay normalised even when the next line returns early.
    NormaliseSelection(start, length);
    if (length == 0 || !SelectionInside(d, start, length)) return;
    const int32_t first = wholeGroup(d, start).first;
    // Still reads the old start, so both ends are found before either is overwritten.
    const int32_t last = wholeGroup(d, start + length - 1).second;
    start = first;
    length = last - first + 1;
}

bool IsYcCharWord(const DocumentState& d, int32_t word) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    if (w.IsJpGcCtl != KindNote && w.IsJpGcCtl != KindSymbol) return true;
    const int16_t c = w.WdAsc;
    // The ranges include both ends, so for these two kinds codes 45 to 47 give false.
    return (c >= 40 && c <= 44) || (c >= 48 && c <= 58) || c == 66 || c == 68 || c == 71 || c == 72 ||
           (c >= 97 && c <= 102) || c == 120 || c == plat::gbkCode(u'（') || c == plat::gbkCode(u'）');
}
