// Keeping spanning marks whole across deletes and moves: a range is widened
// to the partners of the pairs it cuts (so the undo image holds them), and
// then the pairs it cuts lose both marks.
#include <algorithm>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"

namespace {

aExtralWordInfo& slotOf(DocumentState& d, int32_t word, int slot) {
    return d.WordInfo.at(static_cast<size_t>(word)).ExtralWordInfo.at(static_cast<size_t>(slot));
}

// The slot of word q holding the partner type with the pair number, or -1.
int partnerSlot(DocumentState& d, int32_t q, int32_t type, int32_t pair) {
    for (int j = 0; j < ExtralSlotCount; ++j) {
        const aExtralWordInfo& e = slotOf(d, q, j);
        if (e.IndexType == type && e.ExtralWordVal2 == pair) return j;
    }
    return -1;
}

}  // namespace

WordArea UndoRedo::ExtendRangeByArea(int32_t start, int32_t& n, bool clear) {
    if (n < 0) {
        start += n;
        n = -n;
    }
    const WordArea inside{start, start + n - 1};
    WordArea area = inside;
    for (int32_t w = inside.First; w <= inside.Last; ++w)
        for (int s = 0; s < ExtralSlotCount; ++s) {
            const int32_t type = slotOf(d, w, s).IndexType;
            if (isSpanStart(type))
                area.Last = std::max(area.Last, ExtendAreaToPartner(w, s, type + 1, 1, inside, clear));
        }
    for (int32_t w = inside.First; w <= inside.Last; ++w)
        for (int s = 0; s < ExtralSlotCount; ++s) {
            const int32_t type = slotOf(d, w, s).IndexType;
            if (isSpanEnd(type))
                area.First = std::min(area.First, ExtendAreaToPartner(w, s, type - 1, -1, inside, clear));
        }
    return area;
}

// Searches forwards (step 1) or backwards (step -1) from word w for the
// partner of the mark in the slot. Only a partner outside the range is cut
// off from it; a pair lying wholly inside goes (or moves) with the range.
int32_t UndoRedo::ExtendAreaToPartner(int32_t w, int slot, int32_t partnerType, int step, WordArea inside,
                                      bool clear) {
    const int32_t pair = slotOf(d, w, slot).ExtralWordVal2;
    for (int32_t q = w + step; q >= 0 && q < d.FileInfo.WordCount; q += step) {
        const int j = partnerSlot(d, q, partnerType, pair);
        if (j < 0) continue;
        if (clear && (q < inside.First || q > inside.Last)) {
            ClearExtralSlot(d, q, static_cast<int16_t>(j));
            ClearExtralSlot(d, w, static_cast<int16_t>(slot));
        }
        return q;
    }
    // A mark without its partner is dropped, but only once the step has saved
    // the word, so that undo brings it back like every other change.
    if (clear) ClearExtralSlot(d, w, static_cast<int16_t>(slot));
    return w;
}
