// Grace-note groups (mark 38 on each small note: the group's kind and size,
// and the note's place in it) and solfège marks (133 do to 139 xi) on the
// control's selection. A backward selection counts as the same words forwards.
#include <array>
#include <limits>
#include <tuple>
#include <vector>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/document/selection.h"
#include "editor/document/tables.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/measure.h"
#include "platform/numeric/numeric.h"
#include "platform/window/window.h"

namespace {

constexpr double GraceScale = 0.6;
constexpr int32_t DoMark = 133;
constexpr int32_t XiMark = 139;

// Slur-like pair marks a grace note may not carry.
bool isSlurEnd(int32_t type) {
    return type == 72 || type == 73 || type == 121 || type == 122 || (type >= 146 && type <= 153);
}

bool isSolfege(int32_t type) { return type >= DoMark && type <= XiMark; }

// The group code of a word: its group kind followed by its place (21 is the
// first note of a group of two before its main note); 0 outside a group.
int32_t groupCode(const DocumentState& d, int32_t word) {
    const aExtralWordInfo e = GetExtralByType(d, word, GraceMark);
    if (e.IndexType != GraceMark) return 0;
    return e.ExtralWordVal1 * 10 + e.ExtralWordVal2;
}

// Whole groups: the first and last code and the length, and the kind they make.
constexpr std::array<std::tuple<int32_t, int32_t, int32_t, int16_t>, 6> wholeGroups{{
    {11, 11, 1, 1},
    {21, 22, 2, 1},
    {31, 33, 3, 1},
    {41, 41, 1, 2},
    {51, 52, 2, 2},
    {61, 63, 3, 2},
}};

std::pair<int32_t, int32_t> controlSelection(const DocumentState& d) {
    int32_t s = d.m_selstart;
    int32_t n = d.m_sellength;
    NormaliseSelection(s, n);
    return {s, n};
}

// The first solfège slot of each selected word that has one.
std::vector<aExtralWordInfo*> solfegeSlots(DocumentState& d, int32_t s, int32_t n) {
    std::vector<aExtralWordInfo*> found;
    for (int32_t k = s; k < s + n; ++k) {
        for (aExtralWordInfo& e : d.WordInfo.at(static_cast<size_t>(k)).ExtralWordInfo) {
            if (isSolfege(e.IndexType)) {
                found.push_back(&e);
                break;
            }
        }
    }
    return found;
}

bool qualifiesForSolfege(const DocumentState& d, int32_t k) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(k));
    if (w.IsJpGcCtl != KindNote || w.WdAsc < 49 || w.WdAsc > 55) return false;
    for (const aExtralWordInfo& e : w.ExtralWordInfo)
        if (isSolfege(e.IndexType)) return false;
    return true;
}

}  // namespace

// ---- Grace-note groups

// A group changes the size of its words and the lay-out of their paragraphs;
// undo and redo put back exactly the words of the selection and the
// selection itself.
void UndoRedo::formatGroupWords(int32_t s, int32_t n,
                                const std::function<void(aWordInfo&, int32_t)>& perWord) {
    RecordGuard guard(*this);
    beginWordStep(s, n, range(s, s + n, s, n, n, 0));
    for (int32_t k = s; k < s + n; ++k) perWord(d.WordInfo.at(static_cast<size_t>(k)), k);
    endWordStep(range(s, s + n, s, n, 0, n));
}

bool UndoRedo::CanFormatYYInfo() const {
    const auto [s, n] = controlSelection(d);
    if (n == 0 || n > 3 || s + n >= d.FileInfo.WordCount || !SelectionInside(d, s, n)) return false;
    for (int32_t k = s; k < s + n; ++k) {
        const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(k));
        if (w.IsJpGcCtl != KindNote || w.WdAsc < 48 || w.WdAsc > 58) return false;
        for (const aExtralWordInfo& e : w.ExtralWordInfo)
            if (e.IndexType == GraceMark || isSlurEnd(e.IndexType)) return false;
    }
    return true;
}

int16_t UndoRedo::CanDelYY(int32_t start, int32_t length) const {
    NormaliseSelection(start, length);
    if (length == 0 || !SelectionInside(d, start, length)) return 0;
    const int32_t a = groupCode(d, start);
    const int32_t b = groupCode(d, start + length - 1);
    for (const auto& [first, last, size, kind] : wholeGroups)
        if (a == first && b == last && length == size) return kind;
    return 0;
}

// ExtralValues is the group size times 10 (plus 30 for a group after its
// main note) plus 1. The size must be the selection's.
void UndoRedo::FormatYYInfo(int32_t, int32_t ExtralValues) {
    const auto [s, n] = controlSelection(d);
    const int32_t kind = ExtralValues / 10;
    const int32_t size = kind > 3 ? kind - 3 : kind;
    if (kind < 1 || kind > 6 || size != n || !SelectionInside(d, s, n)) {
        plat::beep();
        return leaveLayoutRangeEmpty();
    }
    formatGroupWords(s, n, [&, first = s](aWordInfo& w, int32_t k) {
        SetExtralByType(d, k, 0, {GraceMark, kind, k - first + 1, {}});  // into the first empty slot, if any
        w.nLogFont.lfHeight = plat::toInt32(w.nLogFont.lfHeight * GraceScale);
        w.WdSize = MeasureWordGdi(d, w);
        w.Yc = 0;
    });
}

// True turns a group before its main note into one after it; false back.
void UndoRedo::SetQianYY(bool after) {
    auto [s, n] = controlSelection(d);
    ExtendRangeToGroups(d, s, n);  // a group changes kind whole
    if (!SelectionInside(d, s, n)) return leaveLayoutRangeEmpty();
    if (n > 0 && after && GetExtralByType(d, s, GraceMark).ExtralWordVal1 > 3) return leaveLayoutRangeEmpty();
    formatGroupWords(s, n, [&](aWordInfo&, int32_t k) {
        aExtralWordInfo e = GetExtralByType(d, k, GraceMark);
        if (e.IndexType != GraceMark) return;
        const int32_t u = e.ExtralWordVal1;
        e.ExtralWordVal1 = after ? (u > 3 ? u : u + 3) : (u > 3 ? u - 3 : u);
        e.ExtralWordVal3 = {};
        SetExtralByType(d, k, GraceMark, e);
    });
}

// The notes take back the height of their point size, so a group made and
// removed leaves no rounding drift.
void UndoRedo::DelYY(int32_t start, int32_t length) {
    NormaliseSelection(start, length);
    if (!SelectionInside(d, start, length)) return leaveLayoutRangeEmpty();
    EndPendingStep();
    ExtendSelToGroups(d);
    ExtendRangeToGroups(d, start, length);  // no note of a group is left behind
    formatGroupWords(start, length, [&](aWordInfo& w, int32_t k) {
        if (GetExtralByType(d, k, GraceMark).IndexType != GraceMark) return;
        SetExtralByType(d, k, GraceMark, {});
        w.nLogFont.lfHeight = PointsToLogHeight(d, w.SelSize);
        w.WdSize = MeasureWordGdip(d, w);
    });
}

// ---- Solfège marks

void UndoRedo::FormatZhuYingWord(int32_t ExtralValues) {
    const auto [s, n] = controlSelection(d);
    if (!SelectionInside(d, s, n)) return leaveLayoutRangeEmpty();
    bool any = false;
    for (int32_t k = s; k < s + n; ++k) any = any || qualifiesForSolfege(d, k);
    if (!any) return leaveLayoutRangeEmpty();
    formatWords(s, n, FormatRanges::InPlace, [&](aWordInfo& w, int32_t k) {
        const int16_t slot = FreeExtralSlot(d, k);
        if (!qualifiesForSolfege(d, k) || slot < 0) return;
        aExtralWordInfo& e = w.ExtralWordInfo[static_cast<size_t>(slot)];
        e.IndexType = w.WdAsc + 84;
        e.ExtralWordVal1 = LoWord(ExtralValues);
        e.ExtralWordVal2 = HiWord(ExtralValues);
    });
}

// A move that would take a value out of 16 bits is refused whole.
void UndoRedo::FormatZhuYingWordPosY(int16_t move) {
    const auto [s, n] = controlSelection(d);
    if (!SelectionInside(d, s, n)) return leaveLayoutRangeEmpty();
    const std::vector<aExtralWordInfo*> found = solfegeSlots(d, s, n);
    if (found.empty()) return leaveLayoutRangeEmpty();
    for (const aExtralWordInfo* e : found) {
        const int32_t moved = static_cast<int16_t>(e->ExtralWordVal1) + move;
        if (moved < std::numeric_limits<int16_t>::min() || moved > std::numeric_limits<int16_t>::max()) {
            plat::beep();
            return leaveLayoutRangeEmpty();
        }
    }
    changeSolfege(s, n, [move](aExtralWordInfo& e) {
        e.ExtralWordVal1 = static_cast<int16_t>(e.ExtralWordVal1) + move;
    });
}

void UndoRedo::DelSelZhuYing() {
    const auto [s, n] = controlSelection(d);
    if (!SelectionInside(d, s, n) || solfegeSlots(d, s, n).empty()) return leaveLayoutRangeEmpty();
    // The slot's values and text stay.
    changeSolfege(s, n, [](aExtralWordInfo& e) { e.IndexType = 0; });
}

// One step that changes the first solfège slot of each selected word.
void UndoRedo::changeSolfege(int32_t s, int32_t n, const std::function<void(aExtralWordInfo&)>& change) {
    formatWords(s, n, FormatRanges::InPlace, [&](aWordInfo& w, int32_t) {
        for (aExtralWordInfo& e : w.ExtralWordInfo) {
            if (isSolfege(e.IndexType)) {
                change(e);
                return;
            }
        }
    });
}
