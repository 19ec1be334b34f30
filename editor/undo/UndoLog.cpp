// The log itself: beginning and completing steps, closing the pending step,
// the modified state and the reset for a new document.
#include <exception>
#include <stdexcept>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"

namespace {

// The types whose image is a whole run of words. StepPartSpace is left out because it stores just
// the KindPartEnd words of its range, and StepDelPartEnd because its size is fixed.
bool isWordLayout(int32_t type) {
    switch (type) {
        case StepWords:
        case StepWordsRedo:
        case StepBackSpace:
        case StepDelete:
        case StepUpSpace:
        case StepWordSpace:
        case StepDragDrop:
        case StepExtralWord:
            return true;
        default:
            return false;
    }
}

// Bytes of the undo and redo images of the value steps, whose sizes never vary.
struct ValueLayout {
    int32_t type;
    int64_t undoBytes;
    int64_t redoBytes;
};

// Each size must equal what SaveUndoData and SaveRedoData write for the type. StepHwWord, for
// instance, has 24 bytes before and 24 + 4 after, the 4 being the brace index.
constexpr ValueLayout valueLayouts[] = {
    {StepHwWord, HwWordSlot, HwWordSlot + LongSlot},
    {StepBackGround, IntSlot, IntSlot},
    {StepPaper, LongSlot, LongSlot},
    {StepPageMargin, RectSlot, RectSlot},
    {StepFontTbl, FontOffsetsSlot, FontOffsetsSlot + LongSlot},
    {StepPagePos, IntSlot, IntSlot},
    {StepPageNumberSize, IntSlot, IntSlot},
    {StepDelPartEnd, 2 * WordSlot + RangeSlot, RangeSlot},
    {StepDelHwWord, HwWordSlot, LongSlot},
    {StepAddHwWord, 0, HwWordSlot + LongSlot},
};

const ValueLayout* valueLayout(int32_t type) {
    for (const ValueLayout& v : valueLayouts)
        if (v.type == type) return &v;
    return nullptr;
}

// The redo layout a pending kind closes with; 0 for no pending step.
int32_t closingLayout(int32_t kind) {
    switch (kind) {
        case PendingExtralVal1:
        case PendingExtralVal2:
        case PendingExtralVal3:
        case PendingExtralType:
        case PendingInputWord:
            return StepWordsRedo;
        case PendingTyping:
            return StepWords;
        case PendingBackSpace:
            return StepBackSpace;
        case PendingUpSpace:
            return StepUpSpace;
        case PendingWordSpace:
            return StepWordSpace;
        case PendingSpacingBefore:
            // The one pending kind that does not close with a whole run of words.
            return StepPartSpace;
        default:
            return 0;
    }
}

}  // namespace

UndoRedo::UndoRedo(DocumentState& doc, DoArray& arrays, EditHost* host, UndoStore::Backing backing)
    : d(doc), arrays_(arrays), host_(host), store_(backing) {
    d.PageInfo.PagePosIndexType = 1;
    d.PageInfo.PageNumberSize = 2;
}

// Adds the slot to the caller's byte counter. A bad index makes at() throw before anything is
// written or counted.
void UndoRedo::putWord(int32_t word, int64_t& counted) {
    put(d.WordInfo.at(static_cast<size_t>(word)));
    counted += WordSlot;
}

void UndoRedo::getWord(int64_t pos, int32_t word) {
    d.WordInfo.at(static_cast<size_t>(word)) = get<aWordInfo>(pos);
}

// These two ranges are not added to the step's byte counts; stepSize adds them itself. The order
// must match readRanges.
void UndoRedo::putRanges() {
    put(LoadedBefore);
    put(LoadedAfter);
}

void UndoRedo::readRanges(int64_t pos) {
    LoadedBefore = get<StepRange>(pos);
    LoadedAfter = get<StepRange>(pos + RangeSlot);
}

// Gives the length of both images together. A StepWords step that replaced 2 words by 3 takes 632
// + 948 + 56 = 1636 bytes. Value steps use the table instead of the counters, since some of their
// parts are never counted.
int64_t UndoRedo::stepSize(const UndoStep& step) const {
    if (const ValueLayout* v = valueLayout(step.StepType)) return v->undoBytes + v->redoBytes;
    if (isWordLayout(step.StepType) || step.StepType == StepPartSpace)
        return step.UndoBytes + step.RedoBytes + 2 * RangeSlot;
    if (step.StepType == StepPageSeting) return step.UndoBytes + step.RedoBytes;
    return 0;
}

// The page or font value of a value step: its Old member in the undo image,
// its New member in the redo image. The one-value page steps count their bytes.
void UndoRedo::putPageValue(int32_t stepType, bool after, int64_t& counted) {
    switch (stepType) {
        case StepBackGround:
            put(after ? NewBackGround : OldBackGround);
            counted += IntSlot;
            break;
        case StepPaper:
            put(after ? NewPaper : OldPaper);
            counted += LongSlot;
            break;
        case StepPagePos:
            put(after ? NewPagePos : OldPagePos);
            counted += IntSlot;
            break;
        case StepPageNumberSize:
            put(after ? NewPageNumberSize : OldPageNumberSize);
            counted += IntSlot;
            break;
        case StepPageMargin:
            put(after ? NewMargins : OldMargins);
            break;
        case StepFontTbl:
            put(after ? NewFontOffsets : OldFontOffsets);
            break;
        case StepPageSeting:
            // With every brace: the page's new size may bring braces onto it.
            put(after ? NewPageInfo : OldPageInfo);
            // The size depends on the number of braces, so this counter is what stepSize relies
            // on: 3 braces give 40 + 72 = 112 bytes for one side.
            counted += PageSlot;
            for (int32_t i = 0; i < d.FileInfo.HwWordCount; ++i) {
                put(d.HwWordInfo.at(static_cast<size_t>(i)));
                counted += HwWordSlot;
            }
            break;
        default:
            break;
    }
}

// Call it before the edit, with BeforeRange, CurrentHwFocus or the Old members already set,
// because it reads the document as it stands. SaveRedoData then completes the same step after the
// edit. An unknown type is refused before any state changes.
void UndoRedo::SaveUndoData(int32_t stepType) {
    if (!isWordLayout(stepType) && stepType != StepPartSpace && stepType != StepPageSeting &&
        !valueLayout(stepType))
        throw std::invalid_argument("unknown undo step type");
    keepDeletedSources();
    // The saved state lay in the redo steps this step discards: no step
    // number reaches it again.
    if (SavedStep > StepIndex) SavedStep = -1;
    // With a save at step 5 and two undos, the new edit becomes step 4, the table is cut to
    // entries 0 to 4, and the document counts as modified until it is next saved or reset.
    StepIndex += 1;
    StepTop = StepIndex;
    StepTable.resize(static_cast<size_t>(StepIndex) + 1);
    StepTable.back() = {stepType, 0, 0, {}};
    // The reference stays valid because the table is not resized again in this call.
    int64_t& counted = StepTable.back().UndoBytes;
    int64_t uncounted = 0;

    switch (stepType) {
        case StepWords:
        case StepBackSpace:
        case StepDelete:
        case StepUpSpace:
        case StepWordSpace:
        case StepDragDrop:
        case StepExtralWord:
            LoadedBefore = BeforeRange;
            // A pure insertion has LastWord = FirstWord - 1, so its count is 0 and its undo image
            // is empty.
            UndoWordCount = BeforeRange.wordCount();
            // A backspace run grows downwards, so its image is kept last word first.
            for (int32_t k = 0; k < UndoWordCount; ++k)
                putWord(stepType == StepBackSpace ? BeforeRange.LastWord - k : BeforeRange.FirstWord + k,
                        counted);
            break;
        case StepPartSpace:
            LoadedBefore = BeforeRange;
            for (int32_t i = BeforeRange.FirstWord; i <= BeforeRange.LastWord; ++i)
                if (d.WordInfo.at(static_cast<size_t>(i)).IsJpGcCtl == KindPartEnd) putWord(i, counted);
            break;
        case StepDelPartEnd:
            LoadedBefore = BeforeRange;
            putWord(BeforeRange.FirstWord, counted);
            // Only the first word enters UndoBytes, which ends at 316 although the image is 660
            // bytes long; stepSize takes the full length from the table.
            putWord(BeforeRange.LastWord, uncounted);
            put(LoadedBefore);
            break;
        case StepHwWord:
        case StepDelHwWord:
            // With no brace in focus the index is -1, which converts to a huge value, and at()
            // throws.
            put(d.HwWordInfo.at(static_cast<size_t>(CurrentHwFocus)));
            break;
        case StepBackGround:
        case StepPaper:
        case StepPageMargin:
        case StepFontTbl:
        case StepPagePos:
        case StepPageNumberSize:
        case StepPageSeting:
            putPageValue(stepType, false, counted);
            break;
        default:
            break;  // StepWordsRedo and StepAddHwWord have no undo image
    }
}

// Completes the step at StepIndex from the document as it stands after the edit. The type passed
// may differ from the one in the table, as when a pending step closes with StepWordsRedo.
void UndoRedo::SaveRedoData(int32_t stepType) {
    UndoStep& step = StepTable.at(static_cast<size_t>(StepIndex));
    int64_t& counted = step.RedoBytes;
    if (isWordLayout(stepType)) {
        // Further backspaces widen BeforeRange after SaveUndoData took its copy, so the copy is
        // refreshed before the ranges are written.
        if (stepType == StepBackSpace) LoadedBefore = BeforeRange;
        LoadedAfter = AfterRange;
        RedoWordCount = AfterRange.wordCount();
        for (int32_t k = 0; k < RedoWordCount; ++k) putWord(AfterRange.FirstWord + k, counted);
        putRanges();
        return;
    }
    switch (stepType) {
        case StepPartSpace:
            LoadedAfter = AfterRange;
            for (int32_t i = AfterRange.FirstWord; i <= AfterRange.LastWord; ++i)
                if (d.WordInfo.at(static_cast<size_t>(i)).IsJpGcCtl == KindPartEnd) putWord(i, counted);
            putRanges();
            break;
        case StepDelPartEnd:
            LoadedAfter = AfterRange;
            // The range before the edit is already in this step's undo image, so only the later
            // one is written.
            put(LoadedAfter);
            break;
        case StepHwWord:
            put(d.HwWordInfo.at(static_cast<size_t>(CurrentHwFocus)));
            // The brace record does not say which slot it came from, so the index follows it.
            put(CurrentHwFocus);
            break;
        case StepFontTbl:
            putPageValue(stepType, true, counted);
            put(d.EditFontIndex);
            break;
        case StepBackGround:
        case StepPaper:
        case StepPageMargin:
        case StepPagePos:
        case StepPageNumberSize:
        case StepPageSeting:
            putPageValue(stepType, true, counted);
            break;
        case StepDelHwWord:
            // The index is enough here: the brace is gone by now and its record lies in the undo
            // image.
            put(CurrentHwFocus);
            break;
        case StepAddHwWord:
            put(d.HwWordInfo.at(static_cast<size_t>(CurrentHwFocus)));
            put(CurrentHwFocus);
            break;
        default:
            throw std::invalid_argument("unknown undo step type");
    }
}

void UndoRedo::EndPendingStep() {
    const int32_t layout = closingLayout(PendingKind);
    if (layout == 0) return;
    // PendingKind is cleared only after the save, so a throw leaves the step marked as open.
    // AfterRange must already cover the whole run.
    SaveRedoData(layout);
    PendingKind = PendingNone;
}

// Not a pure query, as it closes any open step first. After a save at step 4, an undo to 3 reports
// modified and a redo to 4 reports unmodified, unless one of the two flags is set.
bool UndoRedo::Modified() {
    EndPendingStep();
    return SavedStep != StepIndex || d.PlayInfoChanged != VbFalse || d.XjDrumChanged != VbFalse;
}

void UndoRedo::SetModified(bool modified) {
    // Passing true changes nothing; the method only records a save.
    if (modified) return;
    // Typing that joined a step left open would not move StepIndex, so Modified would miss it
    // after the save.
    EndPendingStep();
    SavedStep = StepIndex;
    d.PlayInfoChanged = VbFalse;
    d.XjDrumChanged = VbFalse;
}

void UndoRedo::ZeroUnDoReDoVal() {
    // A step still open belongs to the document being left: it is dropped,
    // not completed against the next one.
    PendingKind = 0;
    StepIndex = 0;
    StepTop = 0;
    SavedStep = 0;
    CurrentHwFocus = -1;
    // Entry 0 stays as the base before the first step, so StepIndex 0 is a valid index and back()
    // has an element to return.
    StepTable.resize(1);
    FilePos = 1;
}

// Create it before recording starts: it copies the log's state, the table size and the last entry,
// which recording may alter.
UndoRedo::RecordGuard::RecordGuard(UndoRedo& log)
    : log_(log),
      saved_(log.recordState()),
      tableSize_(log.StepTable.size()),
      last_(log.StepTable.back()),
      exceptions_(std::uncaught_exceptions()) {}

UndoRedo::RecordGuard::~RecordGuard() {
    // Comparing counts, not testing for any exception, lets a guard created during unwinding tell
    // a new failure from the one already in flight. On a normal exit nothing is put back.
    if (std::uncaught_exceptions() <= exceptions_) return;
    log_.recordState() = saved_;
    log_.StepTable.resize(tableSize_);
    log_.StepTable.back() = last_;
}
