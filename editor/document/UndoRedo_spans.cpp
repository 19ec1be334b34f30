// Spanning pairs: a start mark on the first selected word and its end on the
// last, tied by a pair number. Each operation toggles: a pair over exactly the
// selection is taken away, otherwise a new one is put there as one step.
#include <algorithm>
#include <array>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/document/selection.h"
#include "editor/document/tables.h"
#include "editor/layout/layout.h"
#include "editor/layout/span_geometry.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/window.h"
#include "tools/records/MarkTypes.h"

namespace {

constexpr int32_t BigHuaYingMark = 144;
constexpr float ShortArcSpace = 7;

// Slur-like pairs, which may enclose each other but never cross.
constexpr std::array<int32_t, 7> nestingStarts{72, 74, 121, 146, 148, 150, 152};

bool isNestingStart(int32_t type) { return std::ranges::find(nestingStarts, type) != nestingStarts.end(); }
bool isNestingEnd(int32_t type) { return isNestingStart(type - 1); }

aWordInfo& wordAt(DocumentState& d, int32_t k) { return d.WordInfo.at(static_cast<size_t>(k)); }

// A slot of word w with the type and pair number.
bool hasMark(const DocumentState& d, int32_t w, int32_t type, int32_t pair) {
    for (const aExtralWordInfo& e : d.WordInfo.at(static_cast<size_t>(w)).ExtralWordInfo)
        if (e.IndexType == type && e.ExtralWordVal2 == pair) return true;
    return false;
}

// The first two empty freeSlots of one word, for a pair on a single word.
std::array<int16_t, 2> twoFreeSlots(const DocumentState& d, int32_t w) {
    std::array<int16_t, 2> freeSlots{-1, -1};
    size_t found = 0;
    const auto& marks = d.WordInfo.at(static_cast<size_t>(w)).ExtralWordInfo;
    for (int16_t i = 0; i < ExtralSlotCount && found < freeSlots.size(); ++i)
        if (marks[static_cast<size_t>(i)].IndexType == 0) freeSlots[found++] = i;
    return freeSlots;
}

const std::u16string BigHuaYingNoRoom =
    u"大滑音连接的音符，需要留出足够空间绘制箭头：如加入空格、增加字间距或抬升字符。";

}  // namespace

// ---- Partner searches inside the selection s .. s + n - 1

bool UndoRedo::FindAreaMarkForward(int32_t p, int32_t q, int32_t t, int32_t s, int32_t n) const {
    for (int32_t k = p + 1; k <= s + n - 1; ++k)
        if (hasMark(d, k, t, q)) return true;
    return false;
}

bool UndoRedo::FindAreaMarkBackward(int32_t p, int32_t q, int32_t t, int32_t s) const {
    for (int32_t k = p - 1; k >= s; --k)
        if (hasMark(d, k, t, q)) return true;
    return false;
}

// A new slur-like pair may enclose others whole but not cross one that
// starts or ends on its inner words; nor may it start or end on a grace note.
bool UndoRedo::CheckAreaNesting(int32_t s, int32_t n) {
    bool fits = n > 1 && GetExtralByType(d, s, GraceMark).IndexType != GraceMark &&
                GetExtralByType(d, s + n - 1, GraceMark).IndexType != GraceMark;
    for (int32_t i = s + 1; fits && i <= s + n - 2; ++i) {
        for (const aExtralWordInfo& e : wordAt(d, i).ExtralWordInfo) {
            if (isNestingStart(e.IndexType) &&
                !FindAreaMarkForward(i, e.ExtralWordVal2, e.IndexType + 1, s, n))
                fits = false;
            if (isNestingEnd(e.IndexType) && !FindAreaMarkBackward(i, e.ExtralWordVal2, e.IndexType - 1, s))
                fits = false;
        }
    }
    if (!fits) plat::beep();
    return fits;
}

// Pair numbers continue above every number in the document, so a new pair
// never shares its number with a loaded or pasted one.
int32_t UndoRedo::nextPairNumber() {
    d.SpanMarkSerial = std::max(d.SpanMarkSerial, HighestPairNumber(d)) + 1;
    return d.SpanMarkSerial;
}

bool UndoRedo::CanDelAreaInfo(int32_t IndexType) const {
    const int32_t s = d.m_selstart;
    const int32_t n = d.m_sellength;
    if (n < 1 || !SelectionInside(d, s, n)) return false;
    for (const aExtralWordInfo& e : d.WordInfo.at(static_cast<size_t>(s)).ExtralWordInfo)
        if (e.IndexType == IndexType && hasMark(d, s + n - 1, IndexType + 1, e.ExtralWordVal2)) return true;
    return false;
}

bool UndoRedo::DelAreaInfo(int32_t start, int32_t length, int32_t IndexType) {
    if (isSpanEnd(IndexType)) return delAreaFromEnd(start, IndexType);
    NormaliseSelection(start, length);
    // A volta bracket may lie on one word, with both marks on it.
    if (length < 1 || !SelectionInside(d, start, length)) return false;
    RecordGuard guard(*this);
    ensureSpare();
    EndPendingStep();
    BeforeRange = range(start, start + length, start, length, 0, 0);
    SetReformatRange(d, start, length, length);
    const int32_t last = start + length - 1;
    for (int16_t i = 0; i < ExtralSlotCount; ++i) {
        const aExtralWordInfo& e = wordAt(d, start).ExtralWordInfo[static_cast<size_t>(i)];
        if (e.IndexType != IndexType) continue;
        for (int16_t j = 0; j < ExtralSlotCount; ++j) {
            const aExtralWordInfo& f = wordAt(d, last).ExtralWordInfo[static_cast<size_t>(j)];
            if (f.IndexType != IndexType + 1 || f.ExtralWordVal2 != e.ExtralWordVal2) continue;
            SaveUndoData(StepWords);
            ClearExtralSlot(d, start, i);
            ClearExtralSlot(d, last, j);
            AfterRange = BeforeRange;
            SaveRedoData(StepWords);
            return true;
        }
    }
    return false;
}

// From its end mark a pair goes whole as well: its start is found back along
// the text by the pair number, however many paragraphs earlier.
bool UndoRedo::delAreaFromEnd(int32_t end, int32_t EndType) {
    if (end < 0 || end >= d.FileInfo.WordCount) return false;
    for (const aExtralWordInfo& e : wordAt(d, end).ExtralWordInfo) {
        if (e.IndexType != EndType) continue;
        for (int32_t k = end; k >= 0; --k)
            if (hasMark(d, k, EndType - 1, e.ExtralWordVal2)) return DelAreaInfo(k, end - k + 1, EndType - 1);
    }
    return false;
}

// Puts a new pair over s .. s + n - 1 as one step; false, with nothing
// recorded, when the first or the last word has no free slot.
bool UndoRedo::addPair(int32_t s, int32_t n, const PairMarks& marks) {
    const int32_t l = s + n - 1;
    std::array<int16_t, 2> freeSlots = twoFreeSlots(d, s);
    if (l != s) freeSlots[1] = FreeExtralSlot(d, l);
    if (freeSlots[0] < 0 || freeSlots[1] < 0) return false;
    RecordGuard guard(*this);
    // A short arc's first gap is widened: the arcs over it, the new one
    // among them, are carried along.
    const bool widen = marks.widenShortArc && n == 2;
    beginWordStep(s, n, range(widen ? ArcCarry(d, s, s).FirstWord(s) : s, s + n, s, n, 0, 0));
    const int32_t pair = nextPairNumber();
    aExtralWordInfo& first = wordAt(d, s).ExtralWordInfo[static_cast<size_t>(freeSlots[0])];
    aExtralWordInfo& last = wordAt(d, l).ExtralWordInfo[static_cast<size_t>(freeSlots[1])];
    first.IndexType = marks.startType;
    first.ExtralWordVal2 = pair;
    last.IndexType = marks.startType + 1;
    last.ExtralWordVal2 = pair;
    if (marks.values) {
        first.ExtralWordVal1 = marks.startValue;
        last.ExtralWordVal1 = marks.endValue;
    }
    if (marks.text) ::SetExtralWordVal3(d, s, freeSlots[0], *marks.text);
    if (widen) {
        const ArcCarry carry(d, s, s);
        float& space = wordAt(d, s).WdSpace;
        space = std::max(space, ShortArcSpace);
        carry.Apply(d);
    }
    endWordStep(BeforeRange);
    return true;
}

// ---- The toggles

void UndoRedo::toggleBracket(const std::u16string& text, int32_t values, int16_t startType,
                             int32_t removeType) {
    int32_t s = d.m_selstart;
    int32_t n = d.m_sellength;
    NormaliseSelection(s, n);
    if (!SelectionInside(d, s, n)) return leaveLayoutRangeEmpty();
    if (DelAreaInfo(s, n, removeType)) return;
    // A bracket needs a word; one word takes both of its marks.
    if (n == 0 || !addPair(s, n, {startType, true, LoWord(values), LoWord(values), &text, false})) {
        plat::beep();
        leaveLayoutRangeEmpty();
    }
}

void UndoRedo::FormatTFZ(const std::u16string& text, int32_t ExtralValues, int16_t IndexType) {
    toggleBracket(text, ExtralValues, IndexType, VoltaStartMark);
}

void UndoRedo::FormatKFTFZ(const std::u16string& text, int32_t ExtralValues, int16_t IndexType) {
    toggleBracket(text, ExtralValues, IndexType, OpenVoltaStartMark);
}

void UndoRedo::FormatLinYing(const std::u16string& text, int32_t ExtralValues) {
    int32_t s = d.m_selstart;
    int32_t n = d.m_sellength;
    NormaliseSelection(s, n);
    if (!SelectionInside(d, s, n)) return leaveLayoutRangeEmpty();
    if (DelAreaInfo(s, n, TupletStartMark)) return;
    if (!CheckAreaNesting(s, n) ||
        !addPair(s, n, {TupletStartMark, true, LoWord(ExtralValues), LoWord(ExtralValues), &text, false}))
        leaveLayoutRangeEmpty();
}

// The start mark keeps the whole packed value: some arcs read both halves.
void UndoRedo::FormatHuXian(int32_t start, int32_t length, int32_t FormatType, int32_t ExtralValues) {
    NormaliseSelection(start, length);
    if (!SelectionInside(d, start, length)) return leaveLayoutRangeEmpty();
    if (DelAreaInfo(start, length, FormatType)) return;
    if (!CheckAreaNesting(start, length) ||
        !addPair(start, length, {FormatType, true, ExtralValues, LoWord(ExtralValues), nullptr, true}))
        leaveLayoutRangeEmpty();
}

void UndoRedo::FormatBigHuaYing() {
    int32_t s = d.m_selstart;
    int32_t n = d.m_sellength;
    NormaliseSelection(s, n);
    if (n < 2 || !SelectionInside(d, s, n) || FreeExtralSlot(d, s) < 0 || FreeExtralSlot(d, s + n - 1) < 0)
        return leaveLayoutRangeEmpty();
    if (DelAreaInfo(s, n, BigHuaYingMark)) return;
    if (!BigHuaYingFits(d, s, s + n - 1)) {
        plat::msgBox(BigHuaYingNoRoom, plat::MbOk | plat::MbIconInformation, u"Sorvela");
        return leaveLayoutRangeEmpty();
    }
    addPair(s, n, {BigHuaYingMark, false, 0, 0, nullptr, false});
}
