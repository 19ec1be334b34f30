/*
 * Turns character codes into plain ASCII escapes and back, and cuts a line into control words with
 * their values and text. The decoder and the encoder share one set of escape forms, so a change to
 * one needs the same change in the other. The lexer finds where a unit's text begins and ends and
 * leaves the decoding to the decoder, which stops at the first backslash that starts no escape. No
 * state is kept between calls; the position travels in the caller's variable.
 */
#include "tools/files/cText.h"

#include <algorithm>

#include "platform/numeric/numeric.h"
#include "platform/text/text.h"
#include "tools/files/DocFileError.h"
#include "tools/files/JpRtfFields.h"

namespace {

// A single byte above 0x7F has no trail; this stands in the trail's place so
// that the decoder does not take the next escape for one. In the lead's place
// it announces a glyph code of two bytes whose first is below 0x80, which
// would otherwise read back as two characters.
constexpr std::string_view kNoByte = "--";

bool isEscapedChar(char c) { return c == '\'' || c == '\\' || c == '{' || c == '}'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int hexPair(std::string_view text, size_t at) {
    if (at + 2 > text.size()) throw DocFileError("转义字符不完整。");
    int hi = hexDigit(text[at]), lo = hexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) throw DocFileError("转义字符中的十六进制数字无效。");
    return hi * 16 + lo;
}

void appendHex(std::string& out, unsigned byte, const char* digits) {
    out += "\\'";
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

constexpr const char* kUpperHex = "0123456789ABCDEF";
constexpr const char* kLowerHex = "0123456789abcdef";

}  // namespace

GbkCodes cText::RtfStr2Str(std::string_view text, int32_t& n) const {
    GbkCodes codes;
    RtfStr2Str(text, n, codes);
    return codes;
}

// Appends to codes without clearing them. A backslash that starts a control word, or stands last
// in the text, ends the loop and is not counted in n.
void cText::RtfStr2Str(std::string_view text, int32_t& n, GbkCodes& codes) const {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != '\\') {
            // Unescaped GBK text keeps its double-byte characters whole.
            if (plat::isGbkLeadByte(c) && i + 1 < text.size()) {
                // The lead byte goes into the high half: the bytes D6 D0 give 0xD6D0, which is
                // negative once stored as int16_t.
                codes.push_back(static_cast<int16_t>(c << 8 | static_cast<unsigned char>(text[i + 1])));
                i += 2;
            } else {
                codes.push_back(static_cast<int16_t>(c));
                ++i;
            }
            continue;
        }
        if (i + 1 >= text.size() || !isEscapedChar(text[i + 1])) break;
        if (text[i + 1] != '\'') {
            codes.push_back(static_cast<int16_t>(static_cast<unsigned char>(text[i + 1])));
            i += 2;
            continue;
        }
        // The marker in the lead's place makes a form of 12 characters: in \'--\'12\'34 the pairs
        // stand at offsets 6 and 10 and give 0x1234.
        if (text.substr(i + 2, 2) == kNoByte) {
            if (i + 12 > text.size()) throw DocFileError("双字节字符的转义不完整。");
            codes.push_back(static_cast<int16_t>(hexPair(text, i + 6) << 8 | hexPair(text, i + 10)));
            i += 12;
            continue;
        }
        const int lead = hexPair(text, i + 2);
        // A value up to 0x7F is complete in its four characters, so \'0A is 10 and nothing after
        // it is taken for a trail.
        if (lead <= 0x7F) {
            codes.push_back(static_cast<int16_t>(lead));
            i += 4;
            continue;
        }
        // The trail byte's pair stands after the next "\'"; the two characters
        // between the pairs are not read.
        if (i + 8 > text.size()) throw DocFileError("双字节字符的转义不完整。");
        if (text.substr(i + 6, 2) == kNoByte)
            codes.push_back(static_cast<int16_t>(lead));
        else
            codes.push_back(static_cast<int16_t>(lead << 8 | hexPair(text, i + 6)));
        i += 8;
    }
    n = static_cast<int32_t>(i);
}

// Works on the unsigned value, so that negative codes count as two-byte ones. Examples of the
// forms: 0xD6D0 becomes \'d6\'d0, 0x1234 becomes \'--\'12\'34, 0x80 becomes \'80\'--, and 10
// becomes \'0A. Code 127 is written as it is.
std::string cText::CodeToRtfStr(int16_t code, bool& escaped) const {
    const auto u = static_cast<uint16_t>(code);
    std::string out;
    escaped = true;
    if (u > 0xFF) {
        if (u <= 0x7FFF) out += "\\'" + std::string(kNoByte);
        appendHex(out, u >> 8, kLowerHex);
        appendHex(out, u & 0xFF, kLowerHex);
    } else if (u > 0x7F) {
        appendHex(out, u, kLowerHex);
        out += "\\'";
        out += kNoByte;
    } else if (u < 32) {
        appendHex(out, u, kUpperHex);
    } else if (u == '{' || u == '\\' || u == '}') {
        out += '\\';
        out += static_cast<char>(u);
    } else {
        out += static_cast<char>(u);
        escaped = false;
    }
    return out;
}

std::string cText::Str2RtfStr(std::u16string_view text, bool& escaped) const {
    std::string out;
    escaped = false;
    for (char16_t ch : text) {
        // Each call overwrites its flag, so the results are gathered here and one escaped
        // character is enough to set the caller's.
        bool one = false;
        out += CodeToRtfStr(plat::gbkCode(ch), one);
        escaped = escaped || one;
    }
    return out;
}

aCtlUnit cText::nCtlUnit(std::string_view line, int32_t& p) const {
    aCtlUnit unit;
    nCtlUnit(line, p, unit);
    return unit;
}

void cText::nCtlUnit(std::string_view line, int32_t& p, aCtlUnit& unit) const {
    unit.CtlWord.clear();
    unit.CtlVal = 0;
    unit.CtlObj.clear();
    // Past this test the rest of the line has at least two characters, which makes rest[1] below
    // valid.
    if (p < 1 || static_cast<size_t>(p) >= line.size()) return;
    const std::string_view rest = line.substr(static_cast<size_t>(p) - 1);
    // From here -1 means a unit without a number, while the empty unit above has 0.
    unit.CtlVal = -1;
    int32_t n = 0;
    if (isEscapedChar(rest[1])) {
        RtfStr2Str(rest, n, unit.CtlObj);
    } else {
        // For \fs28 ab\cf1 read from position 1, the word is \fs, the value 28 and the text ab;
        // eight characters are used, so p ends at 8 and the next unit starts at 9.
        enum { Start, Word, Text } state = Start;
        std::string value;
        size_t i = 0, textFrom = 0;  // the text runs from textFrom to i
        while (i < rest.size()) {
            const char c = rest[i];
            if (state == Start) {
                if (c == '\\') {
                    unit.CtlWord.assign(1, '\\');
                    state = Word;
                }
                ++i;
            } else if (c == '\\') {
                if (i + 1 >= rest.size() || !isEscapedChar(rest[i + 1])) break;
                // An escape straight after the word starts the text without a space, so the text
                // must include the escape itself.
                if (state == Word) textFrom = i;
                state = Text;
                // Stepping over both characters keeps an escaped backslash from being taken for
                // the start of the next control word.
                i += 2;
            } else if (state == Text) {
                // Text runs on to the next backslash.
                i = std::min(rest.find('\\', i), rest.size());
            } else {
                if (c >= 'a' && c <= 'z')
                    unit.CtlWord += c;
                else if ((c >= '0' && c <= '9') || c == '-' || c == '.')
                    value += c;
                else if (c == ' ') {
                    state = Text;
                    // The space that ends the word is a separator and not part of the text.
                    textFrom = i + 1;
                }
                ++i;
            }
        }
        n = static_cast<int32_t>(i);
        if (!value.empty()) unit.CtlVal = static_cast<float>(jprtf::leadingNumber(value));
        int32_t used = 0;
        if (state == Text) RtfStr2Str(rest.substr(textFrom, i - textFrom), used, unit.CtlObj);
    }
    // p never moves back, even if nothing was used.
    p += std::max(n, 1) - 1;
}
