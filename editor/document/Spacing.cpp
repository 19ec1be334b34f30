// Word spacing, raise and vertical stacking of the selection. Repeated
// spacing or raise changes on one selection coalesce into one undo step; the
// first delete inside a stack dissolves the stack.
#include <algorithm>
#include <cstdlib>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/layout/layout.h"
#include "editor/layout/part_info.h"

namespace {

constexpr float Mixed = -10001;

void normalise(int32_t& start, int32_t& length) {
    if (length < 0) {
        start += length;
        length = -length;
    }
}

aWordInfo& word(DocumentState& d, int32_t k) { return d.WordInfo.at(static_cast<size_t>(k)); }

bool validCaret(const DocumentState& d, int32_t start, int32_t length) {
    return start >= 0 && length >= 0 && start + length <= d.FileInfo.WordCount &&
           start < d.FileInfo.WordCount;
}

// A change in place declares its selected words removed before and inserted
// after it: undo and redo then re-create the same slots, and re-lay out every
// paragraph the selection reaches.
StepRange changedInPlace(StepRange before) {
    before.AddedCount = before.RemovedCount;
    before.RemovedCount = 0;
    return before;
}

}  // namespace

float UndoRedo::SelWordSpace(int32_t start, int32_t length) const {
    normalise(start, length);
    if (length > 0) {
        const float ref = word(d, start).WdSpace;
        for (int32_t k = start + 1; k < start + length; ++k)
            if (!IsPartCtlWord(d, k) && word(d, k).WdSpace != ref) return Mixed;
        return ref;
    }
    if (start == 0) return IsPartCtlWord(d, 0) ? 0 : word(d, 0).WdSpace;
    if (IsPartCtlWord(d, start - 1)) return IsPartCtlWord(d, start) ? 0 : word(d, start).WdSpace;
    return word(d, start - 1).WdSpace;
}

void UndoRedo::SetSelWordSpace(int32_t start, int32_t length, float space) {
    normalise(start, length);
    if (!validCaret(d, start, length)) return leaveLayoutRangeEmpty();
    RecordGuard guard(*this);
    ensureSpare();
    EndPendingStep();
    // With no selection the word at the caret takes the spacing.
    const int32_t last = start + std::max(length, 1) - 1;
    const ArcCarry carry(d, start, last);
    BeforeRange = range(carry.FirstWord(start), start + length, start, length, length, 0);
    SaveUndoData(StepWords);
    SetReformatRange(d, start, length, length);
    for (int32_t k = start; k <= last; ++k) word(d, k).WdSpace = space;
    carry.Apply(d);
    AfterRange = changedInPlace(BeforeRange);
    SaveRedoData(StepWords);
}

void UndoRedo::SetWordSpace(int32_t start, int32_t length, int16_t change) {
    normalise(start, length);
    // With no selection a press changes nothing and so records nothing.
    if (length == 0 || !validCaret(d, start, length)) return leaveLayoutRangeEmpty();
    RecordGuard guard(*this);
    ensureSpare();
    if (PendingKind != PendingWordSpace || PendingSelStart != start || PendingSelLength != length) {
        EndPendingStep();
        // The arcs over the words, as they stand before the first press.
        SpacingCarry = ArcCarry(d, start, start + length - 1);
        BeforeRange = range(SpacingCarry.FirstWord(start), start + length, start, length, length, 0);
        PendingKind = PendingWordSpace;
        SaveUndoData(StepWordSpace);
    }
    SetReformatRange(d, start, length, length);
    for (int32_t k = start; k < start + length; ++k) word(d, k).WdSpace += change;
    SpacingCarry.Apply(d);
    PendingSelStart = start;
    PendingSelLength = length;
    AfterRange = changedInPlace(BeforeRange);
}

float UndoRedo::UpSpace(int32_t start, int32_t length) const {
    normalise(start, length);
    const float ref = word(d, start).UpSpace;
    for (int32_t k = start + 1; k < start + length; ++k)
        if (word(d, k).UpSpace != ref) return Mixed;
    return ref;
}

void UndoRedo::SetUpSpace(int32_t start, int32_t length, float raise) {
    normalise(start, length);
    if (length == 0 || !validCaret(d, start, length)) return leaveLayoutRangeEmpty();
    RecordGuard guard(*this);
    ensureSpare();
    if (PendingKind != PendingUpSpace || PendingSelStart != start || PendingSelLength != length) {
        EndPendingStep();
        BeforeRange = range(start, start + length - 1, start, length, length, 0);
        PendingKind = PendingUpSpace;
        SaveUndoData(StepUpSpace);
    }
    // The layout range is set on every change, so each re-layout sees the
    // lines as they are now.
    SetReformatRange(d, start, length, length);
    for (int32_t k = start; k < start + length; ++k) word(d, k).UpSpace = raise;
    BeforeRange.RemovedCount = 0;
    BeforeRange.AddedCount = length;
    AfterRange = BeforeRange;
    PendingSelStart = start;
    PendingSelLength = length;
}

aShuPai UndoRedo::ShuPai() const {
    int32_t s = d.m_selstart;
    int32_t n = d.m_sellength;
    normalise(s, n);
    const aShuPai own = word(d, s).ShuPai;
    if (n == 0) return own;
    if (own.Number == 0) return {};
    for (int32_t k = s; k < s + n; ++k) {
        const int16_t number = word(d, k).ShuPai.Number;
        if (own.Number > 0 ? number < 1 : number >= 0) return {};
    }
    return own;
}

// The stack around the selection: from the base word at or before its start
// to the last stacked word from its end on. False when there is no stack of
// more than one word.
bool UndoRedo::stackExtent(int32_t s, int32_t n, int32_t& first, int32_t& last) const {
    first = s;
    if (word(d, s).ShuPai.Number != 0) {
        first = 0;
        for (int32_t j = s; j >= 0; --j) {
            if (std::abs(word(d, j).ShuPai.Number) == 1) {
                first = j;
                break;
            }
        }
    }
    last = s + n - 1;
    if (word(d, last).ShuPai.Number != 0) {
        int32_t j = s + n;
        while (j < d.FileInfo.WordCount && std::abs(word(d, j).ShuPai.Number) > 1) ++j;
        if (j >= d.FileInfo.WordCount) return false;
        last = j - 1;
    }
    return first != last;
}

bool UndoRedo::MustFormatShuPai(int32_t kind, float space) {
    if (d.m_sellength == 0) d.m_sellength = 1;
    int32_t s = d.m_selstart;
    int32_t n = d.m_sellength;
    normalise(s, n);
    if (!validCaret(d, s, n)) return false;
    int32_t first = 0;
    int32_t last = 0;
    return stackExtent(s, n, first, last) && recordStack(s, n, first, last, kind, space);
}

void UndoRedo::SetShuPai(const aShuPai& stack) {
    int32_t s = d.m_selstart;
    int32_t n = d.m_sellength;
    normalise(s, n);
    int32_t first = 0;
    int32_t last = 0;
    if (n == 0 || !validCaret(d, s, n) || !stackExtent(s, n, first, last) ||
        !recordStack(s, n, first, last, stack.Number, stack.Space))
        leaveLayoutRangeEmpty();
}

// Restacks the selection (kind 1 upwards, any other kind downwards) or, with
// kind 0, dissolves the whole stack; one step, recorded only when something
// changes. Returns whether it did. The step covers the whole stack, which may
// reach into the paragraph before the selection: its layout and undo take in
// every word whose stacking a change can alter, and undo selects the stack.
bool UndoRedo::recordStack(int32_t s, int32_t n, int32_t first, int32_t last, int32_t kind, float space) {
    const auto number = [&](int32_t offset) {
        return static_cast<int16_t>(kind == 1 ? offset + 1 : -(offset + 1));
    };
    bool needed = false;
    for (int32_t j = first; j <= last && !needed; ++j) {
        const aShuPai& p = word(d, j).ShuPai;
        needed =
            kind != 0 ? (p.Number != number(j - first) || p.Space != space) : (p.Space != 0 || p.Number != 0);
    }
    if (!needed) return false;
    RecordGuard guard(*this);
    ensureSpare();
    EndPendingStep();
    const int32_t count = last - first + 1;
    BeforeRange = range(first, last, first, count, count, 0);
    SaveUndoData(StepWords);
    SetReformatRange(d, first, count, count);
    if (kind != 0) {
        for (int32_t k = s; k < s + n; ++k) word(d, k).ShuPai = {space, number(k - s)};
    } else {
        for (int32_t j = first; j <= last; ++j) word(d, j).ShuPai = {};
    }
    AfterRange = changedInPlace(BeforeRange);
    SaveRedoData(StepWords);
    return true;
}

::FontExInfo UndoRedo::FontExInfo() const {
    ::FontExInfo info;
    info.SelShuPai = ShuPai();
    info.SelWdSpace = SelWordSpace(d.m_selstart, d.m_sellength);
    info.SelWdUpSpace = UpSpace(d.m_selstart, d.m_sellength);
    return info;
}

void UndoRedo::SetFontExInfo(const ::FontExInfo& info) {
    int32_t s = d.m_selstart;
    int32_t n = d.m_sellength;
    normalise(s, n);
    if (!validCaret(d, s, n)) return leaveLayoutRangeEmpty();
    // The caller re-lays out once after all three changes: the range must
    // take in the whole stack as well as the selection.
    int32_t first = s;
    int32_t last = s + std::max(n, 1) - 1;
    int32_t stackFirst = 0;
    int32_t stackLast = 0;
    if (n > 0 && stackExtent(s, n, stackFirst, stackLast)) {
        first = std::min(first, stackFirst);
        last = std::max(last, stackLast);
    }
    SetShuPai(info.SelShuPai);
    if (info.SelWdSpace != Mixed) SetSelWordSpace(s, n, info.SelWdSpace);
    if (info.SelWdUpSpace != Mixed) SetUpSpace(s, n, info.SelWdUpSpace);
    SetReformatRange(d, first, last - first + 1, last - first + 1);
}
