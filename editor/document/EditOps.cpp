// Word-level edits on the control's selection: typing, replacing the
// selection, backspace, forward delete, cut, paste and drag and drop. Each
// records one undo step; typing and single backspaces coalesce into one step
// per uninterrupted run.
#include <algorithm>
#include <cstdlib>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/edit_host.h"
#include "editor/document/mark_copy.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"
#include "editor/layout/part_info.h"
#include "platform/window/window.h"

namespace {

// A position from the first word to the final paragraph mark.
bool onDocument(const DocumentState& d, int32_t start) { return start >= 0 && start < d.FileInfo.WordCount; }

// The selection's length without the document's final paragraph mark: every
// paragraph must end with one, so no edit removes, replaces or moves it (a
// selection widened to a whole grace-note group can reach it).
int32_t beforeFinalMark(const DocumentState& d, int32_t start, int32_t n) {
    return std::clamp(n, 0, d.FileInfo.WordCount - 1 - start);
}

// A caret delete or backspace that would take one note of a grace-note group
// takes the whole group instead, as a selection over it would: no edit leaves
// part of a group behind. The caret stays when the word is in no such group.
void selectGroupOfWord(DocumentState& d, int32_t word) {
    if (d.m_sellength != 0) return;
    int32_t start = word;
    int32_t length = 1;
    ExtendRangeToGroups(d, start, length);
    if (length <= 1) return;
    d.m_selstart = start;
    d.m_sellength = length;
}

}  // namespace

StepRange UndoRedo::range(int32_t first, int32_t last, int32_t selStart, int32_t selLength, int32_t removed,
                          int32_t added) const {
    return {first, last, selStart, selLength, removed, added, static_cast<int16_t>(d.SendMsgInfo.cInputState),
            0};
}

void UndoRedo::ensureSpare() {
    const auto needed = static_cast<size_t>(d.FileInfo.WordCount) + 1;
    if (d.WordInfo.size() < needed) d.WordInfo.resize(needed);
}

// An edit that changes nothing leaves an empty layout range, so the caller's
// re-layout never replays the previous edit's counts.
void UndoRedo::leaveLayoutRangeEmpty() {
    const int32_t last = std::max(d.FileInfo.WordCount - 1, 0);
    SetReformatRange(d, std::clamp(d.m_selstart, 0, last), 0, 0);
}

// A move of n words between s1 and s2 reorders every word from the lower of
// the two starts to the end of the moved words at the higher one.
void UndoRedo::SetMoveReformatRange(int32_t s1, int32_t s2, int32_t n) {
    const int32_t span = std::abs(s1 - s2) + n;
    SetReformatRange(d, std::min(s1, s2), span, span);
}

void UndoRedo::replaceWords(int32_t start, int32_t n, const std::vector<aWordInfo>& words, int32_t k) {
    arrays_.DelWordArray(start, n);
    arrays_.InstrWordArray(start, k);
    std::copy(words.begin(), words.begin() + k, d.WordInfo.begin() + start);
}

bool UndoRedo::InputWord() {
    // Words typed over part of a grace-note group replace the whole group.
    ExtendSelToGroups(d);
    const int32_t start = d.m_selstart;
    if (d.InputWords.empty() || !onDocument(d, start) || !CanInputAtCaret()) {
        leaveLayoutRangeEmpty();
        return false;
    }
    const int32_t n = beforeFinalMark(d, start, d.m_sellength);
    RecordGuard guard(*this);
    ensureSpare();
    if (n == 0)
        InputAtCaret(start);
    else
        InputReplaceSel(start, n);
    return true;
}

bool UndoRedo::InputWordCarryingArcs() {
    const int32_t start = d.m_selstart;
    if (d.m_sellength != 0 || start <= 0 || !onDocument(d, start)) return InputWord();
    const ArcCarry carry(d, start - 1, start - 1);
    if (carry.empty() || d.InputWords.empty() || !CanInputAtCaret()) return InputWord();
    RecordGuard guard(*this);
    ensureSpare();
    InputAtCaret(start, &carry);
    return true;
}

void UndoRedo::InputAtCaret(int32_t a, const ArcCarry* carry) {
    // A step that carries arcs saves their first words as well.
    if (carry || PendingKind != PendingTyping || PendingSelStart != a) {
        EndPendingStep();
        BeforeRange = range(carry ? carry->FirstWord(a) : a, a - 1, a, 0, 0, 0);
        SaveUndoData(StepWords);
        PendingKind = PendingTyping;
        TypedCount = 0;
    }
    const auto k = static_cast<int32_t>(d.InputWords.size());
    SetReformatRange(d, a, 0, k);
    replaceWords(a, 0, d.InputWords, k);
    // A paragraph mark always stands in the base notation font.
    aWordInfo& first = d.WordInfo[static_cast<size_t>(a)];
    if (first.IsJpGcCtl == KindPartEnd) first.nLogFont.FontTblIndex = d.FileInfo.BaseFontTblIndex;
    if (carry) carry->Apply(d, a, k);
    TypedCount += k;
    const int32_t s = BeforeRange.SelStart;
    AfterRange = range(BeforeRange.FirstWord, s + TypedCount - 1, s, TypedCount, 0, TypedCount);
    d.m_selstart = s + TypedCount;
    d.m_sellength = 0;
    PendingSelStart = d.m_selstart;
}

void UndoRedo::InputReplaceSel(int32_t start, int32_t n) {
    EndPendingStep();
    AreaRange = ExtendRangeByArea(start, n, false);
    BeforeRange = range(AreaRange.First, AreaRange.Last, start, n, n, 0);
    SaveUndoData(StepWords);
    const auto k = static_cast<int32_t>(d.InputWords.size());
    SetReformatRange(d, start, n, k);
    ExtendRangeByArea(start, n, true);
    replaceWords(start, n, d.InputWords, k);
    aWordInfo& first = d.WordInfo[static_cast<size_t>(start)];
    if (first.IsJpGcCtl == KindPartEnd) first.nLogFont.FontTblIndex = d.FileInfo.BaseFontTblIndex;
    AfterRange = range(AreaRange.First, AreaRange.Last - n + k, start + k, 0, 0, k);
    SaveRedoData(StepWords);
    d.m_selstart = start + k;
    d.m_sellength = 0;
}

void UndoRedo::BackSpaceWord() {
    ExtendSelToGroups(d);
    if (onDocument(d, d.m_selstart)) selectGroupOfWord(d, d.m_selstart - 1);
    const int32_t a = d.m_selstart;
    // A selection of nothing but the final paragraph mark deletes nothing.
    const int32_t n = onDocument(d, a) ? beforeFinalMark(d, a, d.m_sellength) : 0;
    if (!onDocument(d, a) || (a == 0 && d.m_sellength == 0) || (n == 0 && d.m_sellength > 0)) {
        leaveLayoutRangeEmpty();
        return;
    }
    RecordGuard guard(*this);
    ensureSpare();
    if (n > 0) {
        if (!MustFormatShuPai(0, 0)) BackSpaceSel(a, n);
    } else if (!IsPartCtlWord(d, a - 1)) {
        if (MustFormatShuPai(0, 0)) return;
        int32_t one = 1;
        const WordArea area = ExtendRangeByArea(a - 1, one, false);
        if (area.First == a - 1 && area.Last == a - 1)
            BackSpaceOneWord();
        else
            BackSpaceSel(a - 1, 1);
    } else if (a < 2 || IsPartCtlWord(d, a - 2)) {
        BackSpaceOneWord();  // the mark of an empty paragraph goes like any word
    } else {
        BackSpaceCtlWord();
    }
}

void UndoRedo::BackSpaceOneWord() {
    const int32_t c = d.m_selstart;
    if (PendingKind != PendingBackSpace || PendingSelStart != c) {
        EndPendingStep();
        BeforeRange = range(c, c - 1, c, 0, 0, 0);
        SaveUndoData(StepBackSpace);
        PendingKind = PendingBackSpace;
    }
    BeforeRange.FirstWord = c - 1;
    BeforeRange.SelStart = c - 1;
    BeforeRange.SelLength += 1;
    BeforeRange.RemovedCount += 1;
    putWord(c - 1, StepTable.back().UndoBytes);  // the image grows last word first
    SetReformatRange(d, c - 1, 1, 0);
    int32_t at = c - 1;
    int32_t one = 1;
    arrays_.DelWordArray(at, one);
    AfterRange = range(c - 1, c - 2, c - 1, 0, 0, 0);
    d.m_selstart = c - 1;
    d.m_sellength = 0;
    PendingSelStart = c - 1;
}

void UndoRedo::BackSpaceSel(int32_t start, int32_t length) {
    DeleteRecorded(StepBackSpace, start, length, length);
    d.m_selstart = start;
    d.m_sellength = 0;
}

// Deletes n words at start as one step of the type: the undo image covers the
// spanning pairs the delete cuts, which then lose both marks. Undo selects
// selLength words from start again.
void UndoRedo::DeleteRecorded(int32_t stepType, int32_t start, int32_t n, int32_t selLength) {
    EndPendingStep();
    AreaRange = ExtendRangeByArea(start, n, false);
    BeforeRange = range(AreaRange.First, AreaRange.Last, start, selLength, n, 0);
    SaveUndoData(stepType);
    SetReformatRange(d, start, n, 0);
    ExtendRangeByArea(start, n, true);
    arrays_.DelWordArray(start, n);
    AfterRange = range(AreaRange.First, AreaRange.Last - n, start, 0, 0, 0);
    SaveRedoData(stepType);
}

void UndoRedo::BackSpaceCtlWord() {
    const int32_t c = d.m_selstart;
    EndPendingStep();
    int32_t i = c;
    while (i < d.FileInfo.WordCount && !IsPartCtlWord(d, i)) ++i;
    // The document's last paragraph mark is never removed: every paragraph
    // must end with one.
    if (i == d.FileInfo.WordCount) {
        leaveLayoutRangeEmpty();
        return;
    }
    BeforeRange = range(c - 1, i, c, 0, 1, 0);
    SaveUndoData(StepDelPartEnd);
    SetReformatRange(d, c - 1, 1, 0);
    // The joined paragraph keeps the attributes of the first paragraph.
    CopyExtralWordInfo(d, i, c - 1);
    int32_t at = c - 1;
    int32_t one = 1;
    arrays_.DelWordArray(at, one);
    AfterRange = range(c - 1, i - 1, c - 1, 0, 0, 0);
    SaveRedoData(StepDelPartEnd);
    d.m_selstart = c - 1;
    d.m_sellength = 0;
}

void UndoRedo::DeleteWord() {
    ExtendSelToGroups(d);
    if (onDocument(d, d.m_selstart)) selectGroupOfWord(d, d.m_selstart);
    const int32_t a = d.m_selstart;
    const int32_t n = onDocument(d, a) ? beforeFinalMark(d, a, std::max(d.m_sellength, 1)) : 0;
    if (n == 0) {
        leaveLayoutRangeEmpty();
        return;
    }
    RecordGuard guard(*this);
    ensureSpare();
    EndPendingStep();
    // A single forward delete puts only the caret back on undo; the stack test
    // below turns the caret into a one-word selection, so ask first.
    const bool single = d.m_sellength == 0;
    if (MustFormatShuPai(0, 0)) return;
    DeleteRecorded(StepDelete, a, n, single ? 0 : n);
    d.m_selstart = a;
    d.m_sellength = 0;
}

void UndoRedo::CutWord() {
    if (d.m_sellength == 0) {
        leaveLayoutRangeEmpty();
        return;
    }
    ExtendSelToGroups(d);
    const int32_t start = d.m_selstart;
    const int32_t n = onDocument(d, start) ? beforeFinalMark(d, start, d.m_sellength) : 0;
    if (n == 0) {
        leaveLayoutRangeEmpty();
        return;
    }
    // Words that did not reach the clipboard are not taken away.
    if (host_ && !host_->CopyToClipboard(start, n)) {
        plat::beep();
        leaveLayoutRangeEmpty();
        return;
    }
    RecordGuard guard(*this);
    ensureSpare();
    DeleteRecorded(StepWords, start, n, n);
    d.m_sellength = 0;
}

void UndoRedo::PasteWord(const std::u16string&) {
    ExtendSelToGroups(d);
    const int32_t start = d.m_selstart;
    // Typing reuses the input buffer; a paste never reads past what it holds.
    const int32_t p = std::clamp(d.PasteWordCount, 0, static_cast<int32_t>(d.InputWords.size()));
    if (p == 0 || !onDocument(d, start) || !CanInputAtCaret()) {
        leaveLayoutRangeEmpty();
        return;
    }
    int32_t n = beforeFinalMark(d, start, d.m_sellength);
    RecordGuard guard(*this);
    ensureSpare();
    EndPendingStep();
    AreaRange = ExtendRangeByArea(start, n, false);
    BeforeRange = range(AreaRange.First, AreaRange.Last, start, n, n, 0);
    SaveUndoData(StepWords);
    ExtendRangeByArea(start, n, true);
    SetReformatRange(d, start, n, p);
    replaceWords(start, n, d.InputWords, p);
    // Redo, like the paste, leaves the caret after the pasted words.
    AfterRange = range(AreaRange.First, AreaRange.Last + p - n, start + p, 0, 0, p);
    SaveRedoData(StepWords);
    d.m_selstart = start + p;
    d.m_sellength = 0;
}

void UndoRedo::DragDropWord(int32_t InstSelStart) {
    ExtendSelToGroups(d);
    int32_t start = d.m_selstart;
    int32_t n = onDocument(d, start) ? beforeFinalMark(d, start, d.m_sellength) : 0;
    int32_t t = InstSelStart;
    const bool outside = t < start || t > start + n;
    if (n == 0 || !onDocument(d, t) || !outside) {
        leaveLayoutRangeEmpty();
        return;
    }
    RecordGuard guard(*this);
    ensureSpare();
    EndPendingStep();
    AreaRange = ExtendRangeByArea(start, n, false);
    BeforeRange = range(AreaRange.First, AreaRange.Last, start, n, 0, 0);
    SaveUndoData(StepDragDrop);
    const int32_t newStart = t < start ? t : t - n;
    SetMoveReformatRange(start, newStart, n);
    ExtendRangeByArea(start, n, true);
    // The redo image covers every word that changed place and the partners
    // whose marks the move cleared, so redo repeats the move exactly. Words
    // outside the span between the two places keep their positions.
    const int32_t first = std::min(AreaRange.First, t);
    const int32_t last = std::max(AreaRange.Last, t - 1);
    int32_t from = start;
    int32_t moved = n;
    arrays_.DragDropArray(t, from, moved);
    AfterRange = range(first, last, newStart, n, 0, 0);
    SaveRedoData(StepDragDrop);
    d.m_selstart = newStart;
    d.m_sellength = n;
}
