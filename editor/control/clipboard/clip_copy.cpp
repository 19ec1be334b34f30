// The word block of a copy: colour runs, the records with their faces, and
// pair marks whose partner the range leaves out cleared from the records.
#include <algorithm>

#include "editor/control/clipboard/EventCopyPaste.h"
#include "editor/control/clipboard/clip_tables.h"
#include "editor/document/document_state.h"
#include "platform/text/text.h"

namespace {

// Pairs cleared when the copy holds only one of their marks; the other
// spanning pairs reach the clipboard as they are.
struct Pairing {
    int32_t start, end;
};
constexpr Pairing TrimmedPairs[] = {{72, 73}, {150, 151}, {152, 153}, {74, 75}, {89, 90}, {91, 92}};

// A mark of the type and pair number in records from .. to, searched from
// from, so a partner near the mark is found at once either way.
bool FindPairMark(int32_t from, int32_t to, int32_t type, int32_t number,
                  const std::vector<ClipWordRecord>& records) {
    const int32_t step = from <= to ? 1 : -1;
    for (int32_t k = from;; k += step) {
        for (const aExtralWordInfo& e : records[static_cast<size_t>(k)].word.ExtralWordInfo)
            if (e.IndexType == type && e.ExtralWordVal2 == number) return true;
        if (k == to) return false;
    }
}

void ClearClipSlot(int32_t record, size_t slot, std::vector<ClipWordRecord>& records) {
    records[static_cast<size_t>(record)].word.ExtralWordInfo[slot] = {};
}

// Whether the mark has its partner on the side where it belongs.
bool hasPartner(int32_t i, int32_t count, const aExtralWordInfo& e,
                const std::vector<ClipWordRecord>& records) {
    for (const Pairing& p : TrimmedPairs) {
        if (e.IndexType == p.start)
            return i + 1 < count && FindPairMark(i + 1, count - 1, p.end, e.ExtralWordVal2, records);
        if (e.IndexType == p.end) return i > 0 && FindPairMark(i - 1, 0, p.start, e.ExtralWordVal2, records);
    }
    return true;
}

// One colour value per run of words whose field is equal.
void collectRuns(const DocumentState& d, int32_t start, int32_t length, int16_t aWordInfo::*field,
                 int32_t& count, std::vector<uint32_t>& colours) {
    colours.clear();
    for (int32_t k = start; k < start + length; ++k) {
        const aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
        if (k == start || w.*field != d.WordInfo[static_cast<size_t>(k - 1)].*field)
            colours.push_back(ColourOf(d, w.*field));
    }
    count = static_cast<int32_t>(colours.size());
}

}  // namespace

plat::ClipBlock EventCopyPaste::CopyWords(int32_t start, int32_t length, const std::string& FormatName) {
    ClipWords words;
    int32_t count = 0;
    CollectAreaColor(start, length, count, words.foreColors);
    CollectAreaBkColor(start, length, count, words.backColors);
    PackClipboardWords(start, length, count, words.records);
    return {FormatName, WriteWordBlock(words)};
}

void EventCopyPaste::CollectAreaColor(int32_t start, int32_t length, int32_t& count,
                                      std::vector<uint32_t>& colours) const {
    collectRuns(d, start, length, &aWordInfo::cf, count, colours);
}

void EventCopyPaste::CollectAreaBkColor(int32_t start, int32_t length, int32_t& count,
                                        std::vector<uint32_t>& colours) const {
    collectRuns(d, start, length, &aWordInfo::cb, count, colours);
}

void EventCopyPaste::PackClipboardWords(int32_t start, int32_t length, int32_t& count,
                                        std::vector<ClipWordRecord>& records) const {
    records.assign(static_cast<size_t>(length), {});
    for (int32_t i = 0; i < length; ++i) {
        ClipWordRecord& r = records[static_cast<size_t>(i)];
        r.word = d.WordInfo[static_cast<size_t>(start + i)];
        const int16_t f = r.word.nLogFont.FontTblIndex;
        if (f < 0 || static_cast<size_t>(f) >= d.FontTbl.size()) continue;
        const aFontTbl& font = d.FontTbl[static_cast<size_t>(f)];
        // The field keeps its last byte zero: a longer name is cut between characters.
        const std::string name = plat::gbkCut(plat::toGbk(font.FontName), ClipFaceBytes - 1);
        std::copy(name.begin(), name.end(), r.FaceName.begin());
        r.fcharset = font.fcharset;
    }
    count = length;
    TrimOpenPairs(count, records);
}

void EventCopyPaste::TrimOpenPairs(int32_t count, std::vector<ClipWordRecord>& records) {
    for (int32_t i = 0; i < count; ++i)
        for (size_t s = 0; s < static_cast<size_t>(ExtralSlotCount); ++s)
            if (!hasPartner(i, count, records[static_cast<size_t>(i)].word.ExtralWordInfo[s], records))
                ClearClipSlot(i, s, records);
}
