// The fixed parts of a .JpRtf file shared by its reader, writer and template:
// line prefixes, header lines and the conversions of its units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jprtf {

inline constexpr std::string_view kFontLine = "\\jprtfver";
inline constexpr std::string_view kColorLine = "\\jpcolor";
inline constexpr std::string_view kPaperLine = "\\jppaper";
inline constexpr std::string_view kBraceHeader = "\\hwinfo,hwwordtype,hwpage,hwx,hwy,hwwidth,hwheight,hwcf";
inline constexpr std::string_view kBraceHeaderPrefix = "\\hwinfo";
inline constexpr std::string_view kBraceLine = "\\hwdata";
inline constexpr std::string_view kBodyLine = "\\part";
inline constexpr std::string_view kDrumHeaderPrefix = "\\druminfo";
inline constexpr std::string_view kDrumLine = "\\drumdata";
inline constexpr std::string_view kPlayLine = "\\playinfo";
inline constexpr std::string_view kPlayMain = "\\playinfo,MAIN";
inline constexpr std::string_view kPlayTrack = "\\playinfo,TRACK";
inline constexpr std::string_view kPlayOrder = "\\playinfo,PLAYORDER";
inline constexpr std::string_view kLineEnd = "\r\n";

// The lines of a file, as views of its bytes; a line ends with CR LF, CR or LF.
std::vector<std::string_view> splitLines(std::string_view bytes);

// A line of nothing but white space and control bytes, as text editors and
// older systems leave at a file's end (spaces, a tab, an end-of-file byte).
bool isBlankLine(std::string_view line);

// Whether the line begins with a control word, as every line the writer
// gives does; text from inside a line (a word, a value, a character) does not.
bool beginsWithControlWord(std::string_view line);

// At least as many as the words the lines' text makes (paragraph marks and
// characters outside mark texts), for reserving the word array before reading.
size_t wordCountBound(std::string_view line);

// The drum header names the columns; its volume and sound labels alternate.
std::string drumHeader();

// Fields of a drum line: the tag, the index, 63 values, HaveDrum.
inline constexpr size_t kDrumFieldsRequired = 65;

// Text of a single: at most 7 significant digits, no exponent, "." as point.
std::string formatSingle(float value);

// Point sizes in thousandths ("\fs") and logical-font heights at a DPI;
// heightOfFs throws plat::OverflowError when the height does not fit.
int32_t heightOfFs(double fs, int32_t dpi);
int64_t fsOfHeight(int32_t lfHeight, int32_t dpi);

}  // namespace jprtf
