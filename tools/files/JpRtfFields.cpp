/*
 * Breaks .JpRtf lines into fields and turns those into numbers or bytes. Numbers are read in two
 * ways: leadingNumber accepts trailing text, while playNumber wants the whole text to be one
 * number and strictNumber turns its refusal into an error. split returns views, so the text must
 * outlive them; splitCsv returns strings of its own, since unquoting changes the text.
 */
#include "tools/files/JpRtfFields.h"

#include <charconv>
#include <cmath>

#include "platform/text/text.h"

namespace jprtf {

double leadingNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // Up to 18 digits fit a 64-bit integer, whose conversion rounds as strtod does.
    if (digits.empty() || digits.size() > 18) return plat::vbVal(text);
    int64_t whole = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return plat::vbVal(text);
        // Cannot overflow: eighteen nines are still below the 64-bit limit of about 9.2e18.
        whole = whole * 10 + (c - '0');
    }
    const auto v = static_cast<double>(whole);
    return negative ? -v : v;
}

std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(sep, start)) != std::string_view::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    // The rest is a part even when empty, so "a||" gives three parts and an empty text gives one;
    // parts[0] exists for every input.
    parts.push_back(text.substr(start));
    return parts;
}

std::string bytesOf(const GbkCodes& codes) {
    std::string bytes;
    for (int16_t c : codes) bytes += plat::gbkCodeBytes(c);
    return bytes;
}

std::optional<double> playNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Tested before ec: from_chars moves end past a number that is out of range, so "1e999" goes
    // on to the next test while "12x" stops here.
    if (text.empty() || end != text.data() + text.size()) return std::nullopt;
    // A number beyond a double's range fits no field.
    if (ec == std::errc::result_out_of_range) return text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    // from_chars also accepts "inf" and "nan", which are refused here.
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

double strictNumber(std::string_view text) {
    const std::optional<double> v = playNumber(text);
    if (!v) fail("播放设置中的" + quoted(text) + "不是数字。");
    return *v;
}

std::string quoted(std::string_view value) {
    constexpr size_t kShown = 24;  // characters
    size_t end = 0;
    // Steps by whole characters, so the cut never separates a lead byte from its trail byte.
    for (size_t shown = 0; end < value.size() && shown < kShown; ++shown)
        end += plat::isGbkLeadByte(static_cast<unsigned char>(value[end])) && end + 1 < value.size() ? 2 : 1;
    const std::string text = plat::utf8(plat::fromGbk(value.substr(0, end)));
    return "“" + text + (end < value.size() ? "…" : "") + "”";
}

std::vector<std::string> splitCsv(std::string_view line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (true) {
        std::string field;
        bool open = false;
        if (i < line.size() && line[i] == '"') {
            open = true;
            for (++i; i < line.size(); ++i) {
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    open = false;
                    ++i;
                    break;
                }
            }
        }
        while (i < line.size() && line[i] != ',') field += line[i++];
        if (!open) fields.push_back(std::move(field));
        if (i >= line.size()) return fields;
        // After a final comma the loop runs once more and adds an empty field: "a," gives two.
        ++i;
    }
}

uint8_t drumByte(std::string_view field) {
    const double v = plat::roundEven(plat::vbVal(field));
    // Limits come before the cast, which is undefined for a double outside the byte's range: 300
    // gives 255, -4 gives 0.
    if (!std::isfinite(v) || v < 0) return 0;
    return v > 255 ? 255 : static_cast<uint8_t>(v);
}

}  // namespace jprtf
