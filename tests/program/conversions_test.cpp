/*
 * Checks the conversions used around the status area: message words, font size names, key
 * filtering, colours and numbers typed into boxes. The tests call free functions with literal
 * values, so they need no form and share no state. Fallbacks count as much as results: an unnamed
 * size, unknown name, refused key or unreadable number gives an empty string, zero or nullopt.
 */
#include "program/status/conversions.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>

#include "editor/document/tables.h"

TEST(HostConversions, LoWordAndHiWordKeepTheirSigns) {
    EXPECT_EQ(LoWord(-1), -1);
    EXPECT_EQ(LoWord(0x12345678), 0x5678);
    EXPECT_EQ(HiWord(-1), -1);
    // The detour through uint16_t gives 0xFF88, shifted to 0xFF880000, so HiWord must restore the
    // sign to return -120.
    const int32_t wheelDown = int32_t(uint32_t(uint16_t(-120)) << 16);  // delta -120 in the high word
    EXPECT_EQ(HiWord(wheelDown), -120);
    EXPECT_EQ(HiWord(120 << 16), 120);
}

TEST(HostConversions, SizeNamesBothWays) {
    const struct {
        float points;
        const char16_t* name;
    } cases[] = {{10.5f, u"五号"}, {15.75f, u"三号"}, {11, u""},    {7.5f, u"六号"},
                 {6.5f, u"小六"},  {42, u"初号"},     {9, u"小五"}, {15, u"小三"}};
    for (const auto& c : cases) EXPECT_EQ(FontSizeToName(c.points), c.name) << c.points;
    EXPECT_EQ(FontNameToSize(u"五号"), 10.5f);
    EXPECT_EQ(FontNameToSize(u"小初"), 36.f);
    EXPECT_EQ(FontNameToSize(u"12"), 12.f);
    EXPECT_EQ(FontNameToSize(u"  9.5pt"), 9.5f);
    EXPECT_EQ(FontNameToSize(u"大号"), 0.f);
}

TEST(HostConversions, NumKeyFilterPassesDigitsBackspaceAndOneDot) {
    EXPECT_EQ(NumKeyFilter(u'.', u"1.5"), 0);
    EXPECT_EQ(NumKeyFilter(u'.', u"15"), u'.');
    EXPECT_EQ(NumKeyFilter(8, u"15"), 8);
    EXPECT_EQ(NumKeyFilter(u'7', u""), u'7');
    EXPECT_EQ(NumKeyFilter(u'a', u""), 0);
    EXPECT_EQ(NumKeyFilter(u'-', u""), 0);
}

TEST(HostConversions, RgbToArgbSwapsRedAndBlue) {
    EXPECT_EQ(uint32_t(RgbToArgb(255, 0x000000FF)), 0xFFFF0000u);
    // The colour's own top byte 0x7F is dropped for the alpha argument 0x80, while 0x11 and 0x33
    // change places.
    EXPECT_EQ(uint32_t(RgbToArgb(0x80, 0x7F112233)), 0x80332211u);
}

TEST(HostConversions, ABoxsNumberIsItsLeadingDecimal) {
    const struct {
        const char16_t* text;
        std::optional<double> number;
    } cases[] = {{u" 12.5mm", 12.5}, {u"-0.5", -0.5}, {u"+3", 3},     {u".5", 0.5}, {u"7.", 7},
                 {u"1.2.3", 1.2},    {u"1,5", 1},     {u"1e3", 1},    {u"", {}},    {u"abc", {}},
                 {u"-", {}},         {u".", {}},      {u"&H10", {}}};
    // 400 nines exceed a double's range, and the result is an infinity, not nullopt.
    const std::u16string many(400, u'9');
    EXPECT_EQ(BoxNumber(many), HUGE_VAL);
    EXPECT_EQ(BoxNumber(u"-" + many), -HUGE_VAL);
    EXPECT_EQ(BoxNumber(u"0." + std::u16string(400, u'0') + u"1"), 0);
    for (const auto& c : cases) EXPECT_EQ(BoxNumber(c.text), c.number) << QString::fromStdU16String(c.text).toStdString();
    // Ties go to the even tenth: 72.5 becomes 72, and 77.5 becomes 78.
    EXPECT_EQ(BoxTenths(u"7.25"), 72);
    EXPECT_EQ(BoxTenths(u"7.75"), 78);
    EXPECT_EQ(BoxTenths(u"x"), std::nullopt);
    EXPECT_EQ(TenthsText(-5), u"-0.5");
    EXPECT_EQ(TenthsText(1000), u"100.0");
}
