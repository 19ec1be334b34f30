// A page's notes and marks drawn apart, as the screen and the page pictures
// draw them at a zoom, or on a 300-DPI sheet as the print job draws them.
#pragma once

#include <QImage>
#include <algorithm>
#include <cstdint>

#include "editor/control/VOVudi.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/page_surfaces.h"
#include "editor/support/drawn_pages.h"
#include "platform/numeric/numeric.h"

namespace drawn_page {

// A 300-DPI printer's scale.
constexpr float PrintScale = 3.12f;

struct Drawn {
    QImage marks, notes;
    double scale;
};

inline Drawn atZoom(VOVudi& control, int32_t page, float zoom) {
    control.pScale(zoom);
    DrawEditWin& view = control.view();
    view.DrawPages(page, page);
    return {view.PageLayerDC().layer(0, Layer::Mark).image(),
            view.PageLayerDC().layer(0, Layer::Main).image(), zoom};
}

inline Drawn printed(VOVudi& control, int32_t page) {
    control.pScale(1);
    const DocumentState& d = control.document();
    const QSize size(plat::toInt32(d.PageWidthPx * PrintScale), plat::toInt32(d.PageHeightPx * PrintScale));
    MemDC notes(size), marks(size);
    notes.image().fill(Qt::white);
    marks.image().fill(Qt::white);
    drawn_pages::drawSheet(control, page, PrintScale, notes, marks);
    return {marks.image(), notes.image(), PrintScale};
}

// The first and last rows of the region that hold a pixel other than white:
// a white row is white from end to end, the faintest edge of a stroke counting.
struct Rows {
    int first = -1;
    int last = -1;
};
inline Rows inkRows(const QImage& image, int x0, int x1, int y0, int y1) {
    Rows e;
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height() - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, image.width() - 1); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                if (e.first < 0) e.first = y;
                e.last = y;
                break;
            }
    return e;
}

// The white rows of the drawing, in its own pixels, between the lowest mark
// ink over the words from..to and the highest ink of those words: inside the
// words' columns, up to a font height over their boxes, where the marks of
// the line above do not reach. -1000 when either draws nothing there.
inline int whiteRowsOver(const Drawn& at, const DocumentState& d, int32_t from, int32_t to) {
    const double s = at.scale;
    const aWordInfo& a = d.WordInfo.at(static_cast<size_t>(from));
    const aWordInfo& b = d.WordInfo.at(static_cast<size_t>(to));
    // From where a tie's glyph starts: the page's corner mark stands beside the first word.
    const int x0 = plat::toInt32((a.Left + a.WdSize.cx / 4) * s),
              x1 = plat::toInt32((b.Left + b.WdSize.cx) * s) - 1;
    const int top = std::max(0, plat::toInt32((a.Top + a.nLogFont.lfHeight) * s));
    const int bottom = plat::toInt32(a.Bottom * s);
    const Rows mark = inkRows(at.marks, x0, x1, top, bottom);
    // The notes' ink may reach over their boxes: it is looked for as high as the marks.
    const Rows note = inkRows(at.notes, x0, x1, top, bottom);
    if (mark.first < 0 || note.first < 0) return -1000;
    return note.first - mark.last - 1;
}

}  // namespace drawn_page
