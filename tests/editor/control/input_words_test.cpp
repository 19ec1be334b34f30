// Input words: which text becomes notation and which lyrics, the fields a
// typed word takes from the input font and colours, paragraph marks for the
// Enter key and pasted line breaks, and the host's symbol commands.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "editor/document/open_file.h"
#include "editor/document/tables.h"
#include "editor/layout/measure.h"
#include "editor/support/send_msg_fixture.h"
#include "platform/text/text.h"

namespace {

// The new-document template: the lyric line "写简谱用Sorvela" and its mark.
class InputWords : public SendMsgTest {
  protected:
    AboutSendMsg& build = status;
    std::vector<aWordInfo> words;

    void SetUp() override {
        OpenJpFile(d, 0, u"");
        d.SendMsgInfo.StdFont = {u"Arial", 30, false, false, false, false, 400};
        d.SendMsgInfo.cf = 1;
        d.SendMsgInfo.cb = 2;
        d.SendMsgInfo.SelWordSpace = 3;
        d.SendMsgInfo.cInputState = JpState;
    }
};

TEST(IsJpInputText, OnlyTheNotationCharactersExactly) {
    const struct {
        const char16_t* text;
        bool notation;
    } cases[] = {{u"1", true},      {u"0-7.", true}, {u"C", true},     {u"A", true},  {u"（", true},
                 {u"（|）#", true}, {u"", true},     {u"B", false},    {u"8", false}, {u"X", false},
                 {u"c", false},     {u"12a", false}, {u"1 = C", true}, {u"中", false}};
    for (const auto& c : cases)
        EXPECT_EQ(AboutSendMsg::IsJpInputText(c.text), c.notation) << plat::utf8(c.text);
}

TEST_F(InputWords, ADigitInNotationInputIsANoteInTheInputFont) {
    build.TextToInputWords(u"1", words);
    ASSERT_EQ(words.size(), 1u);
    const aWordInfo& w = words[0];
    EXPECT_EQ(w.IsJpGcCtl, KindNote);
    EXPECT_EQ(w.WdAsc, 49);
    EXPECT_EQ(w.Yc, 0);
    EXPECT_EQ(w.YG, 0);
    EXPECT_EQ(d.FontTbl.at(static_cast<size_t>(w.nLogFont.FontTblIndex)).FontName, u"Arial");
    EXPECT_EQ(w.nLogFont.lfHeight, -40);  // 30 points at 96 dots per inch
    EXPECT_EQ(w.nLogFont.lfWeight, 400);
    EXPECT_EQ(w.SelSize, 30);
    EXPECT_EQ(w.WdSpace, 3);
    EXPECT_EQ(w.cf, 1);
    EXPECT_EQ(w.cb, 2);
    EXPECT_EQ(w.WdSize, MeasureWordGdip(d, w));
    EXPECT_GT(w.WdSize.cx, 0);
    EXPECT_EQ(d.SendMsgInfo.cInputState, JpState);
    EXPECT_TRUE(received.empty());
}

// The switch to lyric input reaches the host first, and the words take the
// lyric font the switch chose: that of the lyric before the caret.
TEST_F(InputWords, TextOutsideNotationSwitchesToLyricsFirst) {
    d.m_selstart = 3;
    const aWordInfo lyric = d.WordInfo[2];
    build.TextToInputWords(u"1a", words);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].cInputState, GcState);
    ASSERT_EQ(words.size(), 2u);
    for (const aWordInfo& w : words) {
        EXPECT_EQ(w.IsJpGcCtl, KindText);
        EXPECT_EQ(w.SelSize, lyric.SelSize);
        EXPECT_EQ(w.nLogFont.FontTblIndex, lyric.nLogFont.FontTblIndex);
        EXPECT_EQ(w.cf, lyric.cf);
    }
    EXPECT_EQ(words[0].WdAsc, '1');
    EXPECT_EQ(d.SendMsgInfo.cInputState, GcState);
}

TEST_F(InputWords, AChineseCharacterIsItsSignedGbkCode) {
    d.SendMsgInfo.cInputState = GcState;
    build.TextToInputWords(u"中a", words);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].WdAsc, static_cast<int16_t>(0xD6D0));
    EXPECT_LT(words[0].WdAsc, 0);
    EXPECT_EQ(words[1].WdAsc, 'a');
}

TEST_F(InputWords, NotationNeverTakesUnderlineOrStrikeOut) {
    StdFont& font = d.SendMsgInfo.StdFont;
    font.Underline = font.Strikethrough = font.Italic = true;
    font.Weight = 700;
    const struct {
        InputState state;
        uint8_t styled;
    } cases[] = {{JpState, 0}, {GcState, 1}};
    for (const auto& c : cases) {
        d.SendMsgInfo.cInputState = c.state;
        build.TextToInputWords(u"5", words);
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0].nLogFont.lfUnderline, c.styled);
        EXPECT_EQ(words[0].nLogFont.lfStrikeOut, c.styled);
        EXPECT_EQ(words[0].nLogFont.lfItalic, 1);
        EXPECT_EQ(words[0].nLogFont.lfWeight, 700);
    }
}

TEST_F(InputWords, BraceInputBuildsNothing) {
    d.SendMsgInfo.cInputState = LpxState;
    words.resize(3);
    build.TextToInputWords(u"12", words);
    EXPECT_TRUE(words.empty());
}

// Enter at the start: the source word is word 0; the settings are those of
// the paragraph split, the mark after the caret (without its texts).
TEST_F(InputWords, AParagraphMarkTakesItsSourceWordAndTheSplitParagraph) {
    aWordInfo& last = d.WordInfo[static_cast<size_t>(d.FileInfo.WordCount - 1)];
    last.ExtralWordInfo[7] = {162, 5, 6, {'x'}};
    d.WordInfo[0].cf = 1;
    build.MakePartCtlWords(0, 0, u"\r", words);
    ASSERT_EQ(words.size(), 1u);
    const aWordInfo& m = words[0];
    const aWordInfo& source = d.WordInfo[0];
    EXPECT_EQ(m.IsJpGcCtl, KindPartEnd);
    EXPECT_EQ(m.WdAsc, PartEndCode);
    EXPECT_EQ(m.nLogFont.FontTblIndex, d.FileInfo.BaseFontTblIndex);
    EXPECT_EQ(m.nLogFont.lfHeight, source.nLogFont.lfHeight);
    EXPECT_EQ(m.nLogFont.lfWeight, 400);
    EXPECT_EQ(m.SelSize, source.SelSize);
    EXPECT_EQ(m.cf, 1);
    EXPECT_EQ(d.ColorTbl.at(static_cast<size_t>(m.cb)), 0u) << "the black index";
    EXPECT_EQ(m.WdSpace, 0);
    for (size_t k = 0; k < m.ExtralWordInfo.size(); ++k) {
        EXPECT_EQ(m.ExtralWordInfo[k].IndexType, last.ExtralWordInfo[k].IndexType);
        EXPECT_EQ(m.ExtralWordInfo[k].ExtralWordVal1, last.ExtralWordInfo[k].ExtralWordVal1);
        EXPECT_EQ(m.ExtralWordInfo[k].ExtralWordVal2, last.ExtralWordInfo[k].ExtralWordVal2);
    }
    EXPECT_EQ(m.ExtralWordInfo[7].ExtralWordVal3, (std::array<uint8_t, 16>{}));
    EXPECT_EQ(m.WdSize, MeasureWordGdip(d, m));
    // A leftward selection ending at word 4 takes word 3; several breaks
    // give as many equal marks; past the last mark the slots stay empty.
    d.WordInfo[3].cf = 2;
    d.m_selstart = d.FileInfo.WordCount;
    build.MakePartCtlWords(6, -2, u"\r\r\r", words);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].cf, 2);
    EXPECT_EQ(words[0], words[1]);
    EXPECT_EQ(words[1], words[2]);
    EXPECT_EQ(words[0].ExtralWordInfo, (std::array<aExtralWordInfo, ExtralSlotCount>{}));
}

TEST_F(InputWords, SymbolCommandsBuildOneSymbolWord) {
    const struct {
        int16_t type;
        int32_t values;
        uint8_t kind;
        int16_t glyph;
        int32_t value1, value2;
    } cases[] = {
        {55, 0, KindNote, 'C', 0, 0},
        {39, 131073, KindSymbol, 91, 1, 2},
        {180, 0, KindNote, static_cast<int16_t>(0xE009), 0, 0},
        {105, 0, KindSymbol, static_cast<int16_t>(0xF0AF), 0, 0},
        {61, 0, KindNote, 'B', 0, 0},
        {999, 0, KindNote, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        d.SendMsgInfo.cInputState = GcState;
        received.clear();
        build.MakeSymbolInput(c.type, c.values);
        EXPECT_EQ(d.SendMsgInfo.cInputState, JpState);
        EXPECT_EQ(received.size(), 2u) << "reported twice";
        ASSERT_EQ(d.InputWords.size(), 1u);
        const aWordInfo& w = d.InputWords[0];
        EXPECT_EQ(w.IsJpGcCtl, c.kind);
        EXPECT_EQ(w.WdAsc, c.glyph);
        const int16_t font =
            c.kind == KindSymbol ? d.FileInfo.BaseFontTblIndex : FontTblIndex(d, d.SendMsgInfo.StdFont.Name);
        EXPECT_EQ(w.nLogFont.FontTblIndex, font);
        EXPECT_EQ(w.ExtralWordInfo[0].IndexType, c.type);
        EXPECT_EQ(w.ExtralWordInfo[0].ExtralWordVal1, c.value1);
        EXPECT_EQ(w.ExtralWordInfo[0].ExtralWordVal2, c.value2);
        EXPECT_EQ(w.WdSize, MeasureWordGdip(d, w));
    }
    // The right bracket of the input font is drawn from the notation font.
    build.MakeSymbolInput(180, 0);
    EXPECT_EQ(DrawnFont(d, d.InputWords[0]).FontTblIndex, d.FileInfo.BaseFontTblIndex);
}

}  // namespace
