// The marks of a word, slot by slot, through the table of mark types; the
// playback settings read from key signature, tempo and time-signature marks;
// and the time signature written back into the first time-signature mark.
#include <string>
#include <string_view>
#include <utility>

#include "editor/document/document_state.h"
#include "editor/document/word_lookup.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/mark_table.h"
#include "platform/numeric/numeric.h"
#include "platform/text/text.h"

namespace {

constexpr int32_t KeyDigitMark = 54;  // "1"
constexpr int32_t SharpMark = 49;
constexpr int32_t FlatMark = 50;
constexpr int32_t EqualsMark = 154;
constexpr int32_t TempoNoteMark = 93;  // "J"
constexpr int32_t FirstKeyLetterMark = 55;
constexpr std::u16string_view KeyLetters = u"CDEFGAB";  // marks 55 to 61

// The key as semitones above C.
constexpr std::pair<std::u16string_view, uint8_t> Keys[] = {
    {u"1=C", 0},  {u"1=#C", 1}, {u"1=bD", 1},  {u"1=D", 2},   {u"1=#D", 3}, {u"1=bE", 3},
    {u"1=E", 4},  {u"1=F", 5},  {u"1=#F", 6},  {u"1=bG", 6},  {u"1=G", 7},  {u"1=#G", 8},
    {u"1=bA", 8}, {u"1=A", 9},  {u"1=#A", 10}, {u"1=bB", 10}, {u"1=B", 11},
};

constexpr int32_t TimeSignatureMark = 33;

bool isDigitCode(int16_t code) { return code >= u'0' && code <= u'9'; }

}  // namespace

void DrawEditWin::DrawExtralWord(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word) {
    followMarkPages(word);
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    for (int16_t slot = 0; slot < ExtralSlotCount; ++slot) {
        // A copy: the drawers never write into the document's marks.
        const aExtralWordInfo mark = w.ExtralWordInfo[static_cast<size_t>(slot)];
        if (mark.IndexType == 0) continue;
        const MarkRow& row = MarkRowOf(mark.IndexType);
        switch (row.action) {
            case MarkAction::Glyph:
                DrawExtralChar(dc, word, row.glyph, mark.ExtralWordVal1);
                break;
            case MarkAction::GlyphXY:
                DrawExtralCharXY(dc, word, row.glyph, mark.ExtralWordVal2, mark.ExtralWordVal1);
                break;
            case MarkAction::Drawer:
                row.drawer({*this, d, dc, graphics, word, slot, mark});
                break;
            case MarkAction::Settings:
                ReadKeyAndTempoMark(word, mark.IndexType);
                break;
            case MarkAction::Span:
                DrawSpanningMark(dc, graphics, word, slot);
                break;
            case MarkAction::None:
                break;
        }
    }
}

// A key signature or tempo is read from marks in the order drawn. Each page
// starts afresh, and so does a word that is not the next one, so no half of
// one from another pass, page or document completes with these marks.
void DrawEditWin::followMarkPages(int32_t word) {
    if (!readingMarks_) return;
    if (word != nextMarkWord_ || word >= markPageEnd_) {
        ForgetPartialMarks();
        const int32_t page = PageOfWord(d, word);
        markPageEnd_ = page < d.PageCount ? d.PageList[static_cast<size_t>(page)].StartWord +
                                                d.PageList[static_cast<size_t>(page)].LengthWord
                                          : word + 1;
    }
    nextMarkWord_ = word + 1;
}

void DrawEditWin::ForgetPartialMarks() {
    DiaoHaoStr.clear();
    SpeedStr.clear();
    nextMarkWord_ = -1;
}

void DrawEditWin::ReadPageMarks(int32_t page) {
    const aPageInfo& p = d.PageList.at(static_cast<size_t>(page));
    for (int32_t word = p.StartWord; word < p.StartWord + p.LengthWord; ++word) {
        followMarkPages(word);
        for (const aExtralWordInfo& mark : d.WordInfo.at(static_cast<size_t>(word)).ExtralWordInfo) {
            if (mark.IndexType == 0) continue;
            if (MarkRowOf(mark.IndexType).action == MarkAction::Settings)
                ReadKeyAndTempoMark(word, mark.IndexType);
            else if (mark.IndexType == TimeSignatureMark)
                ReadMeterMark(mark.ExtralWordVal1, mark.ExtralWordVal2);
        }
    }
}

void DrawEditWin::ReadKeyAndTempoMark(int32_t word, int32_t type) {
    if (!readingMarks_) return;
    // The key signature: "1", "=", an optional sharp or flat, a letter.
    if (type == KeyDigitMark) {
        DiaoHaoStr = DiaoHaoStr.empty() ? u"1" : u"";
    } else if (type == EqualsMark) {
        DiaoHaoStr = DiaoHaoStr == u"1" ? u"1=" : u"";
    } else if (type == SharpMark || type == FlatMark) {
        DiaoHaoStr = DiaoHaoStr == u"1=" ? (type == SharpMark ? u"1=#" : u"1=b") : u"";
    } else if (type >= FirstKeyLetterMark && type < FirstKeyLetterMark + int32_t(KeyLetters.size())) {
        if (DiaoHaoStr == u"1=" || DiaoHaoStr == u"1=#" || DiaoHaoStr == u"1=b") {
            DiaoHaoStr += KeyLetters[static_cast<size_t>(type - FirstKeyLetterMark)];
            const uint8_t main = d.PlayInfo.MainTrack;
            // Only a main track that exists takes the key.
            if (main >= 1 && main <= d.PlayInfo.TotalTrack && main <= d.PlayInfo.Track.size()) {
                for (const auto& [text, semitones] : Keys)
                    if (text == DiaoHaoStr) d.PlayInfo.Track[main - 1u].Yd = semitones;
            }
        }
        DiaoHaoStr.clear();
    } else if (type >= SharpMark && type < KeyDigitMark) {
        DiaoHaoStr.clear();  // double sharp, double flat, natural
    }

    // The tempo: "J", then "=" followed by up to three digit characters.
    if (type == TempoNoteMark) {
        SpeedStr = SpeedStr.empty() ? u"J" : u"";
    } else if (type == EqualsMark && SpeedStr == u"J") {
        int32_t bpm = 0;
        for (int32_t k = word + 1; k < d.FileInfo.WordCount - 1 && k <= word + 3; ++k) {
            const int16_t code = d.WordInfo[static_cast<size_t>(k)].WdAsc;
            if (!isDigitCode(code)) break;
            bpm = bpm * 10 + (code - u'0');
        }
        // A tempo of 0 cannot be played: "=" with no digit keeps the tempo.
        if (bpm > 0) d.PlayInfo.Bpm = static_cast<int16_t>(bpm);
        SpeedStr.clear();
    }
}

void DrawEditWin::ReadMeterMark(int32_t numerator, int32_t denominator) {
    if (!readingMarks_) return;
    const std::u16string text =
        plat::utf16(std::to_string(numerator)) + u"/" + plat::utf16(std::to_string(denominator));
    for (size_t k = 0; k < d.Meters.size(); ++k) {
        if (d.Meters[k] == text) {
            d.PlayInfo.JiePai = static_cast<uint8_t>(k);
            return;
        }
    }
}

void DrawEditWin::ApplyJiePaiToExtralWord() {
    if (d.PlayInfo.JiePai >= d.Meters.size()) return;
    const std::u16string& meter = d.Meters[d.PlayInfo.JiePai];
    const size_t slash = meter.find(u'/');
    const auto numerator = static_cast<int32_t>(plat::vbVal(meter.substr(0, slash)));
    const auto denominator = static_cast<int32_t>(plat::vbVal(meter.substr(slash + 1)));
    for (int32_t k = 0; k < d.FileInfo.WordCount; ++k) {
        for (aExtralWordInfo& mark : d.WordInfo.at(static_cast<size_t>(k)).ExtralWordInfo) {
            if (mark.IndexType == TimeSignatureMark) {
                mark.ExtralWordVal1 = numerator;
                mark.ExtralWordVal2 = denominator;
                return;
            }
        }
    }
}
