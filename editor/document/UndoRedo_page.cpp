// Page settings and the offsets of a font-table entry as undo steps. None of
// them redraws, and only the page record lays out: the callers know which of
// the two a change needs.
#include <limits>

#include "editor/document/UndoRedo.h"
#include "editor/document/brace_pages.h"
#include "editor/document/document_state.h"
#include "editor/layout/layout.h"
#include "platform/window/window.h"

namespace {

// One page field as a step of its own type: nothing when the value is the
// field's, a beep when a byte field cannot hold it.
template <typename Field, typename Value>
void setPageField(UndoRedo& log, Field& field, Value value, Value& oldValue, Value& newValue,
                  UndoStepType type) {
    if (value == static_cast<Value>(field)) return;
    if (value < std::numeric_limits<Field>::min() || value > std::numeric_limits<Field>::max()) {
        plat::beep();
        return;
    }
    UndoRedo::RecordGuard guard(log);
    log.EndPendingStep();
    oldValue = static_cast<Value>(field);
    log.SaveUndoData(type);
    newValue = value;
    field = static_cast<Field>(value);
    log.SaveRedoData(type);
}

}  // namespace

int32_t UndoRedo::PaperType() const { return d.PageInfo.PaperType; }

void UndoRedo::SetPaperType(int32_t paperType) {
    setPageField(*this, d.PageInfo.PaperType, paperType, OldPaper, NewPaper, StepPaper);
}

int16_t UndoRedo::BackGroundType() const { return d.PageInfo.BackGroundType; }

void UndoRedo::SetBackGroundType(int16_t kind) {
    setPageField(*this, d.PageInfo.BackGroundType, kind, OldBackGround, NewBackGround, StepBackGround);
}

int16_t UndoRedo::PagePosIndexType() const { return d.PageInfo.PagePosIndexType; }

void UndoRedo::SetPagePosIndexType(int16_t position) {
    setPageField(*this, d.PageInfo.PagePosIndexType, position, OldPagePos, NewPagePos, StepPagePos);
}

int16_t UndoRedo::PageNumberSize() const { return d.PageInfo.PageNumberSize; }

void UndoRedo::SetPageNumberSize(int16_t size) {
    setPageField(*this, d.PageInfo.PageNumberSize, size, OldPageNumberSize, NewPageNumberSize,
                 StepPageNumberSize);
}

void UndoRedo::SetPageWordRect(const RECT& margins) {
    if (margins == d.PageInfo.PageMarginRect) return;
    RecordGuard guard(*this);
    EndPendingStep();
    OldMargins = d.PageInfo.PageMarginRect;
    SaveUndoData(StepPageMargin);
    NewMargins = margins;
    d.PageInfo.PageMarginRect = NewMargins;
    SaveRedoData(StepPageMargin);
}

// The page dialog's record is a step even when nothing in it changed. The
// pages are laid out anew within it: a brace left below or beside a page made
// smaller comes onto a page as when the song is opened, in the same step.
void UndoRedo::SetPageSeting(const AboutPageInfo& page) {
    RecordGuard guard(*this);
    EndPendingStep();
    OldPageInfo = d.PageInfo;
    SaveUndoData(StepPageSeting);
    NewPageInfo = page;
    d.PageInfo = NewPageInfo;
    FormatAll(d);
    BringBracesOntoPages(d);
    SaveRedoData(StepPageSeting);
}

// Commits the offset dialog's copy of the entry EditFontIndex; the step keeps
// only the two offsets, which are all the dialog edits.
void UndoRedo::ChangFontTbl() {
    if (d.EditFontIndex < 0 || d.EditFontIndex >= static_cast<int32_t>(d.FontTbl.size())) {
        plat::beep();
        return;
    }
    aFontTbl& entry = d.FontTbl[static_cast<size_t>(d.EditFontIndex)];
    RecordGuard guard(*this);
    EndPendingStep();
    OldFontOffsets = {entry.hYg, entry.hYc};
    SaveUndoData(StepFontTbl);
    entry = d.EditFontTbl;
    NewFontOffsets = {entry.hYg, entry.hYc};
    SaveRedoData(StepFontTbl);
}
