// Table find-or-add, mark slots and texts, grace-note groups, paragraph
// attributes and the packed-value halves.
#include <gtest/gtest.h>

#include <QDir>
#include <array>

#include "editor/document/general.h"
#include "editor/document/tables.h"
#include "editor/document/word_lookup.h"
#include "editor/support/layout_fixture.h"
#include "platform/text/text.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"

using namespace layout_test;

namespace {

class Helpers : public testing::Test {
  protected:
    void SetUp() override { initDoc(d); }
    DocumentState d;
};

}  // namespace

TEST_F(Helpers, ColourFindOrAdd) {
    d.ColorTbl.push_back(0xFF000000);  // a second black
    d.FileInfo.ColorTblCount = 4;
    EXPECT_EQ(ColorTblIndex(d, 0xFF000000), 1);
    EXPECT_EQ(ColorTblIndex(d, 0x00123456), 4);
    EXPECT_EQ(d.FileInfo.ColorTblCount, 5);
    EXPECT_EQ(d.ColorTbl.size(), 5u);
    EXPECT_EQ(ColorTblIndex(d, 0x00123456), 4);
    EXPECT_EQ(PresetColorIndex(d, 1, false), 5);
    EXPECT_EQ(d.ColorTbl[5], 0x004040FFu);  // red as RGB is (255, 64, 64)
    EXPECT_EQ(PresetColorIndex(d, 1, true), 6);
    EXPECT_EQ(d.ColorTbl[6], 0xFF0000FFu);  // pure red, opaque, in the table's own form
    EXPECT_EQ(PresetColorIndex(d, 7, true), 0);
    EXPECT_EQ(d.FileInfo.ColorTblCount, 7);
}

TEST_F(Helpers, FontFindOrAddCountsCase) {
    EXPECT_EQ(FontTblIndex(d, u"宋体"), 1);
    const int16_t upper = FontTblIndex(d, u"SORVANUM");
    EXPECT_EQ(upper, 2);                              // the search counts case
    EXPECT_EQ(d.FontTbl[2].fcharset, SymbolCharset);  // the charset test does not
    EXPECT_EQ(d.FontTbl[2].hYg, 15);
    EXPECT_EQ(d.FontTbl[2].hYc, 3);
    EXPECT_EQ(d.FontTbl[FontTblIndex(d, u"黑体")].fcharset, Gb2312Charset);
    EXPECT_EQ(d.FileInfo.FontTblCount, 4);
}

// The halves, and the packing that gives the value back.
TEST_F(Helpers, LoWordAndHiWord) {
    struct Case {
        int32_t value, lo, hi;
    };
    for (const Case& c : {Case{-1, -1, -1}, Case{65535, 65535, 0}, Case{65536 * 3 + 7, 7, 3},
                          Case{-65536 * 2, 0, -2}, Case{-65536 * 2 - 5, -5, -3}, Case{-19, -19, -1},
                          Case{983042, 2, 15}, Case{4194604, 300, 64}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LoWord(c.value), c.lo);
        EXPECT_EQ(HiWord(c.value), c.hi);
        EXPECT_EQ(PackWords(c.lo, c.hi), c.value);
    }
}

TEST_F(Helpers, MarkSlotsAndTexts) {
    add(d, {});
    for (int i = 0; i < 8; ++i) d.WordInfo[0].ExtralWordInfo[static_cast<size_t>(i)].IndexType = 10 + i;
    EXPECT_EQ(FreeExtralSlot(d, 0), -1);
    ClearExtralSlot(d, 0, 3);
    EXPECT_EQ(FreeExtralSlot(d, 0), 3);
    EXPECT_EQ(GetExtralByType(d, 0, 14).IndexType, 14);
    EXPECT_EQ(GetExtralByType(d, 0, 99).IndexType, 0);

    SetExtralWordVal3(d, 0, 0, u"ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(GetExtralWordVal3(d, 0, 0), u"ABCDEFGHIJKLMNOP");
    SetExtralWordVal3(d, 0, 0, u"一二三四五六七八九");
    EXPECT_EQ(GetExtralWordVal3(d, 0, 0), u"一二三四五六七八");
    SetExtralWordVal3(d, 0, 0, u"A一二三四五六七八");  // the eighth would split at byte 16
    EXPECT_EQ(GetExtralWordVal3(d, 0, 0), u"A一二三四五六七");
    EXPECT_EQ(d.WordInfo[0].ExtralWordInfo[0].ExtralWordVal3[15], 0);
    d.WordInfo[0].ExtralWordInfo[1].ExtralWordVal3 = {'A', 0, 'B'};
    EXPECT_EQ(GetExtralWordVal3(d, 0, 1), u"AB");
}

TEST_F(Helpers, GroupCodesWidenTheSelection) {
    // Words 1..2 are a two-note group before word 3; 5..7 a three-note group after word 4.
    add(d, {});
    add(d, {.grace = 2});
    add(d, {.grace = 2});
    add(d, {});
    add(d, {});
    add(d, {.grace = 6}, 3);
    addMark(d);
    d.WordInfo[2].ExtralWordInfo[0].ExtralWordVal2 = 2;
    for (int i = 0; i < 3; ++i)
        d.WordInfo[static_cast<size_t>(5 + i)].ExtralWordInfo[0].ExtralWordVal2 = 1 + i;
    struct Case {
        int32_t start, length, wantStart, wantLength;
    };
    const Case cases[] = {
        {1, 1, 1, 2},   // code 21: the whole group
        {0, 2, 0, 3},   // ends on code 21: its partner joins
        {2, 1, 1, 2},   // code 22: back to the group's first word
        {3, -2, 1, 2},  // backwards selection normalised first
        {5, 1, 5, 3},   // code 61
        {7, 1, 5, 3},   // code 63
        {0, 1, 0, 1},   // no group
        {4, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "," << c.length);
        d.m_selstart = c.start;
        d.m_sellength = c.length;
        ExtendSelToGroups(d);
        EXPECT_EQ(d.m_selstart, c.wantStart);
        EXPECT_EQ(d.m_sellength, c.wantLength);
    }
}

TEST_F(Helpers, ABrokenGroupWidensOntoNothing) {
    // Word 0 is the second note of a group without its first; word 2 the last
    // of three after a plain note; word 4 the first of two whose second would
    // be the paragraph mark.
    add(d, {.grace = 2});
    add(d, {});
    add(d, {.grace = 3});
    add(d, {});
    add(d, {.grace = 2});
    addMark(d);
    d.WordInfo[0].ExtralWordInfo[0].ExtralWordVal2 = 2;
    d.WordInfo[2].ExtralWordInfo[0].ExtralWordVal2 = 3;
    for (const int32_t word : {0, 2, 4}) {
        SCOPED_TRACE(word);
        d.m_selstart = word;
        d.m_sellength = 1;
        ExtendSelToGroups(d);
        EXPECT_EQ(d.m_selstart, word);
        EXPECT_EQ(d.m_sellength, 1);
    }
}

TEST_F(Helpers, InGroup38) {
    add(d, {.grace = 1});
    add(d, {});
    add(d, {.grace = 4});
    add(d, {.grace = 3});
    EXPECT_TRUE(InGroup38(d, 0));  // before its main note
    EXPECT_TRUE(InGroup38(d, 1));  // followed by a grace note after it
    EXPECT_FALSE(InGroup38(d, 2));
    EXPECT_TRUE(InGroup38(d, 3));  // the last word only through its own value
    d.WordInfo[3].ExtralWordInfo[0].ExtralWordVal1 = 5;
    EXPECT_FALSE(InGroup38(d, 3));
}

TEST_F(Helpers, ParagraphAttributesFromTheMark) {
    addMark(d, {.align = AlignmentFar,
                .firstIndent = -5,
                .leftIndent = 1,
                .rightIndent = 2,
                .lineSpace = 3,
                .before = 20,
                .after = 20});
    aPartInfo p = GetPartInfoFromCtlWord(d, 0);
    EXPECT_EQ(p, (aPartInfo{AlignmentFar, -5, 1, 2, 3, 20, 20}));

    auto& last = d.WordInfo[0].ExtralWordInfo[7];
    last = {AlignmentMark, AlignmentCenter, 0, {}};  // a later slot overrides
    EXPECT_EQ(GetPartInfoFromCtlWord(d, 0).AlignmentMethod, AlignmentCenter);
    d.WordInfo[0].ExtralWordInfo = {};
    d.WordInfo[0].ExtralWordInfo[0] = {LeftIndentMark, 100000, 0, {}};
    p = GetPartInfoFromCtlWord(d, 0);
    EXPECT_EQ(p.AlignmentMethod, AlignmentNear);  // a missing type reads 0
    EXPECT_EQ(p.LeftIndentation, 32767);          // clamped, not an overflow
}

// Each line counts the paragraph marks before it and takes its attributes
// from that paragraph.
TEST_F(Helpers, ParagraphOfALine) {
    add(d, {.cx = 40}, 4);
    addMark(d, {.leftIndent = 5});
    add(d, {});
    addMark(d, {.leftIndent = 10});
    layoutWithoutMeasuring(d);
    ASSERT_EQ(d.LineCount, 3);
    EXPECT_EQ(d.LineList[0].Part, 0);
    EXPECT_EQ(d.LineList[1].Part, 0);
    EXPECT_EQ(d.LineList[2].Part, 1);
    EXPECT_EQ(d.LineList[1].Left, 5);
    EXPECT_EQ(d.LineList[2].Left, 10);
}

TEST(General, ModifierAndButtonState) {
    const plat::KeyStateOverride held({plat::VK_SHIFT, plat::VK_MENU, plat::VK_RBUTTON});
    EXPECT_EQ(GetShiftState(), 5);
    EXPECT_EQ(GetMouseButtons(), 2);
    EXPECT_TRUE(KeyIsDown(plat::VK_MENU));
    EXPECT_FALSE(KeyIsDown(plat::VK_CONTROL));
}

TEST(General, ByteFields) {
    LogFont font;
    font.lfFaceName.fill('x');
    SetFaceName(font, u"宋体");
    EXPECT_EQ(font.lfFaceName[0], 0xCB);
    EXPECT_EQ(font.lfFaceName[4], 0);
    SetFaceName(font, u"A" + std::u16string(20, u'字'));  // 41 bytes: cut after 15 characters
    EXPECT_EQ(font.lfFaceName[30], plat::toGbk(u"字")[1] & 0xFF);
    EXPECT_EQ(font.lfFaceName[31], 0);
    EXPECT_EQ(font.lfFaceName[32], 0);

    std::array<uint8_t, 6> bytes;
    bytes.fill(9);
    AnsiToBytes(bytes, u"ab", 3);
    EXPECT_EQ(bytes, (std::array<uint8_t, 6>{'a', 'b', 0, 0, 9, 9}));
    EXPECT_THROW(AnsiToBytes(bytes, u"abcdefg", 5), std::out_of_range);
}

TEST(General, ColourBytesAndFiles) {
    const Rgb c = ColorToRGB(200);
    EXPECT_EQ(c.red, 200);
    EXPECT_EQ(c.green, 0);
    EXPECT_EQ(ColorToRGB(0xFF102030).blue, 0x10);
    EXPECT_FALSE(FileExists(u""));
    EXPECT_FALSE(FileExists(QDir::tempPath().toStdU16String()));
    EXPECT_TRUE(FileExists(QString(SORVELA_FIXTURES "/layout/every_alignment.JpRtf").toStdU16String()));
}

TEST_F(Helpers, LineAndPageOfWordSkipEmptyEntries) {
    // Page 0 holds nothing (its first line did not fit); lines 0-2 hold 0-3, 4-8, 9.
    d.LineList = {{}, {}, {}};
    d.LineList[0].Start = 0, d.LineList[0].Length = 4;
    d.LineList[1].Start = 4, d.LineList[1].Length = 5;
    d.LineList[2].Start = 9, d.LineList[2].Length = 1;
    d.LineCount = 3;
    d.PageList = {{}, {}};
    d.PageList[0].StartWord = 0, d.PageList[0].LengthWord = 0;
    d.PageList[1].StartWord = 0, d.PageList[1].LengthWord = 10;
    d.PageCount = 2;
    const struct {
        int32_t word, line, page;
    } cases[] = {{0, 0, 1}, {3, 0, 1}, {4, 1, 1}, {8, 1, 1}, {9, 2, 1}, {10, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(LineOfWord(d, c.word), c.line) << c.word;
        EXPECT_EQ(PageOfWord(d, c.word), c.page) << c.word;
    }
}
