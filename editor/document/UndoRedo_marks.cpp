// Attached marks on a word: adding one to the first free slot, retyping,
// reading and writing a slot's values and text, and removing all marks of a
// type. Retyping and value changes at one place coalesce into one step.
#include <algorithm>
#include <array>
#include <utility>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/document/selection.h"
#include "editor/document/tables.h"
#include "editor/layout/layout.h"
#include "editor/layout/measure.h"
#include "platform/window/window.h"
#include "tools/records/MarkTypes.h"

namespace {

constexpr int32_t TempoTextMark = 37;

// The glyph a symbol word shows for its new mark type.
constexpr std::array<std::pair<int32_t, int16_t>, 31> symbolGlyphs{{
    {39, 91},
    {40, 90},
    {41, 94},
    {42, 89},
    {43, 92},
    {44, 93},
    {45, 95},
    {46, 46},
    {47, 47},
    {49, 97},
    {50, 98},
    {51, 99},
    {52, 100},
    {53, 101},
    {55, 67},
    {56, 68},
    {57, 69},
    {58, 70},
    {59, 71},
    {60, 65},
    {61, 66},
    {63, 71},
    {64, 72},
    {80, 42},
    {105, static_cast<int16_t>(0xF0AF)},
    {106, static_cast<int16_t>(0xF0AE)},
    {129, 48},
    {140, 43},
    {141, 44},
    {177, 88},
    {178, 87},
}};

aWordInfo& wordAt(DocumentState& d, int32_t k) { return d.WordInfo.at(static_cast<size_t>(k)); }

// The first slot of the word holding the type, or nullptr.
aExtralWordInfo* slotOfType(DocumentState& d, int32_t word, int32_t type) {
    for (aExtralWordInfo& e : wordAt(d, word).ExtralWordInfo)
        if (e.IndexType == type) return &e;
    return nullptr;
}

}  // namespace

// ---- Adding a mark to the first free slot of the selection's first word

void UndoRedo::addMark(int32_t start, int32_t length, int32_t type, int32_t values,
                       const std::u16string* text) {
    NormaliseSelection(start, length);
    if (!SelectionInside(d, start, length)) return leaveLayoutRangeEmpty();
    RecordGuard guard(*this);
    beginWordStep(start, length, range(start, start + length, start, length, 0, 0));
    // With all eight slots used the step changes nothing.
    const int16_t slot = FreeExtralSlot(d, start);
    if (slot >= 0) {
        aExtralWordInfo& e = wordAt(d, start).ExtralWordInfo[static_cast<size_t>(slot)];
        e.IndexType = type;
        e.ExtralWordVal1 = LoWord(values);
        e.ExtralWordVal2 = HiWord(values);
        if (text) ::SetExtralWordVal3(d, start, slot, *text);
    }
    endWordStep(BeforeRange);
}

bool UndoRedo::FormatWord(int32_t ExtralType, int32_t ExtralValues) {
    addMark(d.m_selstart, d.m_sellength, ExtralType, ExtralValues, nullptr);
    return true;
}

bool UndoRedo::FormatCombiningChar(int32_t ExtralType, int32_t ExtralValues) {
    return FormatWord(ExtralType, ExtralValues);
}

void UndoRedo::FormatTestWord(int32_t start, int32_t length, const std::u16string& text, int32_t values) {
    addMark(start, length, TestMark, values, &text);
}

void UndoRedo::FormatXiaoJieXuHao(int32_t start, int32_t length, const std::u16string& text, int32_t values) {
    addMark(start, length, BarNumberMark, values, &text);
}

void UndoRedo::Format_ChangSpeed(int32_t start, int32_t length, int32_t FormatType, int32_t values) {
    addMark(start, length, FormatType, values, nullptr);
}

void UndoRedo::Format_Custom_ChangSpeed(int32_t start, int32_t length, const std::u16string& text,
                                        int32_t values) {
    addMark(start, length, TempoTextMark, values, &text);
}

void UndoRedo::FormatCustomWord(int32_t start, int32_t length, const std::u16string& text, int32_t values) {
    addMark(start, length, CustomMark, values, &text);
}

// ---- Retyping

// A run of type changes at one caret is one step. A caret word without the
// mark to replace is refused before any step begins.
bool UndoRedo::ConChangInputWord(int32_t dType, int32_t iType) {
    int32_t s = d.m_selstart;
    int32_t n = d.m_sellength;
    NormaliseSelection(s, n);
    if (!SelectionInside(d, s, n) || !SelectionInside(d, d.m_selstart, 0) ||
        !slotOfType(d, d.m_selstart, dType)) {
        plat::beep();
        leaveLayoutRangeEmpty();
        return false;
    }
    RecordGuard guard(*this);
    ensureSpare();
    // The caret word's width changes, and with a backward selection it is the
    // last word of the range: the step counts the range as replaced so that
    // undo and redo lay out every paragraph of it, not only the first.
    // The run goes on only over the same range, so its undo image and its redo
    // image always count the same words.
    const StepRange before = range(s, s + n, s, n, n, 0);
    if (PendingKind != PendingInputWord || PendingSelStart != d.m_selstart || BeforeRange != before) {
        EndPendingStep();
        BeforeRange = before;
        SaveUndoData(StepWords);
        PendingKind = PendingInputWord;
        PendingSelStart = d.m_selstart;
    }
    SetReformatRange(d, s, n, n);
    aWordInfo& w = wordAt(d, d.m_selstart);
    slotOfType(d, d.m_selstart, dType)->IndexType = iType;
    for (const auto& [type, glyph] : symbolGlyphs)
        if (type == iType) w.WdAsc = glyph;
    w.WdSize = MeasureWordGdip(d, w);
    AfterRange = range(s, s + n, s, n, 0, n);
    return true;
}

bool UndoRedo::ChangExtralType(int32_t delType, int32_t addType, int32_t delType2, int32_t addType2) {
    int32_t s = d.m_selstart;
    int32_t n = d.m_sellength;
    NormaliseSelection(s, n);
    const bool second = delType2 != -1;
    if (!SelectionInside(d, s, n) || !slotOfType(d, s, delType) ||
        (second && (n < 1 || !slotOfType(d, s + n - 1, delType2)))) {
        plat::beep();
        leaveLayoutRangeEmpty();
        return false;
    }
    RecordGuard guard(*this);
    ensureSpare();
    // As for retyping at the caret, the run goes on only over the same range,
    // so its undo image holds every word the run changes.
    const StepRange before = range(s, s + n, s, n, 0, 0);
    if (PendingKind != PendingExtralType || BeforeRange != before) {
        EndPendingStep();
        BeforeRange = before;
        SaveUndoData(StepExtralWord);
        PendingKind = PendingExtralType;
        PendingSelStart = s;
    }
    SetReformatRange(d, s, n, n);
    // Both slots are found before either changes: on a one-word selection
    // they may be the same slot, which then takes the second type. Values and
    // texts stay, so a retyped pair keeps its pair number.
    aExtralWordInfo* first = slotOfType(d, s, delType);
    aExtralWordInfo* last = second ? slotOfType(d, s + n - 1, delType2) : nullptr;
    first->IndexType = addType;
    if (last) last->IndexType = addType2;
    AfterRange = BeforeRange;
    return true;
}

// ---- Values and text of one slot

int32_t UndoRedo::ExtralWordVal1(int32_t SelStart, int16_t Index) const {
    return d.WordInfo.at(static_cast<size_t>(SelStart))
        .ExtralWordInfo.at(static_cast<size_t>(Index))
        .ExtralWordVal1;
}

int32_t UndoRedo::ExtralWordVal2(int32_t SelStart, int16_t Index) const {
    return d.WordInfo.at(static_cast<size_t>(SelStart))
        .ExtralWordInfo.at(static_cast<size_t>(Index))
        .ExtralWordVal2;
}

std::u16string UndoRedo::ExtralWordVal3(int32_t SelStart, int16_t Index) const {
    RequireExtralSlot(d, SelStart, Index);
    return ::GetExtralWordVal3(d, SelStart, Index);
}

// Repeated settings of one slot of one word are one step; the step records
// that word, whatever the caret.
bool UndoRedo::beginSlotChange(int32_t kind, int32_t SelStart, int16_t Index) {
    if (!ValidExtralSlot(d, SelStart, Index)) {
        plat::beep();
        leaveLayoutRangeEmpty();
        return false;
    }
    ensureSpare();
    if (PendingKind != kind || PendingSlot != Index || PendingSelStart != SelStart) {
        EndPendingStep();
        BeforeRange = range(SelStart, SelStart, SelStart, 0, 0, 0);
        SaveUndoData(StepExtralWord);
        PendingSlot = Index;
        PendingSelStart = SelStart;
        PendingKind = kind;
    }
    SetReformatRange(d, SelStart, 0, 0);
    AfterRange = BeforeRange;
    return true;
}

void UndoRedo::SetExtralWordVal1(int32_t SelStart, int16_t Index, int32_t value) {
    RecordGuard guard(*this);
    if (!beginSlotChange(PendingExtralVal1, SelStart, Index)) return;
    wordAt(d, SelStart).ExtralWordInfo[static_cast<size_t>(Index)].ExtralWordVal1 = value;
    ResizeJiePaiWord(SelStart, Index);
}

void UndoRedo::SetExtralWordVal2(int32_t SelStart, int16_t Index, int32_t value) {
    RecordGuard guard(*this);
    if (!beginSlotChange(PendingExtralVal2, SelStart, Index)) return;
    wordAt(d, SelStart).ExtralWordInfo[static_cast<size_t>(Index)].ExtralWordVal2 = value;
    ResizeJiePaiWord(SelStart, Index);
}

void UndoRedo::SetExtralWordVal3(int32_t SelStart, int16_t Index, std::u16string_view text) {
    RecordGuard guard(*this);
    if (!beginSlotChange(PendingExtralVal3, SelStart, Index)) return;
    ::SetExtralWordVal3(d, SelStart, Index, text);
}

// ---- Removing

bool UndoRedo::DelExtralType(int32_t start, int32_t length, int16_t IndexType) {
    NormaliseSelection(start, length);
    if (!SelectionInside(d, start, length)) {
        leaveLayoutRangeEmpty();
        return false;
    }
    RecordGuard guard(*this);
    beginWordStep(start, length, range(start, start, start, length, 0, 0));
    // Only the first word of the range loses its marks.
    bool removed = false;
    for (int16_t i = 0; i < ExtralSlotCount; ++i) {
        if (wordAt(d, start).ExtralWordInfo[static_cast<size_t>(i)].IndexType != IndexType) continue;
        ClearExtralSlot(d, start, i);
        removed = true;
    }
    endWordStep(BeforeRange);
    return removed;
}
