// Paragraph formatting: the attributes a paragraph mark carries as marks 155
// to 161, read and changed for the paragraphs a selection touches. Only slots
// that already hold an attribute change; no mark is ever added.
#include <algorithm>
#include <optional>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/document/selection.h"
#include "editor/layout/layout.h"
#include "editor/layout/line_breaker.h"
#include "editor/layout/part_info.h"

namespace {

constexpr int32_t MixedField = -10001;
constexpr int32_t MixedAlignment = -1;
constexpr int32_t MixedSpacingBefore = -10000;

// The mark type of each paragraph attribute and its field in the record.
struct PartField {
    int32_t mark;
    int32_t (*get)(const aPartInfo&);
    void (*set)(aPartInfo&, int32_t);
};

constexpr PartField partFields[] = {
    {LeftIndentMark, [](const aPartInfo& p) -> int32_t { return p.LeftIndentation; },
     [](aPartInfo& p, int32_t v) { p.LeftIndentation = static_cast<int16_t>(v); }},
    {RightIndentMark, [](const aPartInfo& p) -> int32_t { return p.RightIndentation; },
     [](aPartInfo& p, int32_t v) { p.RightIndentation = static_cast<int16_t>(v); }},
    {FirstLineIndentMark, [](const aPartInfo& p) -> int32_t { return p.FirstLineIndentation; },
     [](aPartInfo& p, int32_t v) { p.FirstLineIndentation = static_cast<int16_t>(v); }},
    {SpacingBeforeMark, [](const aPartInfo& p) -> int32_t { return p.SpacingBefore; },
     [](aPartInfo& p, int32_t v) { p.SpacingBefore = static_cast<int16_t>(v); }},
    {SpacingAfterMark, [](const aPartInfo& p) -> int32_t { return p.SpacingAfter; },
     [](aPartInfo& p, int32_t v) { p.SpacingAfter = static_cast<int16_t>(v); }},
    {LineSpaceMark, [](const aPartInfo& p) -> int32_t { return p.LineSpace; },
     [](aPartInfo& p, int32_t v) { p.LineSpace = static_cast<int16_t>(v); }},
    {AlignmentMark, [](const aPartInfo& p) -> int32_t { return p.AlignmentMethod; },
     [](aPartInfo& p, int32_t v) { p.AlignmentMethod = static_cast<::Alignment>(v); }},
};

aWordInfo& wordAt(DocumentState& d, int32_t k) { return d.WordInfo.at(static_cast<size_t>(k)); }

// The first paragraph mark at or after p; 0 when there is none.
int32_t FirstPartEnd(const DocumentState& d, int32_t p) {
    for (int32_t k = std::max(p, 0); k < d.FileInfo.WordCount; ++k)
        if (IsPartCtlWord(d, k)) return k;
    return 0;
}

// The mark ending the paragraph of the last selected word, or of the caret's.
int32_t LastPartEnd(const DocumentState& d, int32_t p, int32_t n) {
    return FirstPartEnd(d, p + std::max(n, 1) - 1);
}

// The value of the first slot of the type, or nothing.
std::optional<int32_t> firstValue(const DocumentState& d, int32_t word, int32_t type) {
    for (const aExtralWordInfo& e : d.WordInfo.at(static_cast<size_t>(word)).ExtralWordInfo)
        if (e.IndexType == type) return e.ExtralWordVal1;
    return std::nullopt;
}

void setFirstValue(DocumentState& d, int32_t word, int32_t type, int32_t value) {
    for (aExtralWordInfo& e : wordAt(d, word).ExtralWordInfo) {
        if (e.IndexType == type) {
            e.ExtralWordVal1 = value;
            return;
        }
    }
}

// The value of the first slot of the type in mark f, or `mixed` when a slot
// of the type in a later mark up to l differs.
int32_t sharedMarkValue(const DocumentState& d, int32_t f, int32_t l, int32_t type, int32_t mixed) {
    const int32_t value = firstValue(d, f, type).value_or(0);
    for (int32_t k = f + 1; k <= l; ++k) {
        if (!IsPartCtlWord(d, k)) continue;
        for (const aExtralWordInfo& e : d.WordInfo.at(static_cast<size_t>(k)).ExtralWordInfo)
            if (e.IndexType == type && e.ExtralWordVal1 != value) return mixed;
    }
    return value;
}

}  // namespace

aPartInfo UndoRedo::PartAtt(int32_t start, int32_t length) const {
    NormaliseSelection(start, length);
    const int32_t first = FirstPartEnd(d, start);
    const int32_t last = FirstPartEnd(d, start + length);
    aPartInfo result = GetPartInfoFromCtlWord(d, first);
    for (int32_t j = first + 1; j <= last; ++j) {
        if (!IsPartCtlWord(d, j)) continue;
        const aPartInfo other = GetPartInfoFromCtlWord(d, j);
        for (const PartField& f : partFields)
            if (f.get(other) != f.get(result)) f.set(result, MixedField);
    }
    return result;
}

void UndoRedo::SetPartAtt(int32_t start, int32_t length, const aPartInfo& info) {
    NormaliseSelection(start, length);
    if (!SelectionInside(d, start, length)) return leaveLayoutRangeEmpty();
    recordPartMarks(start, length, FirstPartEnd(d, start), FirstPartEnd(d, start + length), [&](int32_t j) {
        const aPartInfo kept = GetPartInfoFromCtlWord(d, j);
        aPartInfo wanted = kept;
        for (const PartField& f : partFields)
            if (f.get(info) != MixedField) f.set(wanted, f.get(info));
        // Indents the line cannot hold would lay words out beyond the page's edge.
        const aPartInfo fitted = FitIndents(d, ParagraphStart(d, j), kept, wanted);
        for (aExtralWordInfo& e : wordAt(d, j).ExtralWordInfo) {
            for (const PartField& f : partFields)
                if (e.IndexType == f.mark && f.get(info) != MixedField) e.ExtralWordVal1 = f.get(fitted);
        }
    });
}

int32_t UndoRedo::Alignment(int32_t start, int32_t length) const {
    NormaliseSelection(start, length);
    return sharedMarkValue(d, FirstPartEnd(d, start), LastPartEnd(d, start, length), AlignmentMark,
                           MixedAlignment);
}

void UndoRedo::SetAlignment(int32_t start, int32_t length, int32_t value) {
    NormaliseSelection(start, length);
    if (!SelectionInside(d, start, length)) return leaveLayoutRangeEmpty();
    recordPartMarks(start, length, FirstPartEnd(d, start), LastPartEnd(d, start, length),
                    [&](int32_t k) { setFirstValue(d, k, AlignmentMark, value); });
}

// One step over the paragraph marks first to last. The step counts the words
// between them as replaced, so that undo and redo lay out every paragraph it
// changed, not only the first.
void UndoRedo::recordPartMarks(int32_t start, int32_t length, int32_t first, int32_t last,
                               const std::function<void(int32_t)>& perMark) {
    last = std::max(first, last);
    RecordGuard guard(*this);
    beginWordStep(start, length, range(first, last, first, length, last - first, 0));
    for (int32_t k = first; k <= last; ++k)
        if (IsPartCtlWord(d, k)) perMark(k);
    MakePartList(d);
    endWordStep(range(first, last, first, 0, 0, last - first));
    d.m_sellength = 0;
}

int32_t UndoRedo::SelSpacingBefore(int32_t start, int32_t length) const {
    NormaliseSelection(start, length);
    const int32_t f = FirstPartEnd(d, start);
    const int32_t l = LastPartEnd(d, start, length);
    return sharedMarkValue(d, f, l == 0 ? f : l, SpacingBeforeMark, MixedSpacingBefore);
}

// Presses anywhere in one paragraph extend one step, keyed by its mark.
void UndoRedo::SetSelSpacingBefore(int32_t start, int32_t length, int32_t value) {
    NormaliseSelection(start, length);
    if (!SelectionInside(d, start, length)) return leaveLayoutRangeEmpty();
    const int32_t p = FirstPartEnd(d, start);
    RecordGuard guard(*this);
    if (PendingKind != PendingSpacingBefore || PendingSelStart != p) {
        EndPendingStep();
        BeforeRange = range(p, p, start, length, 1, 0);
        PendingKind = PendingSpacingBefore;
        SaveUndoData(StepPartSpace);
    }
    SetReformatRange(d, p, 0, 0);
    setFirstValue(d, p, SpacingBeforeMark, value);
    BeforeRange = range(p, p, start, length, 0, 1);
    AfterRange = BeforeRange;
    PendingSelStart = p;
}

void UndoRedo::SetSelParLineSpace(int32_t start, int32_t length, int32_t value) {
    NormaliseSelection(start, length);
    if (!SelectionInside(d, start, length)) return leaveLayoutRangeEmpty();
    const int32_t f = FirstPartEnd(d, start);
    const int32_t l = LastPartEnd(d, start, length);
    int32_t marks = 0;
    for (int32_t k = f; k <= l; ++k) marks += IsPartCtlWord(d, k) ? 1 : 0;
    RecordGuard guard(*this);
    EndPendingStep();
    // Undo and redo lay out from the first mark over the marks' span and put
    // back the user's selection.
    BeforeRange = range(f, l, start, length, marks, 0);
    SaveUndoData(StepPartSpace);
    SetReformatRange(d, start, length, length);
    for (int32_t k = f; k <= l; ++k)
        if (IsPartCtlWord(d, k)) setFirstValue(d, k, LineSpaceMark, value);
    AfterRange = range(f, l, start, length, 0, marks);
    SaveRedoData(StepPartSpace);
}
