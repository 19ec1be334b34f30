// Copying and reading words and braces: colour runs, pairs cut by the copy,
// the plain text, the brace block, and a clipboard that cannot be written.
#include "clip_fixture.h"

namespace clip_test {
namespace {

class CopyPaste : public ClipDoc {};

// Index 2 in this table is Red and 5 is Blue, so the words {2, 5, 2} must give the three runs
// {Red, Blue, Red}: a run is compared with the one before it, not with a list of colours already
// seen.
TEST_F(CopyPaste, EachChangeOfColourStartsARunAndAColourThatComesBackStartsAnother) {
    d.ColorTbl = {White, Black, Red, 0, 0, Blue};
    d.FileInfo.ColorTblCount = 6;
    const struct {
        std::vector<int16_t> cf;
        std::vector<uint32_t> runs;
    } cases[] = {{{2, 2, 5}, {Red, Blue}}, {{2, 5, 2}, {Red, Blue, Red}}, {{5}, {Blue}}};
    for (const auto& c : cases) {
        std::vector<aWordInfo> words;
        // The same index goes in as text and background colour, so one list of expected runs
        // serves both collectors.
        for (int16_t cf : c.cf) words.push_back(word(u'1', cf, cf));
        words.push_back(word(u'|'));
        setWords(words);
        int32_t count = 0;
        std::vector<uint32_t> fore, back;
        // The paragraph mark added after the case's words stays outside the range; its own colours
        // would otherwise add a run.
        const auto n = static_cast<int32_t>(c.cf.size());
        copyPaste.CollectAreaColor(0, n, count, fore);
        EXPECT_EQ(count, static_cast<int32_t>(c.runs.size()));
        copyPaste.CollectAreaBkColor(0, n, count, back);
        EXPECT_EQ(fore, c.runs);
        EXPECT_EQ(back, c.runs);

        // Read into a document that lacks blue, each word gets its colour back.
        ASSERT_TRUE(copyPaste.CopyToClipboard(0, n));
        // This table starts as {Blue, Black}: Blue has index 0 here and 5 in the source, and Red
        // has to be added by the read. Indexes therefore can't be compared, only the colours they
        // lead to.
        OtherDoc other;
        ASSERT_TRUE(other.copyPaste.ReadClipboard());
        for (int32_t k = 0; k < n; ++k) {
            const aWordInfo& w = other.d.InputWords[static_cast<size_t>(k)];
            EXPECT_EQ(other.d.ColorTbl[static_cast<size_t>(w.cf)], d.ColorTbl[static_cast<size_t>(c.cf[k])]);
            EXPECT_EQ(other.d.ColorTbl[static_cast<size_t>(w.cb)], d.ColorTbl[static_cast<size_t>(c.cf[k])]);
        }
    }
}

// The copy takes words 0 to 2. Two marks belong together when their types match up (72 with 73, 74
// with 75) and their third values are equal.
TEST_F(CopyPaste, PairsWhosePartnerTheCopyLeavesOutAreClearedInTheBlockOnly) {
    setWords({word(u'1'), word(u'2'), word(u'3'), word(u'4'), word(u'|')});
    slot(0, 0) = {72, 1, 70000, {'x'}};  // slur ending on word 3, outside the copy
    slot(0, 1) = {121, 0, 2, {}};        // kept though its end is outside
    slot(0, 2) = {146, 0, 3, {}};
    slot(1, 0) = {74, 0, 4, {'3'}};  // tuplet whole inside
    slot(2, 0) = {75, 0, 4, {}};
    slot(2, 1) = {90, 0, 5, {}};  // volta end whose start is outside
    // Word 3 holds the partners of all three marks on word 0, yet just the 72 loses its mark; 121
    // and 146 are kept without theirs.
    slot(3, 0) = {73, 0, 70000, {}};
    slot(3, 1) = {122, 0, 2, {}};
    slot(3, 2) = {147, 0, 3, {}};
    // Pair numbers differing only above 16 bits are different pairs.
    slot(1, 1) = {73, 0, 70000 + 65536, {}};
    const std::vector<aWordInfo> before(d.WordInfo.begin(), d.WordInfo.end());
    int32_t count = 0;
    std::vector<ClipWordRecord> records;
    copyPaste.PackClipboardWords(0, 3, count, records);
    ASSERT_EQ(count, 3);
    // 70000 and 135536 share the low 16 bits 4464. A comparison cut to 16 bits would pair this 72
    // with the 73 on word 1 and keep both. Clearing resets the whole slot, its text included.
    EXPECT_EQ(records[0].word.ExtralWordInfo[0], aExtralWordInfo{});
    EXPECT_EQ(records[0].word.ExtralWordInfo[1], before[0].ExtralWordInfo[1]);
    EXPECT_EQ(records[0].word.ExtralWordInfo[2], before[0].ExtralWordInfo[2]);
    EXPECT_EQ(records[1].word.ExtralWordInfo[0], before[1].ExtralWordInfo[0]);
    EXPECT_EQ(records[1].word.ExtralWordInfo[1], aExtralWordInfo{});
    EXPECT_EQ(records[2].word.ExtralWordInfo[0], before[2].ExtralWordInfo[0]);
    EXPECT_EQ(records[2].word.ExtralWordInfo[1], aExtralWordInfo{});
    EXPECT_EQ(std::vector<aWordInfo>(d.WordInfo.begin(), d.WordInfo.end()), before);
}

TEST_F(CopyPaste, ThePlainTextShowsWhatOtherProgramsCanRead) {
    // Starts from a note and replaces code and kind, so the text must come from the symbol's code
    // and not from a digit.
    auto glyph = [](int16_t code) {
        aWordInfo w = word(u'1');
        w.WdAsc = code;
        w.IsJpGcCtl = KindSymbol;
        return w;
    };
    std::vector<aWordInfo> words{word(u'1'), word(u'7'), glyph('C'),  glyph('('), glyph(91),
                                 glyph(89),  glyph(95),  glyph(32),   glyph(32),  glyph(200),
                                 glyph('0'), word(u'|'), word(u'歌'), word(u'a'), word(u'|')};
    words[7].ExtralWordInfo[1] = {33, 3, 4, {}};
    words[8].ExtralWordInfo[0] = {34, 3, 4, {}};
    setWords(words);
    // Codes 91, 89 and 95 each come out as a bar, words 7 to 9 together as "3/4 ", and each
    // paragraph mark as a CR LF pair.
    EXPECT_EQ(copyPaste.CopyText(0, d.FileInfo.WordCount), plat::toGbk(u"17C(|||3/4 0\r\n歌a\r\n"));
}

TEST_F(CopyPaste, ACopyThatCannotReachTheClipboardSaysSoAndAnEmptyOneCopiesNothing) {
    setWords({word(u'1'), word(u'|')});
    clipboard.unavailable = true;
    EXPECT_FALSE(copyPaste.CopyToClipboard(0, 1));
    clipboard.unavailable = false;
    EXPECT_FALSE(copyPaste.CopyToClipboard(0, 0));
    // Starts on the last of two words and asks for more than the document has; it is refused, not
    // shortened.
    EXPECT_FALSE(copyPaste.CopyToClipboard(1, 5));
    EXPECT_EQ(clipboard.puts, 0);
    EXPECT_TRUE(copyPaste.CopyToClipboard(0, 1));
}

// In LpxState a copy takes the brace that CurrentHwFocus points to, and the word range passed in
// plays no part.
class BraceCopy : public ClipDoc {
  protected:
    void SetUp() override {
        setWords({word(u'|')});
        d.HwWordInfo = {{0, 1, 3, 10, 20, 30, 40}, {2, 4, 1, 50.5f, 60, 70, 80.25f}};
        d.FileInfo.HwWordCount = 2;
        d.SendMsgInfo.cInputState = LpxState;
    }
};

TEST_F(BraceCopy, ABraceComesBackWhole) {
    undoRedo.CurrentHwFocus = 1;
    // The empty range (0, 0), refused for words, succeeds here because brace 1 has the focus.
    ASSERT_TRUE(copyPaste.CopyToClipboard(0, 0));
    const std::vector<unsigned char> block = clipboard.blocks.at(BraceFormatName);
    // Little-endian: the colour value 0xFF000000 comes first, the kind 4 is at byte 8, and four
    // floats follow from byte 12, 50.5 being 00 00 4A 42. Height is at 20 and width at 24.
    const std::vector<unsigned char> expected{0x00, 0x00, 0x00, 0xFF, 2,    0,    0,    0,    4,    0,
                                              1,    0,    0,    0,    0x4A, 0x42, 0,    0,    0x70, 0x42,
                                              0,    0,    0x8C, 0x42, 0,    0x80, 0xA0, 0x42, 0};
    EXPECT_EQ(block, expected);
    EXPECT_FALSE(clipboard.gbkText);

    OtherDoc other;
    other.d.SendMsgInfo.cInputState = LpxState;
    ASSERT_TRUE(other.copyPaste.ReadClipboard());
    EXPECT_EQ(other.d.PasteFormatName, u"ZeZoravoHwWordInfo-Format");
    aHwWordInfo expectedBrace = d.HwWordInfo[1];
    expectedBrace.cf = 1;  // black in the other table
    EXPECT_EQ(other.d.PasteHwWord, expectedBrace);
    // The brace keeps index 1, but the colour behind it changes. The reader must go by the value:
    // 0xFF123456 is not among its two colours, so it is appended as index 2.
    d.ColorTbl[1] = 0xFF123456;
    ASSERT_TRUE(copyPaste.CopyToClipboard(0, 0));
    ASSERT_TRUE(other.copyPaste.ReadClipboard());
    EXPECT_EQ(other.d.PasteHwWord.cf, 2);
    EXPECT_EQ(other.d.ColorTbl.back(), 0xFF123456);
}

TEST_F(BraceCopy, InBraceInputOnlyABraceIsReadAndTheReadNamesItsFormat) {
    undoRedo.CurrentHwFocus = -1;
    EXPECT_FALSE(copyPaste.CopyToClipboard(0, 1));
    // With two braces the valid focus values are 0 and 1, so -1 and 2 test both edges.
    undoRedo.CurrentHwFocus = 2;
    EXPECT_FALSE(copyPaste.CopyToClipboard(0, 1));
    EXPECT_EQ(clipboard.puts, 0);

    clipboard.gbkText = "12";
    // Set to another format first, so the check below proves that even a failed read sets the
    // name.
    d.PasteFormatName = u"Text-Format";
    EXPECT_FALSE(copyPaste.ReadClipboard());
    EXPECT_EQ(d.PasteFormatName, u"ZeZoravoHwWordInfo-Format");

    undoRedo.CurrentHwFocus = 0;
    ASSERT_TRUE(copyPaste.CopyToClipboard(0, 0));
    std::vector<unsigned char> good = clipboard.blocks.at(BraceFormatName);
    // Each case spoils one field of a good block. 00 00 C0 7F is a float NaN, which slips past
    // plain range comparisons, and 00 50 C3 47 is 100000.
    const struct {
        const char* what;
        size_t at;
        std::vector<unsigned char> bytes;  // empty: cut the block to at bytes
    } cases[] = {{"27 bytes", 27, {}},
                 {"kind 0", 8, {0, 0}},
                 {"kind 6", 8, {6, 0}},
                 {"a height that is no number", 20, {0, 0, 0xC0, 0x7F}},
                 {"a width beyond any page", 24, {0, 0x50, 0xC3, 0x47}}};
    for (const auto& c : cases) {
        std::vector<unsigned char> bad = good;
        if (c.bytes.empty())
            bad.resize(c.at);
        else
            std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<long>(c.at));
        clipboard.blocks = {{BraceFormatName, bad}};
        // Emptied each round, so a brace left from an earlier read can't hide or fake a change.
        d.PasteHwWord = {};
        EXPECT_FALSE(copyPaste.ReadClipboard()) << c.what;
        EXPECT_EQ(d.PasteHwWord, aHwWordInfo{}) << c.what;
    }
    // The width ends at byte 27, so 28 bytes are enough and the 29th may be absent; 27 bytes would
    // cut into the width.
    good.resize(28);
    clipboard.blocks = {{BraceFormatName, good}};
    EXPECT_TRUE(copyPaste.ReadClipboard());
    EXPECT_EQ(d.PasteHwWord, d.HwWordInfo[0]);
}

}  // namespace
}  // namespace clip_test
