// Compaction of the font and colour tables before a save.
#include <gtest/gtest.h>

#include "tools/files/DocFileError.h"
#include "tools/files/TableCompaction.h"

namespace {

aWordInfo word(int16_t font, int16_t cf, int16_t cb) {
    aWordInfo w;
    w.nLogFont.FontTblIndex = font;
    w.cf = cf;
    w.cb = cb;
    return w;
}

// Fonts: 0 notation, 1 unused, 2 "宋体" (unused but kept), 3 "Arial" used,
// 4 "arial" unused but the same name. Colours: 0 page, 1 unused, 2 and 3 equal.
JpDocItems sample() {
    // Every table index has a reason to stay or go, so one document covers dropping, keeping by
    // name and matching by value.
    JpDocItems d;
    d.FontTbl = {{u"sorvanum", 0, 14, 4},
                 {u"黑体", 134, 1, 1},
                 {u"宋体", 0, 14, 2},
                 {u"Arial", 0, 15, 3},
                 {u"arial", 2, 15, 3}};
    d.ColorTbl = {0xFFFFFFFF, 0xFF0000FF, 0xFF000000, 0xFF000000, 0};
    d.FileInfo.BaseFontTblIndex = 0;
    d.FileInfo.m_cb = 0;
    d.FileInfo.deffFont = 3;
    d.WordInfo = {word(3, 3, 4), word(0, 2, 4), word(1, 1, 1)};  // the third is not counted
    // One less than the words held: font 1 and colour 1 appear only in the third word, so both
    // must be dropped.
    d.FileInfo.WordCount = 2;
    d.HwWordInfo = {aHwWordInfo{}};
    d.HwWordInfo[0].cf = 2;
    d.FileInfo.HwWordCount = 1;
    return d;
}

}  // namespace

TEST(TableCompaction, KeepsUsedNotationAndDefaultFontsInOrder) {
    CompactedTables t(sample());
    ASSERT_EQ(t.FontTbl().size(), 4u);
    EXPECT_EQ(t.FontTbl()[0].FontName, u"sorvanum");
    EXPECT_EQ(t.FontTbl()[1].FontName, u"宋体");
    EXPECT_EQ(t.FontTbl()[2].FontName, u"Arial");
    EXPECT_EQ(t.FontTbl()[3].FontName, u"arial");
    // The sample gives these two fonts charsets 0 and 2, so the compacted table sets the charset
    // anew instead of copying it.
    EXPECT_EQ(t.FontTbl()[0].fcharset, SymbolCharset);
    EXPECT_EQ(t.FontTbl()[3].fcharset, Gb2312Charset);
    // Font 1 is gone, so old index 3 moves down to 2.
    EXPECT_EQ(t.font(3), 2);
    EXPECT_EQ(t.font(4), 2);  // by name, ignoring case
    EXPECT_EQ(t.font(1), 0);  // dropped
    EXPECT_EQ(t.font(99), 0);
}

TEST(TableCompaction, KeepsPageAndUsedColoursAndMapsByValue) {
    CompactedTables t(sample());
    // Equal colours are not merged: both used entries stay, and only the mapping below prefers the
    // first.
    EXPECT_EQ(t.ColorTbl(), (std::vector<JpColor>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0}));
    EXPECT_EQ(t.color(0), 0);
    EXPECT_EQ(t.color(2), 1);
    EXPECT_EQ(t.color(3), 1);  // the first equal colour
    EXPECT_EQ(t.color(4), 3);
    EXPECT_EQ(t.color(1), 0);
}

TEST(TableCompaction, IndexOutsideItsTableIsAnError) {
    // Indexes 5 and -1 lie just outside the five-entry tables, and a count of 4 exceeds the three
    // words. The unary plus turns each lambda into a plain function pointer, giving the list one
    // type.
    for (auto breakIt :
         {+[](JpDocItems& d) { d.WordInfo[0].cf = 5; },
          +[](JpDocItems& d) { d.WordInfo[1].nLogFont.FontTblIndex = -1; },
          +[](JpDocItems& d) { d.HwWordInfo[0].cf = 9; }, +[](JpDocItems& d) { d.FileInfo.m_cb = 5; },
          +[](JpDocItems& d) { d.FileInfo.WordCount = 4; }}) {
        // A fresh sample each round keeps one broken value from hiding the next.
        JpDocItems d = sample();
        breakIt(d);
        EXPECT_THROW(CompactedTables{d}, DocFileError);
    }
}
