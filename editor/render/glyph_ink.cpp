/*
 * Finds where text puts its ink by drawing it in black off screen, scanning for rows that are not
 * white and turning those rows into heights over the placement line. Results are kept per font,
 * text list and placement mode, so each combination is drawn once.
 */
#include "editor/render/glyph_ink.h"

#include <algorithm>

#include "platform/canvas/qt_canvas.h"
#include "platform/gdi/dc.h"

InkedRows InkedRowsOf(const QImage& pixels) {
    InkedRows rows{pixels.height(), -1};
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) != qRgb(255, 255, 255)) {
                rows.first = std::min(rows.first, y);
                // Rows are scanned downwards, so the latest inked row is the lowest; one pixel is
                // enough to count a row.
                rows.last = y;
                break;
            }
    return rows;
}

GlyphInk GlyphInks::ofTexts(const plat::gdi::LogFont& font, const std::vector<std::u16string>& texts,
                            bool atPoint) {
    for (const Known& k : known_)
        if (k.font == font && k.atPoint == atPoint && k.texts == texts) return k.ink;
    known_.push_back({font, texts, atPoint, measure(font, texts, atPoint)});
    // Returned by value, so later growth of the list cannot invalidate a caller's result.
    return known_.back().ink;
}

GlyphInk GlyphInks::measure(const plat::gdi::LogFont& font, const std::vector<std::u16string>& texts,
                            bool atPoint) {
    // Only the glyphs: an underline or a strike-out is no digit's ink.
    plat::gdi::LogFont glyphs = font;
    glyphs.lfUnderline = glyphs.lfStrikeOut = 0;
    const plat::gdi::Font measured(glyphs);
    const int32_t cell = std::max(measured.metrics().tmHeight, 1);
    int32_t width = 1;
    for (const std::u16string& text : texts) width = std::max(width, measured.textExtent(text).cx);
    // A cell's height of room on every side, for glyphs that reach out of it
    // (a turned font's reach the whole way round).
    const int32_t room = atPoint ? width + cell : cell;
    const plat::gdi::Rect box{room, room, room + width, room + cell};
    plat::Surface surface(QSize(width + 2 * room, cell + 2 * room));
    plat::gdi::Dc dc(surface.canvas());
    dc.setBkMode(plat::gdi::Transparent);
    dc.setTextColor(0);
    dc.selectFont(glyphs);
    // The texts are drawn over one another in the same place, so the result spans the highest and
    // lowest ink of them all.
    for (const std::u16string& text : texts) {
        if (atPoint)
            dc.textOut(box.left, box.top, text);
        else
            dc.drawText(text, box, plat::gdi::DtNoClip | plat::gdi::DtSingleLine | plat::gdi::DtBottom);
    }
    const InkedRows rows = InkedRowsOf(surface.image());
    if (rows.first > rows.last) return {};
    const int32_t line = atPoint ? box.top : box.bottom;
    // With the line at 100 and ink in rows 80 to 97, top is 20 and bottom is 2; ink down to row
    // 103 gives a bottom of -4.
    return {line - rows.first, line - 1 - rows.last};
}
