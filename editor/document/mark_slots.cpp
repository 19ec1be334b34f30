/*
 * Looks up, writes and clears the marks a word holds in its fixed set of slots. Type 0 marks an
 * empty slot, and a search by type runs from slot 0 and stops at the first match. Clearing leaves
 * a hole instead of moving later marks down, and FreeExtralSlot hands out the lowest hole first.
 */
#include "editor/document/mark_slots.h"

#include <algorithm>
#include <stdexcept>

#include "editor/document/document_state.h"
#include "platform/text/text.h"
#include "tools/records/MarkTypes.h"

namespace {

// A negative word or slot becomes a huge size_t in the cast, so at() throws for it as for one past
// the end.
aExtralWordInfo& slotAt(DocumentState& d, int32_t word, int16_t slot) {
    return d.WordInfo.at(static_cast<size_t>(word)).ExtralWordInfo.at(static_cast<size_t>(slot));
}

}  // namespace

bool ValidExtralSlot(const DocumentState& d, int32_t word, int16_t slot) {
    // The bound is WordCount and not the size of WordInfo, which can hold a spare entry after the
    // last word.
    return word >= 0 && word < d.FileInfo.WordCount && slot >= 0 && slot < ExtralSlotCount;
}

void RequireExtralSlot(const DocumentState& d, int32_t word, int16_t slot) {
    if (!ValidExtralSlot(d, word, slot)) throw std::out_of_range("mark slot outside the document");
}

aExtralWordInfo GetExtralByType(const DocumentState& d, int32_t word, int16_t type) {
    for (const aExtralWordInfo& e : d.WordInfo.at(static_cast<size_t>(word)).ExtralWordInfo)
        if (e.IndexType == type) return e;
    return {};
}

void SetExtralByType(DocumentState& d, int32_t word, int16_t type, const aExtralWordInfo& info) {
    for (aExtralWordInfo& e : d.WordInfo.at(static_cast<size_t>(word)).ExtralWordInfo) {
        if (e.IndexType == type) {
            // The type is replaced along with the values, so an all-zero record removes the mark.
            e = info;
            return;
        }
    }
}

int16_t FreeExtralSlot(const DocumentState& d, int32_t word) {
    const auto& marks = d.WordInfo.at(static_cast<size_t>(word)).ExtralWordInfo;
    for (int16_t i = 0; i < ExtralSlotCount; ++i)
        if (marks[static_cast<size_t>(i)].IndexType == 0) return i;
    return -1;
}

void ClearExtralSlot(DocumentState& d, int32_t word, int16_t slot) { slotAt(d, word, slot) = {}; }

void SetExtralWordVal3(DocumentState& d, int32_t word, int16_t slot, std::u16string_view text) {
    auto& bytes = slotAt(d, word, slot).ExtralWordVal3;
    // Cut on a character boundary so the text never ends in half a character.
    const std::string gbk = plat::gbkCut(plat::toGbk(text), bytes.size());
    // Zeroed first, so a shorter text leaves no tail of the longer one it replaces.
    bytes.fill(0);
    std::copy(gbk.begin(), gbk.end(), bytes.begin());
}

std::u16string GetExtralWordVal3(const DocumentState& d, int32_t word, int16_t slot) {
    const auto& bytes =
        d.WordInfo.at(static_cast<size_t>(word)).ExtralWordInfo.at(static_cast<size_t>(slot)).ExtralWordVal3;
    std::string gbk;
    // The whole field is scanned because a text that fills it has no terminating zero. Dropping
    // zeros cannot split a character, since no GBK character contains a zero byte.
    for (uint8_t b : bytes)
        if (b != 0) gbk.push_back(static_cast<char>(b));
    return plat::fromGbk(gbk);
}

bool CarriesPairNumber(int32_t type) {
    constexpr int32_t BigGlissando = 144;
    // The glissando takes two types, 144 and 145, tested here besides the span starts and ends.
    return isSpanStart(type) || isSpanEnd(type) || type == BigGlissando || type == BigGlissando + 1;
}

int32_t HighestPairNumber(const DocumentState& d) {
    int32_t highest = 0;
    for (int32_t k = 0; k < d.FileInfo.WordCount; ++k)
        for (const aExtralWordInfo& e : d.WordInfo.at(static_cast<size_t>(k)).ExtralWordInfo)
            if (CarriesPairNumber(e.IndexType)) highest = std::max(highest, e.ExtralWordVal2);
    return highest;
}
