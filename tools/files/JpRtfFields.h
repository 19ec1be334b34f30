// Values and fields of .JpRtf lines: numbers rounded into their fields, lines
// split at separators, and the quoted fields of drum lines.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numeric/numeric.h"
#include "tools/files/DocFileError.h"
#include "tools/records/LayoutRecords.h"

namespace jprtf {

[[noreturn]] inline void fail(const std::string& reason) { throw DocFileError(reason); }

// A value rounded (halves to even) into the range of its field; what names the
// field in the error raised when it does not fit.
template <class T>
T fieldValue(double v, const char* what, double lo = std::numeric_limits<T>::min(),
             double hi = std::numeric_limits<T>::max()) {
    const double r = plat::roundEven(v);
    if (!(r >= lo && r <= hi)) fail(std::string(what) + "的值超出范围。");
    return static_cast<T>(r);
}

// The leading number of a text, as plat::vbVal reads it; whole numbers, which
// nearly every value of a file is, without the detour through strtod.
double leadingNumber(std::string_view text);

// A Boolean of a play line: any value but 0 is true.
inline int16_t vbBool(double v) { return v != 0 ? VbTrue : VbFalse; }

std::vector<std::string_view> split(std::string_view text, char sep);

// The GBK bytes of decoded text.
std::string bytesOf(const GbkCodes& codes);

// A value of a play line: nothing when it is not a number, an infinity when
// it is one beyond a double's range, which fits no field.
std::optional<double> playNumber(std::string_view text);

// A whole value of a play line; anything but a number raises DocFileError.
double strictNumber(std::string_view text);

// A value of a line as a message quotes it, in quotation marks: its first
// few dozen characters, so that a value of any length gives a short message.
std::string quoted(std::string_view value);

// Fields of a drum line in the manner of RFC 4180; a quoted field still open
// at the end of the line is dropped.
std::vector<std::string> splitCsv(std::string_view line);

// A drum value: its leading number, 0 when none, limited to 0..255.
uint8_t drumByte(std::string_view field);

}  // namespace jprtf
