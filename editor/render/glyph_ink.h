// Where a font's digits, dots and mark pieces put their ink, measured by
// drawing them as the page does.
#pragma once

#include <QImage>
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

// The first and last rows of the picture that hold a pixel other than
// white; first > last when it is white throughout.
struct InkedRows {
    int first = 0;
    int last = -1;
};
InkedRows InkedRowsOf(const QImage& pixels);

// The heights over the line the text is placed on of the upper edge of the
// highest row it inks and of the lower edge of the lowest: whole pixels,
// negative below the line.
struct GlyphInk {
    int32_t top = 0;
    int32_t bottom = 0;
};

// The ink of texts in a font, measured once for each font and text and
// remembered: of the text drawn on the bottom of a box, the line its
// bottom; or of the text drawn at a point, the line through the point.
class GlyphInks {
  public:
    // The digits drawn by `digitText` (the text that draws digit k in the
    // font), on the bottom of a box.
    template <class DigitText>
    GlyphInk of(const plat::gdi::LogFont& font, DigitText digitText) {
        std::vector<std::u16string> digits;
        for (char16_t k = u'0'; k <= u'7'; ++k) digits.push_back(digitText(k));
        return ofTexts(font, digits, false);
    }
    GlyphInk ofText(const plat::gdi::LogFont& font, const std::u16string& text) {
        return ofTexts(font, {text}, false);
    }
    GlyphInk atPoint(const plat::gdi::LogFont& font, const std::u16string& text) {
        return ofTexts(font, {text}, true);
    }

  private:
    GlyphInk ofTexts(const plat::gdi::LogFont& font, const std::vector<std::u16string>& texts, bool atPoint);
    static GlyphInk measure(const plat::gdi::LogFont& font, const std::vector<std::u16string>& texts,
                            bool atPoint);
    struct Known {
        plat::gdi::LogFont font;
        std::vector<std::u16string> texts;
        bool atPoint;
        GlyphInk ink;
    };
    std::vector<Known> known_;
};
