/*
 * Checks how an aSendMsg record is turned into the texts of the status bar, the font boxes and the
 * mark list. No window is involved: each test starts from one filled record, changes the fields it
 * is about and compares the resulting strings exactly, padding spaces included. The mark list also
 * needs a name table, which has to be initialised before it is used. Its two listings are tested
 * apart, because they differ in which slots they show and how they number slurs.
 */
#include "program/status/status_texts.h"

#include <gtest/gtest.h>

namespace {

// The values differ enough to show which field a panel took. The selection length is negative, as
// for a selection made backwards, and the bar must show it with its sign.
aSendMsg record() {
    aSendMsg s;
    s.SelStart = 12;
    s.CurrentLine = 3;
    s.SelLength = -2;
    s.SelFontSize = 16;
    s.ShowWordSpace = 5;
    s.PartLineSpace = 40;
    s.PageCount = 7;
    s.Pro = 1.05f;
    s.cInputState = JpState;
    s.StdFont.Name = u"宋体";
    s.StdFont.Size = 16;
    return s;
}

ExtralWordNameTable names() {
    ExtralWordNameTable table;
    InitExtralWordNames(table);
    return table;
}

}  // namespace

TEST(StatusTexts, SixPanels) {
    const StatusTexts t = StatusTextsOf(record(), 96);
    EXPECT_EQ(t.panels[0], u"  位置：12  当前行：3  选中：-2  ");
    EXPECT_EQ(t.panels[1], u"  字号：16  字距：1.9 毫米");  // 96 / 254 * 5
    EXPECT_EQ(t.panels[2], u"  行距：40  ");
    EXPECT_EQ(t.panels[3], u"  总页：7  ");
    EXPECT_EQ(t.panels[4], u"   简谱输入模式   ");
    EXPECT_EQ(t.panels[5], u" 缩放：1.05");
    EXPECT_EQ(ProgressText(37), u"进度 37%");
}

// The bar shows the size as the size box does: by a name's whole points, or
// as its number. A size halfway between whole points takes only a name of its
// own: a typed 13.5 is no 四号 and no 14.
TEST(StatusTexts, SizesAsTheLettersHaveThem) {
    // The bar and the box are checked apart because they name a size differently: 10.5 is 10 in
    // the bar and 五号 in the box. 16.2 still counts as 三号, while 13.3 keeps its number in both.
    const struct {
        float size;
        const char16_t* bar;
        const char16_t* box;
    } cases[] = {{16.2f, u"16", u"三号"},   {16, u"16", u"三号"},      {10.5f, u"10", u"五号"},
                 {13.5f, u"13.5", u"13.5"}, {12.5f, u"12.5", u"12.5"}, {14, u"14", u"四号"},
                 {13, u"13", u"13"},        {13.3f, u"13.3", u"13.3"}};
    for (const auto& c : cases) {
        aSendMsg s = record();
        s.StdFont.Size = c.size;
        const StatusTexts t = StatusTextsOf(s, 96);
        EXPECT_EQ(t.panels[1], std::u16string(u"  字号：") + c.bar + u"  字距：1.9 毫米") << c.size;
        EXPECT_EQ(t.fontSize, c.box) << c.size;
    }
}

TEST(StatusTexts, InputStatesZoomAndFont) {
    aSendMsg s = record();
    // A state without a text of its own, here 7, gives an empty panel.
    const struct {
        InputState state;
        const char16_t* text;
    } states[] = {
        {GcState, u"   歌词输入模式   "}, {LpxState, u"   连谱线输入模式   "}, {InputState(7), u""}};
    for (const auto& c : states) {
        s.cInputState = c.state;
        EXPECT_EQ(StatusTextsOf(s, 96).panels[4], c.text);
    }
    // The zoom is written without trailing zeros: 1, not 1.00.
    for (const auto& [zoom, text] : {std::pair{1.f, u" 缩放：1"}, {0.55f, u" 缩放：0.55"}}) {
        s.Pro = zoom;
        EXPECT_EQ(StatusTextsOf(s, 96).panels[5], text);
    }
    s.StdFont = {u"SORVANUM", 10.5f};
    StatusTexts t = StatusTextsOf(s, 96);
    EXPECT_FALSE(t.fontName);  // the notation font leaves the name box
    EXPECT_EQ(t.fontSize, u"五号");
    // 15.75 is no whole size, yet it takes the name 三号 as 16 does; 11 below has no name and stays
    // a number.
    s.StdFont = {u"Arial", 15.75f};
    t = StatusTextsOf(s, 96);
    EXPECT_EQ(t.fontName, u"Arial");
    EXPECT_EQ(t.fontSize, u"三号");
    s.StdFont.Size = 11;
    EXPECT_EQ(StatusTextsOf(s, 96).fontSize, u"11");
}

TEST(StatusTexts, MarkListNumbersSlursInSlotOrder) {
    const ExtralWordNameTable table = names();
    aSendMsg s = record();
    // Slot 1 is empty and is skipped, and 162, 200 and 127 give no entry in this listing. Slur
    // starts (72) and ends (73) are counted separately, so the second start is number 2. Each
    // entry keeps its original slot, which is why the fourth one reports slot 4.
    s.SelIndexType = {72, 0, 25, 73, 72, 162, 200, 127};
    const std::vector<MarkListItem> items = MarkListItems(s, table);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, u"弧线起点1     ");
    EXPECT_EQ(items[0].slot, 0);
    EXPECT_EQ(items[1].text, u"弱         ");
    EXPECT_EQ(items[2].text, u"弧线落点1     ");
    EXPECT_EQ(items[3].text, u"弧线起点2     ");
    EXPECT_EQ(items[3].slot, 4);
    s.SelIndexType = {};
    EXPECT_TRUE(MarkListItems(s, table).empty());
}

TEST(StatusTexts, ThePanelListsEveryOccupiedSlotAndNumbersOnlySlurStarts) {
    const ExtralWordNameTable table = names();
    // Only the two zeros are left out, so six entries remain and the last reports slot 7. Here 162
    // and 127 keep their entries even though their texts are blank or empty, and the slur end
    // carries no number.
    const std::array<int16_t, 8> types = {72, 0, 25, 73, 72, 162, 0, 127};
    const std::vector<MarkListItem> items = MarkListItems(types, table, MarkListing::Panel);
    std::vector<std::u16string> texts;
    for (const MarkListItem& item : items) texts.push_back(item.text);
    const std::vector<std::u16string> expected = {u"弧线起点1     ", u"弱         ", u"弧线落点      ",
                                                  u"弧线起点2     ", u"          ",  u""};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(items[5].slot, 7);
}
