// Escaping of document text and the control-word lexer of the .JpRtf format.
#include <gtest/gtest.h>

#include "platform/text/text.h"
#include "tools/files/DocFileError.h"
#include "tools/files/cText.h"

namespace {

// Checks the .JpRtf text layer through cText in both directions. One half cuts control units out
// of a line, carrying a one-based position in p; the other escapes text and decodes it again,
// comparing GBK codes rather than strings. The two halves meet in the form of an escaped byte,
// which the lexer, the encoder and the decoder have to read alike. This helper gives one code for
// each UTF-16 unit, so the sample texts keep to characters that fit in one unit.
GbkCodes codesOf(std::u16string_view text) {
    GbkCodes codes;
    for (char16_t ch : text) codes.push_back(plat::gbkCode(ch));
    return codes;
}

struct UnitCase {
    std::string line;
    // One-based position of the unit's first character: in the \ex line the second unit starts at
    // 12, right after the text that ended at 11.
    int32_t p;
    std::string word;
    // A word without a number reads as -1, so \spn-1 and a bare word give the same value, while a
    // lone minus sign gives 0.
    float value;
    std::u16string text;
    // Position of the last character taken, not of the next one; a caller goes on at p + 1. A
    // space, brace or semicolon that ends the word counts as taken.
    int32_t pAfter;
};

}  // namespace

TEST(JpRtfLexer, CutsUnits) {
    const UnitCase cases[] = {
        {"\\cf1 a", 1, "\\cf", 1, u"a", 6},
        {"\\cf1  a", 1, "\\cf", 1, u" a", 7},
        {"\\cf1a", 1, "\\cfa", 1, u"", 5},
        {"\\b\\'c4\\'e3", 1, "\\b", -1, u"你", 10},
        {"\\basejpf0{\\fonttbl", 1, "\\basejpf", 0, u"", 10},
        {"\\ex 155,0,0\\eex", 1, "\\ex", -1, u"155,0,0", 11},
        {"\\ex 155,0,0\\eex", 12, "\\eex", -1, u"", 15},
        {"\\'cb\\'ce\\cf2", 1, "", -1, u"宋", 8},
        {"\\'cb\\'ce\\cf2", 9, "\\cf", 2, u"", 12},
        {"\\fs3.5", 1, "\\fs", 3.5f, u"", 6},
        {"\\spn1-2", 1, "\\spn", 1, u"", 7},
        {"\\spn-", 1, "\\spn", 0, u"", 5},
        {"\\spn-1 x", 1, "\\spn", -1, u"x", 8},
        {"\\f1 a{b}\\\\c\\par", 1, "\\f", 1, u"a{b}\\c", 11},
        {"\\fcharset134;\\hyg", 1, "\\fcharset", 134, u"", 13},
    };
    cText t;
    for (const UnitCase& c : cases) {
        int32_t p = c.p;
        aCtlUnit u = t.nCtlUnit(c.line, p);
        EXPECT_EQ(u.CtlWord, c.word) << c.line;
        EXPECT_EQ(u.CtlVal, c.value) << c.line;
        EXPECT_EQ(u.CtlObj, codesOf(c.text)) << c.line;
        EXPECT_EQ(p, c.pAfter) << c.line;
    }
}

// The sixth character of six is the last one. Too little is left for a unit, so a default unit
// comes back and p stays where it was.
TEST(JpRtfLexer, UnitAtTheLastCharacterIsEmpty) {
    cText t;
    const std::string line = "\\cf1 a";
    int32_t p = 6;
    EXPECT_EQ(t.nCtlUnit(line, p), aCtlUnit{});
    EXPECT_EQ(p, 6);
}

TEST(JpRtfLexer, BrokenEscapesAreFormatErrors) {
    cText t;
    // In turn: digits that are not hex, an escape cut after one digit, a second byte cut short, a
    // lead byte with nothing after it, and a second byte that is not hex.
    for (std::string line : {"\\f1\\'zz", "\\f1\\'c", "\\f1\\'cb\\'c", "\\f1\\'cb", "\\'cb\\'gg"}) {
        int32_t p = 1;
        EXPECT_THROW(t.nCtlUnit(line, p), DocFileError) << line;
    }
}

TEST(JpRtfEscaping, EscapesControlsBracesBackslashAndChinese) {
    struct Case {
        std::u16string text;
        std::string escaped;
        bool flag;
    };
    const Case cases[] = {
        {u"\t", "\\'09", true},
        {u"\r\n", "\\'0D\\'0A", true},
        {u"a{b}\\c", "a\\{b\\}\\\\c", true},
        {u"宋体", "\\'cb\\'ce\\'cc\\'e5", true},
        {u"Abc 1;", "Abc 1;", false},
        {u"€", "\\'80\\'--", true},
    };
    cText t;
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so a call that leaves the flag alone fails
        // in the true cases and the false one.
        bool escaped = !c.flag;
        EXPECT_EQ(t.Str2RtfStr(c.text, escaped), c.escaped);
        EXPECT_EQ(escaped, c.flag);
        int32_t n = 0;
        EXPECT_EQ(t.RtfStr2Str(c.escaped, n), codesOf(c.text));
        // The count is in characters of the escaped form, so it reaches the full length only when
        // nothing was left undecoded.
        EXPECT_EQ(n, static_cast<int32_t>(c.escaped.size()));
    }
}

TEST(JpRtfEscaping, EveryGlyphCodeKeepsItsBytes) {
    cText t;
    // An int counter can pass 0xFFFF and end the loop; a 16-bit one would wrap. Codes from 0x8000
    // up become negative in the cast, so they cover sign handling too.
    for (int code = 0; code <= 0xFFFF; ++code) {
        bool escaped = false;
        // Followed by an escaped tab, so a code must not take it as part of itself.
        std::string text = t.CodeToRtfStr(static_cast<int16_t>(code), escaped) + "\\'09";
        int32_t n = 0;
        ASSERT_EQ(t.RtfStr2Str(text, n), (GbkCodes{static_cast<int16_t>(code), 9})) << std::hex << code;
        ASSERT_EQ(n, static_cast<int32_t>(text.size()));
    }
    // The forms written, those of files already written among them.
    const struct {
        // The \'-- mark tells byte counts apart: before two bytes it announces a pair whose first
        // byte could pass for a character of its own (0x0141), and after one byte it says that no
        // second byte follows (0x00B7).
        int code;
        std::string text;
    } forms[] = {
        {0x0141, "\\'--\\'01\\'41"}, {0x7FFF, "\\'--\\'7f\\'ff"}, {0xF0AF, "\\'f0\\'af"},
        {0x00B7, "\\'b7\\'--"},      {0x0009, "\\'09"},           {0x0041, "A"},
    };
    for (const auto& f : forms) {
        bool escaped = false;
        EXPECT_EQ(t.CodeToRtfStr(static_cast<int16_t>(f.code), escaped), f.text) << std::hex << f.code;
    }
    int32_t n = 0;
    EXPECT_THROW(t.RtfStr2Str("\\'--\\'01", n), DocFileError);  // cut short
}

TEST(JpRtfEscaping, DecodingStopsAtAControlWord) {
    cText t;
    int32_t n = 0;
    EXPECT_EQ(t.RtfStr2Str("ab\\'41\\par x", n), codesOf(u"abA"));
    // Two letters and the four characters of \'41 make 6, which is also the zero-based index of
    // the backslash where the next control word starts.
    EXPECT_EQ(n, 6);
}
