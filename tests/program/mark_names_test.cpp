/*
 * Checks the table of mark names and the lookups between a type number and its name. Each test
 * fills a fresh table, then reads entries directly or through the lookups. A lookup by name needs
 * the whole stored text, trailing blanks included, so an unpadded name gives 0.
 */
#include "program/status/mark_names.h"

#include <gtest/gtest.h>

#include <set>

namespace {

ExtralWordNameTable names() {
    ExtralWordNameTable table;
    InitExtralWordNames(table);
    return table;
}

// Cuts as well as pads, since resize drops whatever lies past the length.
std::u16string padded(std::u16string text) {
    text.resize(kMarkNameLength, u' ');
    return text;
}

}  // namespace

TEST(MarkNames, EntriesAreTenCharactersCutOrPadded) {
    const ExtralWordNameTable table = names();
    EXPECT_EQ(table[12], u"D.C.alCoda");
    EXPECT_EQ(table[13], u"D.C.alFine");
    EXPECT_EQ(table[11], u"D.S.反复目标记号");
    EXPECT_EQ(table[25], u"弱         ");
    EXPECT_EQ(table[162], u"          ");
    EXPECT_EQ(table[180], padded(u"简谱右括号）"));
    EXPECT_TRUE(table[0].empty());
    EXPECT_TRUE(table[127].empty());
    std::set<std::u16string> distinct;
    for (int t = 1; t <= kLastMarkType; ++t) {
        if (t == 127) continue;
        EXPECT_EQ(table[t].size(), size_t(kMarkNameLength)) << t;
        distinct.insert(table[t]);
    }
    // Skipping 127 leaves one name fewer than the last type number, so a duplicate shows up as a
    // smaller set.
    EXPECT_EQ(distinct.size(), size_t(kLastMarkType - 1));
}

TEST(MarkNames, LookupByTheStoredText) {
    const ExtralWordNameTable table = names();
    EXPECT_EQ(MarkTypeOfName(table, padded(u"弧线起点")), 72);
    EXPECT_EQ(MarkTypeOfName(table, padded(u"弧线落点")), 73);
    EXPECT_EQ(MarkTypeOfName(table, padded(u"")), 162);  // a blank item
    EXPECT_EQ(MarkTypeOfName(table, u""), 0);            // never the unnamed 0 or 127
    EXPECT_EQ(MarkTypeOfName(table, u"弧线起点"), 0);    // unpadded
    EXPECT_EQ(MarkName(table, 181), u"");
    EXPECT_EQ(MarkName(table, -3), u"");
}
