// Typed and committed text, the Enter key's paragraph marks and the input
// font and colours every built word takes from the status record.
#include <algorithm>
#include <cmath>

#include "editor/control/keyboard/align_columns.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/document_state.h"
#include "editor/document/tables.h"
#include "editor/layout/measure.h"
#include "platform/text/text.h"

namespace {

// The characters typed as notation: digits 0 to 7, signs, note letters and
// brackets, compared exactly.
constexpr std::u16string_view JpInputChars = u"01234567+.|- =CDEFGA()（）#";

}  // namespace

aWordInfo AboutSendMsg::inputWord(int16_t code, uint8_t kind, bool styled) {
    const aSendMsg& r = d.SendMsgInfo;
    const StdFont& font = r.StdFont;
    aWordInfo w{};
    w.WdAsc = code;
    w.IsJpGcCtl = kind;
    w.nLogFont.FontTblIndex = FontTblIndex(d, font.Name);
    w.nLogFont.lfHeight = PointsToLogHeight(d, font.Size);
    w.nLogFont.lfItalic = font.Italic ? 1 : 0;
    w.nLogFont.lfUnderline = styled && font.Underline ? 1 : 0;
    w.nLogFont.lfStrikeOut = styled && font.Strikethrough ? 1 : 0;
    w.nLogFont.lfWeight = font.Weight;
    w.SelSize = font.Size;
    w.WdSpace = r.SelWordSpace;
    w.cf = r.cf;
    w.cb = r.cb;
    w.WdSize = MeasureWordGdip(d, w);
    return w;
}

bool AboutSendMsg::IsJpInputText(std::u16string_view Text) {
    return std::ranges::all_of(Text,
                               [](char16_t c) { return JpInputChars.find(c) != std::u16string_view::npos; });
}

void AboutSendMsg::TextToInputWords(std::u16string_view Text, std::vector<aWordInfo>& Words) {
    Words.clear();
    switch (d.SendMsgInfo.cInputState) {
        case GcState:
            return TextToGcWords(Text, Words);
        case JpState:
            if (IsJpInputText(Text)) return TextToJpWords(Text, Words);
            // The whole text becomes lyrics, in the lyric input font.
            d.SendMsgInfo.cInputState = GcState;
            SendSelStatusKeepState(d.m_selstart, d.m_sellength);
            return TextToGcWords(Text, Words);
        default:
            return;
    }
}

StdFont AboutSendMsg::TextInputFont(std::u16string_view Text) {
    if (d.SendMsgInfo.cInputState != JpState || IsJpInputText(Text)) return d.SendMsgInfo.StdFont;
    const Scratch query(*this);
    d.SendMsgInfo.cInputState = GcState;
    SendSelStatusKeepState(d.m_selstart, d.m_sellength);
    return d.SendMsgInfo.StdFont;
}

void AboutSendMsg::TextToGcWords(std::u16string_view Text, std::vector<aWordInfo>& Words) {
    Words.clear();
    for (char16_t c : Text) Words.push_back(inputWord(plat::gbkCode(c), KindText, true));
}

// Notation never takes underline or strike-out.
void AboutSendMsg::TextToJpWords(std::u16string_view Text, std::vector<aWordInfo>& Words) {
    Words.clear();
    for (char16_t c : Text) Words.push_back(inputWord(plat::gbkCode(c), KindNote, false));
}

// Colour, height and size from the word before the insertion (word 0 at the
// start); the paragraph settings from the first paragraph mark at or after
// the caret, which is the mark of the paragraph being split.
void AboutSendMsg::MakePartCtlWords(int32_t SelStart, int32_t SelLength, std::u16string_view Text,
                                    std::vector<aWordInfo>& Words) {
    const int32_t start = SelLength < 0 ? SelStart + SelLength : SelStart;
    const aWordInfo source = word(std::max(start - 1, 0));
    aWordInfo mark{};
    mark.WdAsc = PartEndCode;
    mark.IsJpGcCtl = KindPartEnd;
    mark.nLogFont.FontTblIndex = d.FileInfo.BaseFontTblIndex;
    mark.nLogFont.lfHeight = source.nLogFont.lfHeight;
    mark.nLogFont.lfWeight = 400;
    mark.SelSize = source.SelSize;
    mark.cf = source.cf;
    mark.cb = blackIndex();
    for (int32_t k = std::max(d.m_selstart, 0); k < d.FileInfo.WordCount; ++k) {
        if (kind(k) != KindPartEnd) continue;
        for (size_t slot = 0; slot < mark.ExtralWordInfo.size(); ++slot) {
            const aExtralWordInfo& from = word(k).ExtralWordInfo[slot];
            mark.ExtralWordInfo[slot] = {from.IndexType, from.ExtralWordVal1, from.ExtralWordVal2, {}};
        }
        break;
    }
    mark.WdSize = MeasureWordGdip(d, mark);
    Words.assign(Text.size(), mark);
}

// A word that already stands on its column goes on to the next one; past
// the last column it goes to the writing area's right edge.
aWordInfo AboutSendMsg::MakeAlignSpaceWord() {
    aWordInfo space = inputWord(u' ', KindText, true);
    space.WdSpace = 0;
    const std::vector<float>* list = d.CpAlignSourceLine >= 0   ? &d.LyricAlignCols
                                     : d.XjAlignSourceLine >= 0 ? &d.BarAlignCols
                                                                : nullptr;
    if (list == nullptr || list->empty()) return space;
    const std::vector<float>& columns = *list;
    const int32_t caret = d.m_selstart;
    const aWordInfo& target = word(caret);
    const size_t k = AlignColumnIndex(d, columns, caret);
    const size_t edge = columns.size() - 1;
    const float half = target.WdSize.cx / 2;
    float gap = 0;
    if (std::floor(AlignWordCentre(d, caret)) != std::floor(columns[k]))
        gap = std::floor(columns[k]) - half - target.Left;
    else if (k == edge)
        gap = static_cast<float>(d.WriteRightPx) - target.Left;
    else
        gap = std::floor(columns[k + 1]) - half - target.Left;
    space.WdSpace = gap - space.WdSize.cx;
    return space;
}
