// The measuring surface of a document and the fonts made for it. Fonts are
// kept, so a full layout makes each distinct font once instead of once a word.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/qt_canvas.h"
#include "platform/gdi/font.h"
#include "platform/gdiplus/font.h"
#include "platform/gdiplus/graphics.h"
#include "tools/records/WordRecords.h"

class MeasureFonts {
  public:
    MeasureFonts();
    ~MeasureFonts();
    MeasureFonts(const MeasureFonts&) = delete;
    MeasureFonts& operator=(const MeasureFonts&) = delete;

    // The anti-aliased bounding box of the text at the em size in pixels, in
    // the family that draws the face, as the display draws it; 0 x 0 when the
    // size is refused.
    SIZEF measureGdip(std::u16string_view face, int charset, float emSize, int32_t style,
                      std::u16string_view text);
    // The display extent of the text in the logical font, whole pixels.
    SIZEF measureGdi(const plat::gdi::LogFont& logFont, std::u16string_view text);

  private:
    struct GdipFont {
        std::u16string face;  // as the document names it
        int charset = 0;
        std::unique_ptr<plat::gdiplus::Font> font;
    };
    const plat::gdiplus::Font& gdipFont(std::u16string_view face, int charset, float emSize, int32_t style);
    const plat::gdi::Font& gdiFont(const plat::gdi::LogFont& logFont);

    uint32_t gdipToken_ = 0;
    plat::Surface surface_;
    plat::gdiplus::Graphics graphics_;
    std::vector<GdipFont> gdipFonts_;
    std::vector<std::unique_ptr<plat::gdi::Font>> gdiFonts_;
};
