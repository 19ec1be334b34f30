// The word block byte for byte against one laid out by hand, read into
// another document; blocks that do not hold what they claim; face names.
#include <bit>
#include <cstring>

#include "clip_fixture.h"

namespace clip_test {
namespace {

// Little-endian bytes at an offset, written by hand.
void put(std::vector<unsigned char>& b, size_t at, uint64_t v, size_t size) {
    for (size_t i = 0; i < size; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) { put(b, at, v, 4); }
void put16(std::vector<unsigned char>& b, size_t at, int16_t v) { put(b, at, static_cast<uint16_t>(v), 2); }
void putF(std::vector<unsigned char>& b, size_t at, float v) { put32(b, at, std::bit_cast<uint32_t>(v)); }

class WordBlock : public ClipDoc {
  protected:
    // A slurred pair of notes, the second red with a custom text mark, and a
    // red bold italic lyric in the second font.
    void SetUp() override {
        std::vector<aWordInfo> w{word(u'1'), word(u'2', 3), word(u'歌', 3), word(u'|')};
        w[0].Yc = 1;
        w[0].YG = 4;
        w[0].Left = 5.5f;
        w[0].Right = 15.5f;
        w[0].ShuPai = {2.5f, -1};
        w[0].ExtralWordInfo[0] = {72, 0, 7, {}};
        w[1].ExtralWordInfo[0] = {73, 0, 7, {}};
        w[1].ExtralWordInfo[3] = {119, 5, 6, {'a', 'b'}};
        w[2].nLogFont.lfWeight = 700;
        w[2].nLogFont.lfItalic = 1;
        w[2].UpSpace = -1.25f;
        setWords(w);
    }

    // The block of words 0 to 2, from the tables above.
    std::vector<unsigned char> byHand() {
        std::vector<unsigned char> b(12 + 4 * 2 + 4 * 1 + 352 * 3 + 1, 0);
        put32(b, 0, 2);
        put32(b, 4, Black);
        put32(b, 8, Red);
        put32(b, 12, 1);
        put32(b, 16, 0);  // the background colour 0
        put32(b, 20, 3);
        const char16_t codes[] = {u'1', u'2', u'歌'};
        for (size_t k = 0; k < 3; ++k) {
            const size_t r = 24 + 352 * k;
            put16(b, r + 0, plat::gbkCode(codes[k]));
            putF(b, r + 4, 10);
            putF(b, r + 8, 20);
            putF(b, r + 12, 12);
            put16(b, r + 276, k == 0 ? 1 : 3);
            put16(b, r + 278, 2);
            put16(b, r + 280, k == 2 ? 1 : 0);
            put32(b, r + 284, static_cast<uint32_t>(-16));
            put32(b, r + 300, k == 2 ? 700 : 400);
            b[r + 312] = k == 2 ? KindText : KindNote;
            const std::string face = k == 2 ? plat::toGbk(u"宋体") : "sorvanum";
            std::memcpy(&b[r + 316], face.data(), face.size());
            b[r + 349] = k == 2 ? Gb2312Charset : SymbolCharset;
        }
        const size_t r0 = 24, r1 = 24 + 352, r2 = 24 + 704;
        b[r0 + 32] = 1;
        b[r0 + 33] = 4;
        putF(b, r0 + 24, 2.5f);
        put16(b, r0 + 28, -1);
        putF(b, r0 + 36, 5.5f);
        putF(b, r0 + 44, 15.5f);
        put32(b, r0 + 52, 72);
        put32(b, r0 + 60, 7);
        put32(b, r1 + 52, 73);
        put32(b, r1 + 60, 7);
        put32(b, r1 + 52 + 28 * 3, 119);
        put32(b, r1 + 56 + 28 * 3, 5);
        put32(b, r1 + 60 + 28 * 3, 6);
        b[r1 + 64 + 28 * 3] = 'a';
        b[r1 + 65 + 28 * 3] = 'b';
        putF(b, r2 + 20, -1.25f);
        b[r2 + 304] = 1;
        return b;
    }
};

TEST_F(WordBlock, ACopyWritesTheBlockAtItsOffsetsAndAnotherDocumentReadsIt) {
    ASSERT_TRUE(copyPaste.CopyToClipboard(0, 3));
    EXPECT_EQ(clipboard.blocks.at(WordFormatName), byHand());
    EXPECT_EQ(clipboard.gbkText, plat::toGbk(u"12歌"));
    // Leftwards selections copy the same.
    clipboard.blocks.clear();
    ASSERT_TRUE(copyPaste.CopyToClipboard(3, -3));
    EXPECT_EQ(clipboard.blocks.at(WordFormatName), byHand());

    OtherDoc other;
    other.d.SpanMarkSerial = 20;
    ASSERT_TRUE(other.copyPaste.ReadClipboard());
    EXPECT_EQ(other.d.PasteFormatName, u"ZeZoravoWordInfo-Format");
    ASSERT_EQ(other.d.PasteWordCount, 3);
    ASSERT_EQ(other.d.InputWords.size(), 3u);
    // Black is found, red and white appended; faces the same way.
    EXPECT_EQ(other.d.ColorTbl, (std::vector<uint32_t>{Blue, Black, Red, 0}));
    EXPECT_EQ(other.d.FileInfo.ColorTblCount, 4);
    ASSERT_EQ(other.d.FontTbl.size(), 2u);
    EXPECT_EQ(other.d.FontTbl[1].FontName, u"sorvanum");
    EXPECT_EQ(other.d.FontTbl[1].fcharset, Gb2312Charset);  // the record's own is not used
    // Each word is its source but for the tables' indexes and the pair number.
    const int16_t cf[] = {1, 2, 2}, font[] = {1, 1, 0};
    for (size_t k = 0; k < 3; ++k) {
        aWordInfo expected = d.WordInfo[k];
        expected.cf = cf[k];
        expected.cb = 3;
        expected.nLogFont.FontTblIndex = font[k];
        for (aExtralWordInfo& e : expected.ExtralWordInfo)
            if (e.IndexType == 72 || e.IndexType == 73) e.ExtralWordVal2 = 21;
        EXPECT_EQ(other.d.InputWords[k], expected) << k;
    }
    EXPECT_EQ(other.d.SpanMarkSerial, 21);
}

TEST_F(WordBlock, EachReadRenumbersThePairsAboveThePairsOfTheDocument) {
    ASSERT_TRUE(copyPaste.CopyToClipboard(0, 2));
    d.SpanMarkSerial = 20;
    ASSERT_TRUE(copyPaste.ReadClipboard());
    EXPECT_EQ(d.InputWords[0].ExtralWordInfo[0].ExtralWordVal2, 21);
    EXPECT_EQ(d.InputWords[1].ExtralWordInfo[0].ExtralWordVal2, 21);
    EXPECT_EQ(d.SpanMarkSerial, 21);
    ASSERT_TRUE(copyPaste.ReadClipboard());
    EXPECT_EQ(d.InputWords[0].ExtralWordInfo[0].ExtralWordVal2, 22);
    EXPECT_EQ(d.SpanMarkSerial, 22);
    // A document loaded with higher numbers than the serial (which a load
    // starts at 0) keeps its pairs apart from pasted ones.
    d.SpanMarkSerial = 0;
    slot(3, 0) = {148, 0, 40, {}};
    ASSERT_TRUE(copyPaste.ReadClipboard());
    EXPECT_EQ(d.InputWords[1].ExtralWordInfo[0].ExtralWordVal2, 41);
    // The document's own words keep their numbers.
    EXPECT_EQ(d.WordInfo[0].ExtralWordInfo[0].ExtralWordVal2, 7);
}

TEST_F(WordBlock, PastingBackIntoTheSourceKeepsItsIndexesAndTables) {
    ASSERT_TRUE(copyPaste.CopyToClipboard(0, 3));
    const auto colours = d.ColorTbl;
    const auto fonts = d.FontTbl;
    ASSERT_TRUE(copyPaste.ReadClipboard());
    EXPECT_EQ(d.ColorTbl, colours);
    EXPECT_EQ(d.FontTbl, fonts);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(d.InputWords[k].cf, d.WordInfo[k].cf);
        EXPECT_EQ(d.InputWords[k].cb, d.WordInfo[k].cb);
        EXPECT_EQ(d.InputWords[k].nLogFont.FontTblIndex, d.WordInfo[k].nLogFont.FontTblIndex);
    }
}

// A block that does not hold what it claims reads as none: the read falls
// back to the text, and neither the buffers nor the tables change.
TEST_F(WordBlock, ABlockThatFailsItsChecksCountsAsMissing) {
    const std::vector<unsigned char> good = byHand();
    const size_t r1 = 24 + 352;
    const struct {
        const char* what;
        size_t at;       // where the change goes
        uint32_t value;  // written in size bytes
        size_t size;     // 0: the block is cut to at bytes instead
    } cases[] = {
        {"empty", 0, 0, 0},
        {"shorter than its first count", 3, 0, 0},
        {"one byte short of its words", 12 + 8 + 4 + 352 * 3 - 1, 0, 0},
        {"no text colours", 0, 0, 4},
        {"a negative count", 0, 0xFFFFFFFF, 4},
        {"a text-colour count beyond the bytes", 0, 0x7FFFFFFF, 4},
        {"a background count beyond the bytes", 12, 0x40000000, 4},
        {"a word count whose bytes overflow 32 bits", 20, 0x7FFFFFFF, 4},
        {"a word count over the cap", 20, (1u << 20) + 1, 4},
        {"more colour runs than words", 20, 1, 4},
        {"a kind past paragraph mark", r1 + 312, 4, 1},
        {"a mark type past 180", r1 + 52, 181, 4},
        {"a note value past 3", r1 + 32, 4, 1},
        {"an octave past 6", r1 + 33, 7, 1},
        {"a width that is no number", r1 + 4, 0x7FC00000, 4},
        {"an infinite box", r1 + 44, 0x7F800000, 4},
        {"a positive font height", r1 + 284, 16, 4},
        {"a face name without its closing zero", r1 + 316 + 29, 0x41414141, 4},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bad = good;
        if (c.size == 0)
            bad.resize(c.at);
        else
            put(bad, c.at, c.value, c.size);
        clipboard.blocks = {{WordFormatName, bad}};
        clipboard.gbkText.reset();
        d.PasteWordCount = 9;
        const auto colours = d.ColorTbl;
        EXPECT_FALSE(copyPaste.ReadClipboard()) << c.what;
        EXPECT_EQ(d.PasteWordCount, 9) << c.what;
        EXPECT_EQ(d.ColorTbl, colours) << c.what;

        clipboard.gbkText = "12";
        ASSERT_TRUE(copyPaste.ReadClipboard()) << c.what;
        EXPECT_EQ(d.PasteFormatName, u"Text-Format") << c.what;
        EXPECT_EQ(d.PasteWordCount, 2) << c.what;
    }
    // The unchanged block reads.
    clipboard.blocks = {{WordFormatName, good}};
    EXPECT_TRUE(copyPaste.ReadClipboard());
    EXPECT_EQ(d.PasteFormatName, u"ZeZoravoWordInfo-Format");
}

// Table indexes are 16-bit: a read that would push a table past them reads
// as no block, before it appends anything.
TEST_F(WordBlock, ABlockWhoseColoursTheTableCannotTakeCountsAsMissing) {
    ASSERT_TRUE(copyPaste.CopyToClipboard(0, 3));
    clipboard.gbkText.reset();  // no text to fall back on
    OtherDoc other;
    other.d.ColorTbl.resize(32766);
    for (uint32_t i = 2; i < other.d.ColorTbl.size(); ++i) other.d.ColorTbl[i] = 0x01000000 + i;
    other.d.FileInfo.ColorTblCount = 32766;
    EXPECT_FALSE(other.copyPaste.ReadClipboard());
    EXPECT_EQ(other.d.ColorTbl.size(), 32766u);
    EXPECT_TRUE(other.d.FontTbl.size() == 1);
    // One colour fewer to add fits.
    other.d.ColorTbl.pop_back();
    other.d.FileInfo.ColorTblCount = 32765;
    EXPECT_TRUE(other.copyPaste.ReadClipboard());
    EXPECT_EQ(other.d.ColorTbl.size(), 32767u);
}

TEST_F(WordBlock, FaceNamesLongerThanTheirFieldAreCutBetweenCharacters) {
    const std::u16string sixteen = u"一二三四五六七八九十一二三四五六";
    const struct {
        std::u16string face, kept;
    } cases[] = {
        {u"宋体", u"宋体"}, {sixteen + u"七", sixteen}, {u"a" + sixteen, u"a" + sixteen.substr(0, 15)}};
    for (const auto& c : cases) {
        d.FontTbl[1].FontName = c.face;
        int32_t count = 0;
        std::vector<ClipWordRecord> records;
        copyPaste.PackClipboardWords(2, 1, count, records);
        std::array<uint8_t, ClipFaceBytes> expected{};
        const std::string kept = plat::toGbk(c.kept);
        std::memcpy(expected.data(), kept.data(), kept.size());
        EXPECT_EQ(records[0].FaceName, expected);

        OtherDoc other;
        ASSERT_TRUE(copyPaste.CopyToClipboard(2, 1));
        ASSERT_TRUE(other.copyPaste.ReadClipboard());
        EXPECT_EQ(other.d.FontTbl.back().FontName, c.kept);
    }
}

}  // namespace
}  // namespace clip_test
