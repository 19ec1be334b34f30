// Reading the word block: the words, fresh pair numbers for the pairs among
// them, and their colours and faces found in or added to this document.
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "editor/control/clipboard/EventCopyPaste.h"
#include "editor/control/clipboard/clip_tables.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/document/tables.h"
#include "platform/text/text.h"

namespace {

// The face name of a record: its GBK bytes up to the first zero.
std::u16string faceOf(const ClipWordRecord& r) {
    const auto end = std::find(r.FaceName.begin(), r.FaceName.end(), uint8_t{0});
    return plat::fromGbk(std::string(r.FaceName.begin(), end));
}

// One face per record, repeats included; TablesTake counts the distinct ones.
std::vector<std::u16string> facesOf(const std::vector<ClipWordRecord>& records) {
    std::vector<std::u16string> faces;
    faces.reserve(records.size());
    for (const ClipWordRecord& r : records) faces.push_back(faceOf(r));
    return faces;
}

// Other marks may use ExtralWordVal2 for something else, so only types that carry a pair number
// count. The result is 0 when there are none.
int32_t highestPairAmong(const std::vector<aWordInfo>& words) {
    int32_t highest = 0;
    for (const aWordInfo& w : words)
        for (const aExtralWordInfo& e : w.ExtralWordInfo)
            if (CarriesPairNumber(e.IndexType)) highest = std::max(highest, e.ExtralWordVal2);
    return highest;
}

// The runs' colours found in or added to the table, then each word's field
// set to its run's: a new run starts where the source field changes, as the
// copy split them.
void remapRuns(DocumentState& d, int32_t runCount, const std::vector<uint32_t>& colours, int32_t wordCount,
               std::vector<aWordInfo>& words, int16_t aWordInfo::*field) {
    // Past this point both the map and the words have a last element, which the end of the
    // function relies on.
    if (runCount < 1 || wordCount < 1) return;
    std::vector<int16_t> map(static_cast<size_t>(runCount));
    // Two runs may get the same index here. That does no harm, as the loop below finds the runs by
    // the source fields and not by the mapped ones.
    for (size_t k = 0; k < map.size(); ++k) map[k] = ColorTblIndex(d, colours[k]);
    size_t r = 0;
    for (size_t w = 0; w + 1 < static_cast<size_t>(wordCount); ++w) {
        // The source value is kept before it is overwritten, because the next word still holds its
        // own source value and the two must be compared. Fields 5, 5, 2, 5 with map 0, 3, 0 become
        // 0, 0, 3, 0. Should the fields change more often than there are runs, r stays at the last
        // one.
        const int16_t source = words[w].*field;
        words[w].*field = map[r];
        if (source != words[w + 1].*field) r = std::min(r + 1, map.size() - 1);
    }
    words[static_cast<size_t>(wordCount) - 1].*field = map.back();
}

}  // namespace

// Everything that can refuse the paste comes first, so on false the document, count and words are
// as they were. Once TablesTake has agreed, the words are copied with their source indexes, their
// pairs renumbered, and their colours and faces mapped to this document's tables.
bool EventCopyPaste::ReadClipWords(const std::string& FormatName, int32_t& count,
                                   std::vector<aWordInfo>& words) {
    const std::optional<std::vector<unsigned char>> bytes = plat::clipboard().block(FormatName);
    if (!bytes || bytes->empty()) return false;
    const std::optional<ClipWords> block = ReadWordBlock(*bytes);
    if (!block) return false;
    // Both kinds of colour go into the same table, so they are counted together. With 32760
    // entries, five new text colours and five new background colours would each fit alone, but not
    // both.
    std::vector<uint32_t> colours = block->foreColors;
    colours.insert(colours.end(), block->backColors.begin(), block->backColors.end());
    const std::vector<std::u16string> faces = facesOf(block->records);
    if (!TablesTake(d, colours, faces)) return false;

    const auto n = static_cast<int32_t>(block->records.size());
    words.resize(static_cast<size_t>(n));
    for (size_t k = 0; k < words.size(); ++k) words[k] = block->records[k].word;
    count = n;
    // New numbers lie above every number in the document and among the
    // pasted words, so a renumbered pair meets no other.
    highestPair_ = std::max(HighestPairNumber(d), highestPairAmong(words));
    LinkSpanPairs(n, words);
    LinkTupletPairs(n, words);
    LinkVoltaPairs(n, words);
    LinkOpenVoltaPairs(n, words);
    RemapPasteWordColor(static_cast<int32_t>(block->foreColors.size()), block->foreColors, n, words);
    RemapPasteWordBkColor(static_cast<int32_t>(block->backColors.size()), block->backColors, n, words);
    MapClipFontNames(n, words, block->records);
    return true;
}

// The end type is the start type plus one. The search begins at the word after the start, so a
// start in the last word finds nothing, and a start without an end keeps the number it came with.
void EventCopyPaste::linkPairs(int32_t count, std::vector<aWordInfo>& words,
                               std::initializer_list<int32_t> startTypes) {
    for (int32_t k = 0; k < count; ++k)
        for (aExtralWordInfo& e : words[static_cast<size_t>(k)].ExtralWordInfo)
            if (std::ranges::find(startTypes, e.IndexType) != startTypes.end())
                LinkPairMark(k + 1, count - 1, e.IndexType + 1, e.ExtralWordVal2, words);
}

// The copy clears a lone 72, 150 or 152, but 121, 146 and 148 can arrive without their partner.
void EventCopyPaste::LinkSpanPairs(int32_t count, std::vector<aWordInfo>& words) {
    linkPairs(count, words, {72, 121, 146, 148, 150, 152});
}

void EventCopyPaste::LinkTupletPairs(int32_t count, std::vector<aWordInfo>& words) {
    linkPairs(count, words, {74});
}

void EventCopyPaste::LinkVoltaPairs(int32_t count, std::vector<aWordInfo>& words) {
    linkPairs(count, words, {89});
}

void EventCopyPaste::LinkOpenVoltaPairs(int32_t count, std::vector<aWordInfo>& words) {
    linkPairs(count, words, {91});
}

// Gives a start and its nearest matching end one new number. startVal2 refers into words, which
// therefore must not be resized during the call.
void EventCopyPaste::LinkPairMark(int32_t from, int32_t last, int32_t endType, int32_t& startVal2,
                                  std::vector<aWordInfo>& words) {
    for (int32_t k = from; k <= last; ++k)
        for (aExtralWordInfo& e : words[static_cast<size_t>(k)].ExtralWordInfo)
            if (e.IndexType == endType && e.ExtralWordVal2 == startVal2) {
                // With a serial of 9 and a highest pair of 12, this pair gets 13 and the next one
                // 14.
                d.SpanMarkSerial = std::max(d.SpanMarkSerial, highestPair_) + 1;
                e.ExtralWordVal2 = startVal2 = d.SpanMarkSerial;
                // Going on would compare later marks with the new number, since startVal2 has just
                // changed; one start takes one end.
                return;
            }
}

void EventCopyPaste::RemapPasteWordColor(int32_t runCount, const std::vector<uint32_t>& colours,
                                         int32_t wordCount, std::vector<aWordInfo>& words) {
    remapRuns(d, runCount, colours, wordCount, words, &aWordInfo::cf);
}

void EventCopyPaste::RemapPasteWordBkColor(int32_t runCount, const std::vector<uint32_t>& colours,
                                           int32_t wordCount, std::vector<aWordInfo>& words) {
    remapRuns(d, runCount, colours, wordCount, words, &aWordInfo::cb);
}

// A word copied with an index outside its font table has an empty face name, which is looked up
// like any other.
void EventCopyPaste::MapClipFontNames(int32_t count, std::vector<aWordInfo>& words,
                                      const std::vector<ClipWordRecord>& records) {
    for (size_t k = 0; k < static_cast<size_t>(count); ++k)
        words[k].nLogFont.FontTblIndex = FontTblIndex(d, faceOf(records[k]));
}
