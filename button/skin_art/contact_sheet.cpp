/*
 * Lays out the whole catalogue on one image in two passes: the first places every picture and
 * finds the sheet's height, the second draws. Each set begins a new row with its name at the left,
 * and the ids stand under the pictures.
 */
#include "skin_art/contact_sheet.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kZoom = 4;
constexpr int kGap = 8;
constexpr int kLabelWidth = 130;
constexpr int kSheetWidth = 1400;

// A light checkerboard, so that transparent parts show as such.
void checker(QPainter& p, const QRect& area) {
    p.fillRect(area, QColor(0xFF, 0xFF, 0xFF));
    // Odd rows start 8 pixels further right, which makes the pattern alternate; squares are
    // clipped where the area is no multiple of 8.
    for (int y = area.top(); y < area.bottom(); y += 8)
        for (int x = area.left() + ((y - area.top()) / 8 % 2) * 8; x < area.right(); x += 16)
            p.fillRect(QRect(x, y, 8, 8).intersected(area), QColor(0xE8, 0xE8, 0xE8));
}

}  // namespace

QImage contactSheet(const Catalogue& catalogue) {
    // Lay out first to know the height: each set starts a row and wraps.
    struct Placed {
        // Points into the catalogue's own list, which must stay unchanged until the drawing is
        // done.
        const Picture* picture;
        QPoint at;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<QString, int>> labels;
    int y = kGap;
    for (const QString& set : catalogue.sets()) {
        labels.push_back({set, y});
        int x = kLabelWidth, rowHeight = 0;
        for (const Picture& picture : catalogue.pictures()) {
            if (picture.set != set) continue;
            const QSize size = picture.image.size() * kZoom;
            // Wraps before a picture would cross the right edge. An 84-pixel icon is 336 wide
            // here, so three fit from x 130, and the fourth, ending at 1498, starts a new row.
            if (x + size.width() > kSheetWidth) {
                x = kLabelWidth;
                // The extra 14 pixels hold the id caption.
                y += rowHeight + kGap + 14;
                rowHeight = 0;
            }
            placed.push_back({&picture, QPoint(x, y)});
            x += size.width() + kGap;
            rowHeight = std::max(rowHeight, size.height());
        }
        y += rowHeight + kGap + 14 + kGap;
    }
    QImage sheet(kSheetWidth, y, QImage::Format_RGB32);
    sheet.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&sheet);
    QFont label = p.font();
    label.setPixelSize(12);
    p.setFont(label);
    for (const auto& [set, top] : labels) p.drawText(QPoint(kGap, top + 14), set);
    for (const Placed& item : placed) {
        const QRect area(item.at, item.picture->image.size() * kZoom);
        checker(p, area);
        // Without smooth scaling each picture pixel becomes a plain 4 x 4 square.
        p.drawImage(area, item.picture->image);
        p.drawText(QRect(area.left(), area.bottom() + 2, area.width(), 12), Qt::AlignCenter,
                   QString::number(item.picture->id));
    }
    return sheet;
}
