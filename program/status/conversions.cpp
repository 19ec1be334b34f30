/*
 * Converts font sizes, colours and typed numbers between their stored values and the text of
 * boxes, keeping no state between calls. One table of Chinese size names serves both directions,
 * and text that is no name is read as a number. TypedFontSize and BoxTenths rely on BoxNumber,
 * which tells text without a number from a typed 0; FontNameToSize gives 0 for both.
 */
#include "program/status/conversions.h"

#include <QString>
#include <array>
#include <charconv>
#include <cmath>

#include "button/control/Button.h"
#include "platform/numeric/numeric.h"
#include "tools/files/windows_zoom.h"

namespace {

struct SizeName {
    const char16_t* name;
    float points;
};

// Each points value occurs once, so a size has at most one name. The halves are exact in a float
// and can be compared with ==.
constexpr std::array<SizeName, 14> kSizeNames{{{u"初号", 42},
                                               {u"小初", 36},
                                               {u"一号", 26},
                                               {u"小一", 24},
                                               {u"二号", 22},
                                               {u"小二", 18},
                                               {u"三号", 16},
                                               {u"小三", 15},
                                               {u"四号", 14},
                                               {u"小四", 12},
                                               {u"五号", 10.5f},
                                               {u"小五", 9},
                                               {u"六号", 7.5f},
                                               {u"小六", 6.5f}}};

std::optional<float> namedSize(const std::u16string& text) {
    for (const SizeName& entry : kSizeNames)
        if (text == entry.name) return entry.points;
    return std::nullopt;
}

}  // namespace

std::u16string FontSizeToName(float size) {
    // The fractional rows match exactly; every other size by its whole points.
    const float whole = std::nearbyint(size);
    // The exact size must go first: 10.5 finds 五号, while its rounded 10 has no name. 8.7 finds 小五
    // on the second pass, as 9.
    for (const float wanted : {size, whole})
        for (const SizeName& entry : kSizeNames)
            if (entry.points == wanted) return entry.name;
    return {};
}

float FontNameToSize(const std::u16string& text) {
    if (const std::optional<float> named = namedSize(text)) return *named;
    return static_cast<float>(plat::vbVal(text));
}

bool IsFontSize(double points) { return points >= 1 && points <= 512; }

std::optional<float> TypedFontSize(const std::u16string& text) {
    if (const std::optional<float> named = namedSize(text)) return *named;
    const std::optional<double> number = BoxNumber(text);
    // This also turns away the infinity BoxNumber gives for an overlong number, before the
    // narrowing to float.
    if (!number || !IsFontSize(*number)) return std::nullopt;
    return static_cast<float>(*number);
}

int32_t RgbToArgb(uint8_t alpha, int32_t colour) { return Button::RGBtoARGB(alpha, colour); }

uint32_t SwapRedBlue(uint32_t colour) {
    // RgbToArgb drops the colour's top byte, so it is passed as the alpha: 0x80112233 becomes
    // 0x80332211.
    return static_cast<uint32_t>(RgbToArgb(static_cast<uint8_t>(colour >> 24), static_cast<int32_t>(colour)));
}

int16_t NumKeyFilter(int16_t KeyAscii, const std::u16string& text) {
    if (KeyAscii == 8 || (KeyAscii >= u'0' && KeyAscii <= u'9')) return KeyAscii;
    if (KeyAscii == u'.' && text.find(u'.') == std::u16string::npos) return KeyAscii;
    return 0;
}

int32_t GetDpi(plat::Hwnd hWnd) { return VbGetWindowsZoom().GetCurrentDpi(hWnd); }

std::u16string ShortestText(float value) {
    char buffer[32];
    // No terminating zero is written, so the text's length comes from the end pointer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, end - buffer).toStdU16String();
}

std::optional<double> BoxNumber(std::u16string_view text) {
    std::size_t i = text.find_first_not_of(u" \t");
    if (i == std::u16string_view::npos) return std::nullopt;
    // Holds just the accepted characters, so no exponent reaches from_chars: "1e5" reads as 1, and
    // "1.2.3" as 1.2.
    std::string number;
    if (text[i] == u'+' || text[i] == u'-') number += char(text[i++]);
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        number += char(c);
    }
    // A lone sign or point is no number. Past this check the copy is not empty, so number[0] may
    // be read.
    if (!digits) return std::nullopt;
    const std::size_t digitsFrom = (number[0] == '+' || number[0] == '-') ? 1 : 0;
    double value = 0;
    // from_chars accepts a leading minus but no plus, so a plus is stepped over. On a range error
    // it leaves value unset.
    if (std::from_chars(number.data() + (number[0] == '+'), number.data() + number.size(), value).ec ==
        std::errc::result_out_of_range) {
        // Too many digits for a double: a whole part reads as the infinity of
        // its sign, a fraction as 0.
        const std::string whole = number.substr(digitsFrom, number.find('.') - digitsFrom);
        const bool huge = whole.find_first_not_of('0') != std::string::npos;
        value = huge ? (number[0] == '-' ? -HUGE_VAL : HUGE_VAL) : 0;
    }
    return value;
}

std::optional<double> BoxTenths(std::u16string_view text) {
    // 0.25 gives 2.5, then 2. An infinity passes through, so callers must check the range before
    // converting to an integer.
    if (const auto number = BoxNumber(text)) return std::nearbyint(*number * 10);
    return std::nullopt;
}

std::u16string TenthsText(int32_t tenths) {
    return QString::number(tenths / 10.0, 'f', 1).toStdU16String();
}
