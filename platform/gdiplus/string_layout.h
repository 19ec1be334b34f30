// Where the lines of a drawn string go: broken at line feeds and, inside a
// bounded width, at word boundaries; each line padded by a sixth of an em at
// both ends and aligned in the layout rectangle.
#pragma once

#include <QRectF>
#include <QString>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/gdiplus/gdiplus_types.h"

namespace plat::gdiplus {

struct StringLayout {
    std::vector<TextLine> lines;
    QRectF bounds;  // the padded box of all lines
    double ascent = 0;
    double lineHeight = 0;
};

StringLayout layOutString(const QString& drawn, const QFont& font, const QRectF& layout,
                          const StringFormat& format);

}  // namespace plat::gdiplus
