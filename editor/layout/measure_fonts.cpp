/*
 * Measures text on a 1 x 1 surface, through GDI+ or GDI, with fonts made on first use and kept in
 * two lists as long as the object lives. Each measure first asks its font lookup, which searches
 * its list from the front and adds a font when none matches.
 */
#include "editor/layout/measure_fonts.h"

#include "platform/fonts/fonts.h"
#include "platform/gdiplus/startup.h"

MeasureFonts::MeasureFonts() : surface_(QSize(1, 1)), graphics_(surface_.canvas()) {
    // Measure with the settings of the page surfaces, so sizes match drawing.
    plat::gdiplus::startup(&gdipToken_);
    graphics_.setPageUnit(plat::gdiplus::UnitPixel);
    graphics_.setSmoothingMode(plat::gdiplus::SmoothingModeAntiAlias);
    graphics_.setTextRenderingHint(plat::gdiplus::TextRenderingHintAntiAlias);
}

MeasureFonts::~MeasureFonts() { plat::gdiplus::shutdown(gdipToken_); }

SIZEF MeasureFonts::measureGdip(std::u16string_view face, int charset, float emSize, int32_t style,
                                std::u16string_view text) {
    const plat::gdiplus::Font& font = gdipFont(face, charset, emSize, style);
    plat::gdiplus::RectF bounds;
    // A font that failed to be made stays in the list, so its status is checked on each call.
    if (font.status() != plat::gdiplus::Ok ||
        graphics_.measureString(text, font, {0, 1000, 0, 1000}, {}, &bounds) != plat::gdiplus::Ok)
        return {};
    return {bounds.Width, bounds.Height};
}

SIZEF MeasureFonts::measureGdi(const plat::gdi::LogFont& logFont, std::u16string_view text) {
    const plat::gdi::Size extent = gdiFont(logFont).textExtent(text);
    return {static_cast<float>(extent.cx), static_cast<float>(extent.cy)};
}

const plat::gdiplus::Font& MeasureFonts::gdipFont(std::u16string_view face, int charset, float emSize,
                                                  int32_t style) {
    // The match is on the face as asked for, not on the family found below, so a repeated face is
    // answered without looking up its family again.
    for (const auto& f : gdipFonts_)
        if (f.face == face && f.charset == charset && f.font->emSize() == emSize && f.font->style() == style)
            return *f.font;
    // The family the display draws the face in, so that what is measured is
    // what is drawn, whether the face is installed or not.
    const std::u16string family = plat::installedFamily(face, charset).toStdU16String();
    gdipFonts_.push_back(
        {std::u16string(face), charset,
         std::make_unique<plat::gdiplus::Font>(family, emSize, style, plat::gdiplus::UnitPixel)});
    // The reference survives later growth of the vector, because the font lives on the heap and
    // only its owning pointer moves.
    return *gdipFonts_.back().font;
}

const plat::gdi::Font& MeasureFonts::gdiFont(const plat::gdi::LogFont& logFont) {
    for (const auto& f : gdiFonts_)
        if (f->logFont() == logFont) return *f;
    gdiFonts_.push_back(std::make_unique<plat::gdi::Font>(logFont));
    return *gdiFonts_.back();
}
