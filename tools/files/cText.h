// Text escaping and the control-word lexer of the .JpRtf format. Document text
// is escaped to the characters 32..127; a line is cut into units of one control
// word, its value and the decoded text that follows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/records/LayoutRecords.h"

class cText {
  public:
    // The unit that begins at the 1-based position p of the line; p is left on
    // the unit's last character. At or after the line's last character: an
    // empty unit, p unchanged. Throws DocFileError on a broken escape.
    aCtlUnit nCtlUnit(std::string_view line, int32_t& p) const;
    // The same into unit, whose storage serves unit after unit.
    void nCtlUnit(std::string_view line, int32_t& p, aCtlUnit& unit) const;

    // Decodes escaped text up to the first control word; n = characters used.
    // Throws DocFileError on bad hexadecimal digits or a cut-off escape.
    GbkCodes RtfStr2Str(std::string_view text, int32_t& n) const;
    // The same appended to codes.
    void RtfStr2Str(std::string_view text, int32_t& n, GbkCodes& codes) const;

    // Escapes text through its GBK form; escaped tells whether any character
    // needed an escape.
    std::string Str2RtfStr(std::u16string_view text, bool& escaped) const;

    // Escapes one document character code by its bytes, without passing through
    // Unicode, so notation glyph codes that GBK does not know survive.
    std::string CodeToRtfStr(int16_t code, bool& escaped) const;
};
