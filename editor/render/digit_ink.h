// Where a font's digits, dots and mark pieces put their ink in the text cell
// that drawing sets on the bottom of a box, measured by drawing them as the
// page does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

// The steps by which a digit of a text face stands clear of its lines and
// low dots, and of its high dots, beyond what the notation face's digits keep
// at the same offsets. The new document gives its text face lines two steps
// higher than the notation face's (14/2 against 14/4): such a digit stands as
// far over them as a notation digit stands over its own.
constexpr float TextDigitLowRoomSteps = 2;
constexpr float TextDigitHighRoomSteps = 1;

// The heights over the cell's bottom of the upper edge of the highest row
// any of the digits inks and of the lower edge of the lowest: whole pixels.
struct DigitInk {
    int32_t top = 0;
    int32_t bottom = 0;
};

// The ink of the digits drawn by `digitText` (the text that draws digit k in
// the font) in the font, or of one text, measured once for each font and
// text and remembered.
class DigitInks {
  public:
    template <class DigitText>
    DigitInk of(const plat::gdi::LogFont& font, DigitText digitText) {
        std::vector<std::u16string> digits;
        for (char16_t k = u'0'; k <= u'7'; ++k) digits.push_back(digitText(k));
        return ofTexts(font, digits);
    }
    DigitInk ofText(const plat::gdi::LogFont& font, const std::u16string& text) {
        return ofTexts(font, {text});
    }

  private:
    DigitInk ofTexts(const plat::gdi::LogFont& font, const std::vector<std::u16string>& texts);
    static DigitInk measure(const plat::gdi::LogFont& font, const std::vector<std::u16string>& texts);
    struct Known {
        plat::gdi::LogFont font;
        std::vector<std::u16string> texts;
        DigitInk ink;
    };
    std::vector<Known> known_;
};
