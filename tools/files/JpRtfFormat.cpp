/*
 * Does the low-level work on .JpRtf text: cutting bytes into lines, telling kinds of line apart,
 * bounding the word count, and converting numbers to text or font units. No function keeps state;
 * the views from splitLines need the bytes to stay alive. wordCountBound scans a line without
 * reading its values, as its result only sizes a reservation.
 */
#include "tools/files/JpRtfFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/numeric/numeric.h"

namespace jprtf {

std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise end a second, empty line.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Keeps a last line without a line end; "a\r\n" still gives one line, not two.
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

bool isBlankLine(std::string_view line) {
    return std::ranges::all_of(line, [](char c) {
        // Unsigned, because GBK bytes from 0x80 up are negative where char is signed and would
        // pass as blank.
        const auto b = static_cast<unsigned char>(c);
        return b <= ' ' || b == 0x7F;
    });
}

bool beginsWithControlWord(std::string_view line) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return line.size() >= 2 && line[0] == '\\' && letter(line[1]);
}

namespace {

bool isWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

}  // namespace

size_t wordCountBound(std::string_view line) {
    size_t words = 0;
    bool inMark = false;  // in a mark's text, from its "ex" control word to "eex"
    size_t i = 0;
    while (i < line.size()) {
        const auto c = static_cast<unsigned char>(line[i]);
        size_t width = 1;
        bool isCode = true;
        if (c == '\\' && i + 1 < line.size() && line[i + 1] >= 'a' && line[i + 1] <= 'z') {
            size_t end = i + 1;
            while (end < line.size() && line[end] >= 'a' && line[end] <= 'z') ++end;
            const std::string_view name = line.substr(i + 1, end - i - 1);
            while (end < line.size() && isWordChar(line[end])) ++end;
            // One space belongs to the control word as its end; a second one counts as text.
            if (end < line.size() && line[end] == ' ') ++end;
            width = end - i;
            isCode = name == "par";
            if (name == "ex") inMark = true;
            if (name == "eex") inMark = false;
        } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == '\'') {
            // An escaped double byte takes two escapes and the two characters between.
            const bool doubleByte = i + 3 < line.size() && line[i + 2] >= '8';
            // The first hex digit decides: from '8' up, letters included, it starts a double byte,
            // so \'41 is 4 wide and \'b0\'a1 is 8.
            width = doubleByte ? 8 : 4;
        } else if (c == '\\' || (c >= 0x81 && c <= 0xFE)) {
            width = 2;
        }
        if (isCode && !inMark) ++words;
        i += width;
    }
    return words;
}

std::string drumHeader() {
    std::string h = "\\druminfo,Index,DrumVer,DrumName,DrumChannel,";
    for (int i = 0; i < 8; ++i)
        h += "DrumVolume" + std::to_string(i) + ",DrumSounds" + std::to_string(i) + ",";
    h += "DrumTrack,DrumTimeSignature,DrumSpeed,";
    for (int j = 0; j < 32; ++j) h += "DrumRhythms" + std::to_string(j) + ",";
    for (int k = 0; k < 8; ++k) h += "DrumSoundImage" + std::to_string(k) + ",";
    // This makes 66 columns (5 + 16 + 3 + 32 + 8 + 2), one above kDrumFieldsRequired, since the
    // reader takes a missing HaveDrum as 0.
    return h + "BarsOfSong,HaveDrum";
}

std::string formatSingle(float value) {
    const double v = value;
    if (!std::isfinite(v) || v == 0) return "0";
    // Seven significant digits, correctly rounded, then laid out without exponent.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 6).ptr;
    const std::string_view sci(buf, static_cast<size_t>(end - buf));
    const size_t e = sci.find('e');
    std::string digits = std::string(1, sci[0]) + std::string(sci.substr(2, e - 2));
    int exponent = 0;
    // from_chars refuses a plus sign, so it is stepped over; a minus is kept.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);

    std::string out;
    // The exponent places the point among the seven digits: 0.05 has -2 and gives "0.0" before the
    // digits, 123.45 has 2 and splits after "123", 1e7 has 7 and gets one more zero.
    if (exponent < 0) {
        out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
        out = digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
              digits.substr(static_cast<size_t>(exponent) + 1);
    }
    // Zeros are trimmed only behind a point; otherwise 1200 would become 12.
    if (out.find('.') != std::string::npos) {
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.') out.pop_back();
    }
    return v < 0 ? "-" + out : out;
}

int32_t heightOfFs(double fs, int32_t dpi) {
    // 16200 at 96 DPI is 21600 thousandths of a pixel, 21.6 pixels, so the height is -22.
    return plat::toInt32(-plat::roundEven(plat::roundEven(fs * dpi / 72) / 1000));
}

int64_t fsOfHeight(int32_t lfHeight, int32_t dpi) {
    // Not an exact inverse of heightOfFs, which rounds to whole pixels: -22 at 96 DPI gives 16500,
    // not 16200. The floor comes before the sign change, so a fraction raises the size of a
    // negative height.
    return -static_cast<int64_t>(std::floor(static_cast<double>(lfHeight) * 72000.0 / dpi));
}

}  // namespace jprtf
