/*
 * Finds how far the texts' ink reaches above the cell's bottom by drawing them all on one scratch
 * surface and scanning its rows. Results are kept per font and text list, so a repeated request
 * draws nothing.
 */
#include "editor/render/digit_ink.h"

#include <algorithm>
#include <climits>

#include "platform/canvas/qt_canvas.h"
#include "platform/gdi/dc.h"

DigitInk DigitInks::ofTexts(const plat::gdi::LogFont& font, const std::vector<std::u16string>& texts) {
    for (const Known& k : known_)
        if (k.font == font && k.texts == texts) return k.ink;
    known_.push_back({font, texts, measure(font, texts)});
    // Returned by value, since a later push_back may move the entries.
    return known_.back().ink;
}

DigitInk DigitInks::measure(const plat::gdi::LogFont& font, const std::vector<std::u16string>& texts) {
    // Only the glyphs: an underline or a strike-out is no digit's ink.
    plat::gdi::LogFont glyphs = font;
    glyphs.lfUnderline = glyphs.lfStrikeOut = 0;
    const plat::gdi::Font measured(glyphs);
    const int32_t cell = std::max(measured.metrics().tmHeight, 1);
    int32_t width = 1;
    for (const std::u16string& text : texts) width = std::max(width, measured.textExtent(text).cx);
    // A cell's height of room on every side, for glyphs that reach out of it.
    const plat::gdi::Rect box{cell, cell, cell + width, 2 * cell};
    plat::Surface surface(QSize(width + 2 * cell, 3 * cell));
    plat::gdi::Dc dc(surface.canvas());
    // The texts are drawn over one another; an opaque background would erase the ink before it.
    dc.setBkMode(plat::gdi::Transparent);
    dc.setTextColor(0);
    dc.selectFont(glyphs);
    for (const std::u16string& text : texts)
        dc.drawText(text, box, plat::gdi::DtNoClip | plat::gdi::DtSingleLine | plat::gdi::DtBottom);
    const QImage& pixels = surface.image();
    int32_t first = INT_MAX, last = INT_MIN;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) != qRgb(255, 255, 255)) {
                first = std::min(first, y);
                last = std::max(last, y);
                break;
            }
    if (first > last) return {};
    // With the box's bottom at 40 and ink in rows 25 to 37, top is 15 and bottom 2; ink below the
    // cell makes bottom negative.
    return {box.bottom - first, box.bottom - 1 - last};
}
