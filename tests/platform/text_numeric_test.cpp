#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/numeric/numeric.h"
#include "platform/text/text.h"

namespace {

struct GbkCase {
    std::u16string text;
    std::string bytes;
};

TEST(Gbk, RoundTrips) {
    const GbkCase cases[] = {
        {u"abc 123", "abc 123"},
        {u"宋体", "\xCB\xCE\xCC\xE5"},
        {u"€", "\x80"},
        {u"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::toGbk(c.text), c.bytes);
        EXPECT_EQ(plat::fromGbk(c.bytes), c.text);
        EXPECT_EQ(plat::gbkLength(c.text), c.bytes.size());
    }
}

TEST(Gbk, CutNeverSplitsACharacter) {
    // 15 ASCII bytes then a two-byte character: a 16-byte cut must drop it whole.
    std::string bytes = "abcdefghijklmno" + plat::toGbk(u"宋");
    EXPECT_EQ(plat::gbkCut(bytes, 16), "abcdefghijklmno");
    EXPECT_EQ(plat::gbkCut(bytes, 17), bytes);
    EXPECT_EQ(plat::gbkCut(plat::toGbk(u"宋体"), 3), plat::toGbk(u"宋"));
}

TEST(Gbk, CharacterCodes) {
    EXPECT_EQ(plat::gbkCode(u'A'), 65);
    EXPECT_EQ(plat::gbkCode(u'宋'), static_cast<int16_t>(0xCBCE));
    EXPECT_EQ(plat::charOfGbkCode(static_cast<int16_t>(0xCBCE)), u'宋');
    EXPECT_EQ(plat::charOfGbkCode(65), u'A');
    EXPECT_EQ(plat::gbkCode(u'\u0E01'), '?');  // Thai is not in GBK
}

// Single characters and codes come from tables; they must agree with the
// string conversions for every 16-bit value, in any order of first use.
TEST(Gbk, CharacterCodesAgreeWithStringConversionEverywhere) {
    for (uint32_t v = 0xFFFF + 1; v-- > 0;) {
        const auto code = static_cast<int16_t>(v);
        const std::u16string decoded = plat::fromGbk(plat::gbkCodeBytes(code));
        ASSERT_EQ(plat::charOfGbkCode(code), decoded.size() == 1 ? decoded[0] : u'\uFFFD') << v;
        const auto ch = static_cast<char16_t>(v);
        const std::string encoded = plat::toGbk(std::u16string_view(&ch, 1));
        const int16_t expected = encoded.size() == 1 ? int16_t(uint8_t(encoded[0]))
                                 : encoded.size() == 2
                                     ? int16_t(uint8_t(encoded[0]) << 8 | uint8_t(encoded[1]))
                                     : int16_t('?');
        ASSERT_EQ(plat::gbkCode(ch), expected) << v;
    }
}

TEST(Numeric, HalfEvenRounding) {
    struct {
        double in;
        int decimals;
        double out;
    } cases[] = {
        {10.5, 0, 10},    {11.5, 0, 12},    {-2.5, 0, -2},  {2.4999, 0, 2},   {1.125, 2, 1.12},
        {1.135, 2, 1.14}, {2.675, 2, 2.68}, {1.25, 1, 1.2}, {0.554, 2, 0.55},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(plat::roundTo(c.in, c.decimals), c.out) << c.in;
}

// Whatever the rounding mode, roundEven gives what nearbyint gives in the
// default one, bit for bit: halves to even, the sign of a zero kept.
TEST(Numeric, RoundEvenIsNearestEvenInEveryRoundingMode) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.3, 0.0, -0.0};
    for (double v : {4503599627370495.5, 4503599627370497.0, 1e300, -inf, inf}) values.push_back(v);
    std::mt19937_64 random(13);
    for (int i = 0; i < 20000; ++i) {
        // Quarters near and far from zero, halves among them, and any bits.
        const double quarters = static_cast<double>(static_cast<int64_t>(random() % 4000001) - 2000000) / 4;
        values.push_back(std::ldexp(quarters, static_cast<int>(random() % 60)));
        values.push_back(std::bit_cast<double>(random()));
    }
    std::vector<double> expected;
    for (double v : values) expected.push_back(std::nearbyint(v));
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (size_t i = 0; i < values.size(); ++i) {
            const double got = plat::roundEven(values[i]);
            if (std::isnan(expected[i])) {
                EXPECT_TRUE(std::isnan(got)) << values[i];
                continue;
            }
            ASSERT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected[i]))
                << values[i] << " in mode " << mode;
        }
    }
    std::fesetround(FE_TONEAREST);
}

TEST(Numeric, SixteenBitNarrowingOverflows) {
    EXPECT_EQ(plat::toInt16(32767.4), 32767);
    EXPECT_EQ(plat::toInt16(-32768.0), -32768);
    EXPECT_THROW(plat::toInt16(32767.5 + 1), plat::OverflowError);
    EXPECT_THROW(plat::narrow16(40000), plat::OverflowError);
    EXPECT_EQ(plat::narrow16(-5), -5);
}

TEST(Numeric, MulDiv) {
    struct {
        int32_t a, b, c, out;
    } cases[] = {
        {10, 3, 4, 8},  // 7.5 rounds away from zero
        {-10, 3, 4, -8},
        {12, 96, 72, 16},
        {1, 1, 0, -1},
        {2000000000, 2, 1, -1},  // does not fit
        {2000000000, 3, 3, 2000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::MulDiv(c.a, c.b, c.c), c.out) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Numeric, VbVal) {
    struct {
        const char* text;
        double out;
    } cases[] = {
        {"12abc", 12}, {"  -3.5", -3.5}, {"1 2 3", 123}, {"&H1F", 31},
        {"x1", 0},     {"", 0},          {"2E3", 2000},  {".5", 0.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(plat::vbVal(std::string_view(c.text)), c.out) << c.text;
}

TEST(Numeric, CurrencyIsExactFixedPoint) {
    plat::Currency a = plat::Currency::fromDouble(0.1);
    plat::Currency sum;
    for (int i = 0; i < 10; ++i) sum += a;
    EXPECT_EQ(sum, plat::Currency(1));
    EXPECT_EQ(plat::Currency::fromDouble(1.23456).raw(), 12346);
}

}  // namespace
