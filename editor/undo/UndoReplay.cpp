// Undo and redo: replaying a step's undo image backwards or its redo image
// forwards, then restoring the step's selection and redrawing.
#include <utility>
#include <vector>

#include "editor/document/UndoRedo.h"
#include "editor/document/align_source_slots.h"
#include "editor/document/caret_memory.h"
#include "editor/document/document_state.h"
#include "editor/document/edit_host.h"
#include "editor/document/mark_copy.h"
#include "editor/document/selection.h"
#include "editor/layout/layout.h"

// The sources deleted by the step are moved into its record before the replay, and
// bringBackSources takes them from there once the words are back. StepIndex and FilePos move last,
// because undoWords looks up its step by StepIndex.
void UndoRedo::UserUndo() {
    EndPendingStep();
    if (!CanUndo()) return;
    keepDeletedSources();
    ensureSpare();
    const UndoStep& step = StepTable.at(static_cast<size_t>(StepIndex));
    // FilePos is the end of the last step in force. With FilePos 500 and a step of 120 bytes, the
    // undo reads from 380 and leaves FilePos there; a redo starts at 380 and ends at 500 again.
    const int64_t start = FilePos - stepSize(step);
    if (replaysWords(step.StepType))
        undoWords(step.StepType, start);
    else
        undoValue(step.StepType, start);
    // A source whose words the undo takes out is not brought back by a redo.
    d.DeletedSources = {};
    bringBackSources(step.DeletedSources);
    FilePos = start;
    StepIndex -= 1;
}

// Undoes until StepIndex is down to the given step or nothing is left to undo, then lowers StepTop
// to the index reached. From StepIndex 7 with step 4, steps 7, 6 and 5 are undone and StepTop
// becomes 4.
void UndoRedo::TakeBack(int32_t step) {
    while (StepIndex > step && CanUndo()) UserUndo();
    StepTop = StepIndex;
}

// The step to redo is the one after StepIndex. StepIndex stays put until the replay is done,
// because redoWords and the page-record case of redoValue add the 1 themselves.
void UndoRedo::UserRedo() {
    if (!CanRedo()) return;
    ensureSpare();
    const UndoStep& step = StepTable.at(static_cast<size_t>(StepIndex) + 1);
    const int64_t start = FilePos;
    if (replaysWords(step.StepType))
        redoWords(step.StepType, start);
    else
        redoValue(step.StepType, start);
    FilePos = start + stepSize(step);
    StepIndex += 1;
    // Comes after the increment, so that sources deleted by the replay are recorded in the redone
    // step and not in the one before it.
    keepDeletedSources();
}

void UndoRedo::keepDeletedSources() {
    // Emptied even when no step is in force, so that a leftover is not recorded in a later step.
    AlignSources deleted = std::exchange(d.DeletedSources, {});
    if (StepIndex < 1) return;
    AlignSources& kept = StepTable.at(static_cast<size_t>(StepIndex)).DeletedSources;
    // A step that goes on (a run of backspaces) keeps the first it deleted.
    for (const AlignSourceSlot& s : AlignSourceSlots) {
        if (kept.*s.line >= 0 || deleted.*s.line < 0) continue;
        kept.*s.line = deleted.*s.line;
        kept.*s.columns = std::move(deleted.*s.columns);
    }
}

// Only where no source was set since: the lines stand as before the edit.
void UndoRedo::bringBackSources(const AlignSources& deleted) {
    bool back = false;
    for (const AlignSourceSlot& s : AlignSourceSlots) {
        const int32_t line = deleted.*s.line;
        if (line < 0 || line >= d.LineCount || d.*s.docLine >= 0) continue;
        d.*s.docLine = line;
        // Copied, not moved: after a redo the step may be undone again, and keepDeletedSources
        // does not refill a slot whose line is already recorded.
        d.*s.docColumns = deleted.*s.columns;
        back = true;
    }
    if (back) refresh(MainRefresh);
}

// Where the number of words changes, the reformat range is set first, then the arrays get their
// old length, and only then are the word images copied in, because LoadedBefore numbers the words
// as they stood before the step.
void UndoRedo::undoWords(int32_t type, int64_t start) {
    const UndoStep& step = StepTable.at(static_cast<size_t>(StepIndex));
    if (type == StepDelPartEnd) {
        // This step has one image for both directions: the end mark of the first paragraph, then
        // that of the second, with the ranges right behind them.
        readRanges(start + 2 * WordSlot);
        // Re-lay out from the joined paragraph: the restored mark goes in
        // before the word at FirstWord, which may itself end a paragraph.
        SetReformatRange(d, LoadedBefore.FirstWord, LoadedAfter.AddedCount, LoadedBefore.RemovedCount);
        // Room is made before the marks are written, as LastWord counts the removed mark. With
        // marks once at 5 and 12, the second stands at 11 while the paragraphs are joined and
        // returns to 12 here.
        arrays_.InstrWordArray(LoadedBefore.FirstWord, LoadedBefore.RemovedCount);
        getWord(start + WordSlot, LoadedBefore.LastWord);
        getWord(start, LoadedBefore.FirstWord);
        RestoreUndoSel();
        return;
    }
    readRanges(start + step.UndoBytes + step.RedoBytes);
    const int32_t U = LoadedBefore.wordCount();
    switch (type) {
        case StepBackSpace: {
            int32_t at = LoadedAfter.SelStart;
            int32_t added = LoadedAfter.AddedCount;
            SetReformatRange(d, at, added, LoadedBefore.RemovedCount);
            arrays_.DelWordArray(at, added);
            arrays_.InstrWordArray(LoadedAfter.SelStart, LoadedBefore.RemovedCount);
            // The image holds the words from right to left, the order in which backspaces take
            // them. With LastWord 7 and three words, slots 0, 1 and 2 go to words 7, 6 and 5.
            for (int32_t k = 0; k < U; ++k) getWord(start + k * WordSlot, LoadedBefore.LastWord - k);
            break;
        }
        case StepUpSpace:
        case StepWordSpace:
            // No word is inserted or deleted here; the old words overwrite the present ones in
            // place.
            SetReformatRange(d, LoadedBefore.SelStart, LoadedAfter.AddedCount, LoadedBefore.RemovedCount);
            for (int32_t k = 0; k < U; ++k) getWord(start + k * WordSlot, LoadedBefore.FirstWord + k);
            break;
        case StepPartSpace: {
            SetReformatRange(d, LoadedBefore.FirstWord, LoadedAfter.LastWord - LoadedAfter.FirstWord,
                             LoadedBefore.LastWord - LoadedBefore.FirstWord);
            int64_t pos = start;
            for (int32_t i = LoadedBefore.FirstWord; i <= LoadedBefore.LastWord; ++i) {
                // Only words of KindPartEnd are in the image, packed without gaps, so pos moves on
                // only at one of them. With such words at 6 and 9 in a range from 4 to 9, slot 0
                // goes to 6 and slot 1 to 9.
                if (d.WordInfo.at(static_cast<size_t>(i)).IsJpGcCtl != KindPartEnd) continue;
                getWord(pos, i);
                pos += WordSlot;
            }
            break;
        }
        case StepDragDrop: {
            int32_t moved = LoadedAfter.SelLength;
            int32_t at = LoadedAfter.SelStart;
            SetMoveReformatRange(LoadedBefore.SelStart, LoadedAfter.SelStart, moved);
            // The moved words go out before room is made at their old place. If words 1 and 2 of
            // five were dragged to the end, they stand at 3 and 4: deleting two at 3 and inserting
            // two at 1 gives back the old numbering.
            arrays_.DelWordArray(at, moved);
            arrays_.InstrWordArray(LoadedBefore.SelStart, LoadedAfter.SelLength);
            for (int32_t k = 0; k < U; ++k) getWord(start + k * WordSlot, LoadedBefore.FirstWord + k);
            break;
        }
        default: {  // StepWords, StepExtralWord, StepDelete
            // A caret past the last word is pulled back onto it; only a
            // change in place can carry one, as it moves no word.
            const bool inPlace = LoadedAfter.AddedCount == 0 && LoadedBefore.RemovedCount == 0;
            // With 10 words, a caret at 10 becomes 9. LoadedBefore itself is changed, so
            // RestoreUndoSel uses the corrected caret too.
            if (type != StepDelete && inPlace && LoadedBefore.SelStart == d.FileInfo.WordCount)
                LoadedBefore.SelStart = d.FileInfo.WordCount - 1;
            int32_t at = LoadedBefore.SelStart;
            int32_t added = LoadedAfter.AddedCount;
            // The counts swap roles in an undo: words the step added go out, words it removed come
            // in. Undoing 3 words typed over 2 deletes 3 and makes room for 2.
            SetReformatRange(d, at, added, LoadedBefore.RemovedCount);
            arrays_.DelWordArray(at, added);
            arrays_.InstrWordArray(LoadedBefore.SelStart, LoadedBefore.RemovedCount);
            for (int32_t k = 0; k < U; ++k) getWord(start + k * WordSlot, LoadedBefore.FirstWord + k);
            break;
        }
    }
    RestoreUndoSel();
}

// Mirrors undoWords: words are deleted by the numbering of LoadedBefore, room is made by that of
// LoadedAfter, and the redo image fills it.
void UndoRedo::redoWords(int32_t type, int64_t start) {
    const UndoStep& step = StepTable.at(static_cast<size_t>(StepIndex) + 1);
    if (type == StepDelPartEnd) {
        readRanges(start + 2 * WordSlot);
        SetReformatRange(d, LoadedBefore.SelStart - 1, LoadedBefore.RemovedCount, LoadedAfter.AddedCount);
        int32_t at = LoadedBefore.FirstWord;
        int32_t removed = LoadedBefore.RemovedCount;
        arrays_.DelWordArray(at, removed);
        // Puts the second paragraph's mark at its index after the join. The attributes of the
        // first are copied afterwards, since this write would replace them.
        getWord(start + WordSlot, LoadedAfter.LastWord);
        // The joined paragraph keeps the attributes of the first paragraph.
        CopyExtralWordInfo(d.WordInfo.at(static_cast<size_t>(LoadedAfter.LastWord)), get<aWordInfo>(start));
        RestoreRedoSel();
        return;
    }
    const int64_t redoImage = start + step.UndoBytes;
    readRanges(redoImage + step.RedoBytes);
    const int32_t R = LoadedAfter.wordCount();
    int32_t at = LoadedBefore.FirstWord;
    int32_t removed = LoadedBefore.RemovedCount;
    switch (type) {
        case StepPartSpace: {
            SetReformatRange(d, LoadedBefore.FirstWord, LoadedBefore.LastWord - LoadedBefore.FirstWord,
                             LoadedAfter.LastWord - LoadedAfter.FirstWord);
            int64_t pos = redoImage;
            for (int32_t i = LoadedAfter.FirstWord; i <= LoadedAfter.LastWord; ++i) {
                if (d.WordInfo.at(static_cast<size_t>(i)).IsJpGcCtl != KindPartEnd) continue;
                getWord(pos, i);
                pos += WordSlot;
            }
            RestoreRedoSel();
            // Leaves before the common loop below, which puts slot k into word FirstWord + k; here
            // the slots belong to scattered paragraph ends.
            return;
        }
        case StepDragDrop: {
            int32_t moved = LoadedBefore.SelLength;
            int32_t from = LoadedBefore.SelStart;
            SetMoveReformatRange(LoadedBefore.SelStart, LoadedAfter.SelStart, LoadedAfter.SelLength);
            // The target index counts the document without the moved words. With words 1 and 2 of
            // five out, three are left, and room made at 3 is at the end.
            arrays_.DelWordArray(from, moved);
            arrays_.InstrWordArray(LoadedAfter.SelStart, LoadedAfter.SelLength);
            break;
        }
        case StepBackSpace:
        case StepDelete:
            SetReformatRange(d, LoadedBefore.SelStart, LoadedBefore.RemovedCount, LoadedAfter.AddedCount);
            arrays_.DelWordArray(at, removed);
            break;
        default:  // StepWords, StepExtralWord, StepUpSpace, StepWordSpace
            SetReformatRange(d, LoadedBefore.SelStart, LoadedBefore.RemovedCount, LoadedAfter.AddedCount);
            arrays_.DelWordArray(at, removed);
            arrays_.InstrWordArray(LoadedAfter.FirstWord, LoadedAfter.AddedCount);
            break;
    }
    // Slots run upwards for each type that gets here, StepBackSpace included; only its undo image
    // is stored from right to left.
    for (int32_t k = 0; k < R; ++k) getWord(redoImage + k * WordSlot, LoadedAfter.FirstWord + k);
    RestoreRedoSel();
}

// Except for steps that add or delete a brace, the old value lies at start and the new one behind
// it. The type given to get must match the recorded width: the paper type is read as 32 bits, the
// background type as 16, and both are then cut to a byte.
void UndoRedo::undoValue(int32_t type, int64_t start) {
    switch (type) {
        case StepHwWord:
            // The index lies behind the old and the new brace, hence two slots in both directions.
            // It is read first because it selects the entry to overwrite.
            CurrentHwFocus = get<int32_t>(start + 2 * HwWordSlot);
            d.HwWordInfo.at(static_cast<size_t>(CurrentHwFocus)) = get<aHwWordInfo>(start);
            refresh(LpxRefresh);
            break;
        case StepBackGround:
            d.PageInfo.BackGroundType = static_cast<uint8_t>(get<int16_t>(start));
            refresh(MainRefresh);
            break;
        case StepPaper:
            d.PageInfo.PaperType = static_cast<uint8_t>(get<int32_t>(start));
            if (host_) host_->RePageAndRefresh();
            break;
        case StepPageMargin:
            d.PageInfo.PageMarginRect = get<RECT>(start);
            RefreshAll();
            break;
        case StepFontTbl: {
            d.EditFontIndex = get<int32_t>(start + 2 * FontOffsetsSlot);
            // Only hYc and hYg are put back; the font's other fields keep their present values.
            const FontOffsets old = get<FontOffsets>(start);
            aFontTbl& font = d.FontTbl.at(static_cast<size_t>(d.EditFontIndex));
            font.hYc = old.hYc;
            font.hYg = old.hYg;
            RefreshAll();
            break;
        }
        case StepPagePos:
            d.PageInfo.PagePosIndexType = static_cast<uint8_t>(get<int16_t>(start));
            refresh(MainRefresh);
            break;
        case StepPageNumberSize:
            d.PageInfo.PageNumberSize = get<int16_t>(start);
            refresh(MainRefresh);
            break;
        case StepDelHwWord:
            putBraceBack(start);
            break;
        case StepAddHwWord:
            takeBraceOut(start);
            break;
        case StepPageSeting:
            getPageAndBraces(start);
            break;
        default:
            break;  // StepWordsRedo and unknown types take nothing back
    }
}

void UndoRedo::redoValue(int32_t type, int64_t start) {
    switch (type) {
        case StepHwWord:
            CurrentHwFocus = get<int32_t>(start + 2 * HwWordSlot);
            d.HwWordInfo.at(static_cast<size_t>(CurrentHwFocus)) = get<aHwWordInfo>(start + HwWordSlot);
            refresh(LpxRefresh);
            break;
        case StepBackGround:
            d.PageInfo.BackGroundType = static_cast<uint8_t>(get<int16_t>(start + IntSlot));
            refresh(MainRefresh);
            break;
        case StepPagePos:
            d.PageInfo.PagePosIndexType = static_cast<uint8_t>(get<int16_t>(start + IntSlot));
            refresh(MainRefresh);
            break;
        case StepPageNumberSize:
            d.PageInfo.PageNumberSize = get<int16_t>(start + IntSlot);
            refresh(MainRefresh);
            break;
        case StepPaper:
            d.PageInfo.PaperType = static_cast<uint8_t>(get<int32_t>(start + LongSlot));
            if (host_) host_->RePageAndRefresh();
            break;
        case StepPageMargin:
            d.PageInfo.PageMarginRect = get<RECT>(start + RectSlot);
            RefreshAll();
            break;
        case StepFontTbl: {
            const FontOffsets now = get<FontOffsets>(start + FontOffsetsSlot);
            d.EditFontIndex = get<int32_t>(start + 2 * FontOffsetsSlot);
            aFontTbl& font = d.FontTbl.at(static_cast<size_t>(d.EditFontIndex));
            font.hYc = now.hYc;
            font.hYg = now.hYg;
            RefreshAll();
            break;
        }
        case StepDelHwWord:
            takeBraceOut(start);
            break;
        case StepAddHwWord:
            putBraceBack(start);
            break;
        case StepPageSeting:
            // The image grows with the number of braces, so the redo image is found through the
            // step's UndoBytes and not through a fixed slot size.
            getPageAndBraces(start + StepTable.at(static_cast<size_t>(StepIndex) + 1).UndoBytes);
            break;
        default:
            break;  // StepWordsRedo and unknown types count as done again
    }
}

// A brace step's image holds the brace and, after it, its index: undo of a
// delete and redo of an insert put it back there; the other two take it out.
void UndoRedo::putBraceBack(int64_t start) {
    CurrentHwFocus = get<int32_t>(start + HwWordSlot);
    int32_t at = CurrentHwFocus;
    int32_t one = 1;
    // Room is made first; writing the image straight away would overwrite the brace that now has
    // this index.
    arrays_.AddHwWordInfo(at, one);
    d.HwWordInfo.at(static_cast<size_t>(CurrentHwFocus)) = get<aHwWordInfo>(start);
    refresh(LpxRefresh);
}

void UndoRedo::takeBraceOut(int64_t start) {
    CurrentHwFocus = get<int32_t>(start + HwWordSlot);
    int32_t at = CurrentHwFocus;
    int32_t one = 1;
    arrays_.DelHwWordInfo(at, one);
    refresh(LpxRefresh);
}

void UndoRedo::RestoreUndoSel() {
    restoreSel(LoadedBefore.SelStart, LoadedBefore.SelLength, LoadedBefore.InputState);
}

// The input state recorded when the step began.
void UndoRedo::RestoreRedoSel() {
    restoreSel(LoadedAfter.SelStart, LoadedAfter.SelLength, LoadedBefore.InputState);
}

// The caret's line and x follow the restored caret, so Up and Down go on
// from where it now stands.
void UndoRedo::restoreSel(int32_t start, int32_t length, int32_t state) {
    d.m_selstart = start;
    d.m_sellength = length;
    KeepSelectionInDocument(d);
    d.SendMsgInfo.cInputState = static_cast<InputState>(state);
    // Layout has to follow the word changes and the new selection, and come before the caret's
    // line is taken from it.
    FormatInput(d, d.InputDat);
    CaretFollowsWord(d);
    if (host_) host_->EnsureWordVisible(d.m_selstart);
    refresh(AllRefresh);
}

void UndoRedo::RefreshAll() {
    SetPageMargin(d);
    // No word comes or goes, so both counts are equal: 10 words give 0, 9 and 9.
    SetReformatRange(d, 0, d.FileInfo.WordCount - 1, d.FileInfo.WordCount - 1);
    FormatInput(d, d.InputDat);
    if (host_) host_->EnsureWordVisible(d.m_selstart);
    refresh(AllRefresh);
}

void UndoRedo::refresh(RefreshType kind) {
    // Without a host the document is still changed, but nothing is drawn.
    if (host_) host_->RefreshEdit(d.m_selstart, d.m_sellength, kind);
}

// One image of a page-record step: the page record, then every brace.
void UndoRedo::getPageAndBraces(int64_t image) {
    d.PageInfo = get<AboutPageInfo>(image);
    // Reads as many braces as the document has now, so the count must equal that at recording;
    // replaying the steps in order keeps it so.
    for (int32_t i = 0; i < d.FileInfo.HwWordCount; ++i)
        d.HwWordInfo.at(static_cast<size_t>(i)) = get<aHwWordInfo>(image + PageSlot + i * HwWordSlot);
    FormatAllAndDraw(d);
}
