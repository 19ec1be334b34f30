// The host's formatting members and queries on the control's selection: most
// hand over to the undo log, then lay out the edited range and redraw.
#include <algorithm>
#include <stdexcept>

#include "editor/control/VOVudi.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/selection.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"
#include "platform/numeric/numeric.h"
#include "tools/records/MarkTypes.h"
#include "tools/records/WordRecords.h"

namespace {

// The words a query over the selection examines: the selected words, or with
// none the caret word alone; a backward selection examines none.
template <typename Test>
bool AnySelectedWord(const DocumentState& d, Test test) {
    // With the caret at 5 and no selection, count is 1 and end is 6, so word 5 alone is tested. A
    // start of 8 with length -3 gives end 5, and the loop never runs.
    const int32_t count = d.m_sellength == 0 ? 1 : d.m_sellength;
    // Cutting at WordCount also covers a caret standing after the last word: in a document of 10
    // words, a caret at 10 gives end 10, so no word is tested and the answer is false.
    const int32_t end = std::min(d.m_selstart + count, d.FileInfo.WordCount);
    for (int32_t k = std::max(d.m_selstart, 0); k < end; ++k)
        if (test(k)) return true;
    return false;
}

// Slurs, ties, tuplets and the other slur-like spans (voltas excepted)
// keep their words from being stacked.
bool keepsWordsApart(int32_t type) {
    // A span's end type is its start type plus one, so an end mark n is judged as n - 1 and both
    // halves of a pair get the same answer. A type that is neither half fails isSpanStart.
    const int32_t start = isSpanEnd(type) ? type - 1 : type;
    return isSpanStart(start) && start != VoltaStartMark && start != OpenVoltaStartMark;
}

}  // namespace

int32_t VOVudi::WordYg() const { return UndoRedoObj->WordYg(doc_.m_selstart, doc_.m_sellength); }

// Redraws without laying out again, as WordYC does; only the kind of redraw differs.
void VOVudi::WordYg(int32_t value) {
    UndoRedoObj->SetWordYg(doc_.m_selstart, doc_.m_sellength, value);
    Refresh(MainExtralRefresh);
}

int32_t VOVudi::WordYC() const { return UndoRedoObj->WordYC(doc_.m_selstart, doc_.m_sellength); }

void VOVudi::WordYC(int32_t value) {
    UndoRedoObj->SetWordYC(doc_.m_selstart, doc_.m_sellength, value);
    Refresh(MainRefresh);
}

JpColor VOVudi::HwWordColor() const { return UndoRedoObj->HwWordColor(); }

void VOVudi::HwWordColor(JpColor value) {
    UndoRedoObj->SetHwWordColor(value);
    Refresh(LpxRefresh);
}

// An index into the document's HwWordInfo. Copying a brace treats a value below zero, or one at or
// past the brace count, as no brace in focus.
int32_t VOVudi::HwWordFocus() const { return UndoRedoObj->CurrentHwFocus; }

::Alignment VOVudi::Alignment() const { return PartAtt().AlignmentMethod; }

void VOVudi::Alignment(::Alignment value) {
    // Setting the alignment the selection already reports adds no undo step and causes no layout.
    if (value != Alignment()) {
        UndoRedoObj->SetAlignment(doc_.m_selstart, doc_.m_sellength, value);
        layOutAndRedraw(MainExtralRefresh);
        // Runs after the new alignment is in the document, since the paragraphs that follow an
        // alignment source may have changed with it.
        view_.CheckAlignSources();
        // The selection was dropped: the bar says so.
        SendPlaceStatus();
    }
    // Stands outside the test above, so the host is notified even when the alignment was already
    // the one asked for.
    if (events.PropertyChanged) events.PropertyChanged("Alignment");
}

int16_t VOVudi::SelWordSpace() const {
    return plat::toInt16(UndoRedoObj->SelWordSpace(doc_.m_selstart, doc_.m_sellength));
}

void VOVudi::SelWordSpace(int16_t value) {
    UndoRedoObj->SetSelWordSpace(doc_.m_selstart, doc_.m_sellength, value);
    layOutAndRedraw(MainExtralRefresh);
}

// Reads the same value as UpSpace but narrowed to 16 bits; a host that needs the fraction must use
// UpSpace.
int16_t VOVudi::SelWordUpSpace() const { return plat::toInt16(UpSpace()); }

void VOVudi::SelWordUpSpace(int16_t value) {
    UndoRedoObj->SetUpSpace(doc_.m_selstart, doc_.m_sellength, value);
    layOutAndRedraw(MainExtralRefresh);
}

float VOVudi::UpSpace() const { return UndoRedoObj->UpSpace(doc_.m_selstart, doc_.m_sellength); }

void VOVudi::UpSpace(float value) {
    UndoRedoObj->SetUpSpace(doc_.m_selstart, doc_.m_sellength, value);
    // The steps of layOutAndRedraw are written out here so that the word can be brought into view
    // between layout and redraw. The order matters: the layout settles where the word stands, and
    // the redraw then shows the scrolled view. The selection status is sent each time, not only
    // when the caret's line changes.
    FormatInput(doc_, doc_.InputDat);
    view_.EnsureWordVisible(doc_.m_selstart);
    Refresh(MainExtralRefresh);
    SendSelStatus();
}

int32_t VOVudi::LineSpace() const { return PartAtt().LineSpace; }

void VOVudi::LineSpace(int32_t value) {
    UndoRedoObj->SetSelParLineSpace(doc_.m_selstart, doc_.m_sellength, value);
    layOutAndRedraw(MainExtralRefresh);
    if (events.PropertyChanged) events.PropertyChanged("LineSpace");
}

// The Alignment and LineSpace getters read their values from this record, so a change to how it is
// gathered changes both.
aPartInfo VOVudi::PartAtt() const { return UndoRedoObj->PartAtt(doc_.m_selstart, doc_.m_sellength); }

// Hands over the whole record and does no layout or redraw of its own, unlike the setters for
// single paragraph values above.
void VOVudi::PartAtt(const aPartInfo& value) {
    UndoRedoObj->SetPartAtt(doc_.m_selstart, doc_.m_sellength, value);
}

void VOVudi::DelYY() { UndoRedoObj->DelYY(doc_.m_selstart, doc_.m_sellength); }

void VOVudi::SetQianYY(bool after) { UndoRedoObj->SetQianYY(after); }

void VOVudi::ChangMingScale(int16_t value) {
    // Written straight into FileInfo, so undoing a step does not bring the former scale back.
    doc_.FileInfo.CMScale = value;
    // Not a step of the log, yet the file must be saved again: no step can
    // match an impossible saved position.
    UndoRedoObj->EndPendingStep();
    UndoRedoObj->SavedStep = -1;
}

bool VOVudi::CanCopy() const { return UndoRedoObj->CanCopy(); }
bool VOVudi::CanUndo() const { return UndoRedoObj->CanUndo(); }
bool VOVudi::CanRedo() const { return UndoRedoObj->CanRedo(); }
bool VOVudi::CanCut() const { return UndoRedoObj->CanCut(); }
bool VOVudi::CanDel() const { return UndoRedoObj->CanDel(); }
bool VOVudi::CanFormatYYInfo() const { return UndoRedoObj->CanFormatYYInfo(); }

bool VOVudi::SelIsCtl(int32_t SelStart) const {
    // WordCount itself is already outside: with 10 words, 0 to 9 are accepted and 10 throws.
    if (SelStart < 0 || SelStart >= doc_.FileInfo.WordCount) throw std::out_of_range("word outside the document");
    return doc_.WordInfo[size_t(SelStart)].IsJpGcCtl == KindPartEnd;
}

bool VOVudi::CanSetWordYg() const {
    return AnySelectedWord(doc_, [&](int32_t k) {
        const aWordInfo& w = doc_.WordInfo[size_t(k)];
        // WdAsc holds a character code, so the bounds are the characters '1' and '7', not the
        // numbers; a '0' does not qualify. One fitting word is enough for the whole selection.
        return w.IsJpGcCtl == KindNote && w.WdAsc >= '1' && w.WdAsc <= '7';
    });
}

bool VOVudi::CanSetWordYc() const {
    return AnySelectedWord(doc_, [&](int32_t k) { return IsYcCharWord(doc_, k); });
}

bool VOVudi::CanShuPaiWord() const {
    // Works on copies, so turning a backward selection round leaves the document's own selection
    // as it was.
    int32_t start = doc_.m_selstart, length = doc_.m_sellength;
    NormaliseSelection(start, length);
    // Fewer than two words cannot be stacked. The range check must come before the loop, which
    // indexes WordInfo without testing k.
    if (length < 2 || !SelectionInside(doc_, start, length)) return false;
    for (int32_t k = start; k < start + length; ++k) {
        const aWordInfo& w = doc_.WordInfo[size_t(k)];
        // Here each word must pass, unlike in the two queries above: a single paragraph mark,
        // grouped word or slur-like mark refuses the whole selection.
        if (w.IsJpGcCtl == KindPartEnd || InGroup38(doc_, k)) return false;
        for (const aExtralWordInfo& e : w.ExtralWordInfo)
            if (keepsWordsApart(e.IndexType)) return false;
    }
    return true;
}
