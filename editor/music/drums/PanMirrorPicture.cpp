/*
 * Paints the button's picture in code, on a transparent 64 by 24 pixmap: a rounded plate, a letter
 * at each side and two opposed arrows between them. Mirroring swaps the letters and the ends that
 * carry the arrowheads; the plate and the shafts stay the same.
 */
#include "editor/music/drums/PanMirrorPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int Width = 64;
constexpr int Height = 24;
}  // namespace

QPixmap panMirrorPicture(bool mirrored) {
    QPixmap picture(Width, Height);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor left(0x2F, 0x6F, 0xD0), right(0xD0, 0x5A, 0x2F);
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(QColor(0xF4, 0xF4, 0xF0));
    p.drawRoundedRect(QRectF(0.5, 0.5, Width - 1, Height - 1), 5, 5);

    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    const QRectF leftBox(3, 0, 16, Height), rightBox(Width - 19, 0, 16, Height);
    // The colour goes with the letter, not the side: L is blue and R orange in both pictures.
    p.setPen(mirrored ? right : left);
    p.drawText(leftBox, Qt::AlignCenter, mirrored ? "R" : "L");
    p.setPen(mirrored ? left : right);
    p.drawText(rightBox, Qt::AlignCenter, mirrored ? "L" : "R");

    // A two-headed arrow between them; its upper half points the way the letters went.
    const qreal x0 = 21, x1 = Width - 21, y = Height / 2.0;
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(x0, y - 3), QPointF(x1, y - 3));
    p.drawLine(QPointF(x0, y + 3), QPointF(x1, y + 3));
    QPainterPath heads;
    const qreal head = 4;
    const qreal tipUpper = mirrored ? x0 : x1, tipLower = mirrored ? x1 : x0;
    // Points from the upper tip back along its shaft. Unmirrored, the tip is at x 43 and its
    // single barb starts at 39, above the line; the lower arrow has its tip at 21 and its barb
    // from 25, below the line.
    const qreal dirUpper = mirrored ? 1 : -1;
    heads.moveTo(tipUpper + dirUpper * head, y - 3 - head);
    heads.lineTo(tipUpper, y - 3);
    heads.moveTo(tipLower - dirUpper * head, y + 3 + head);
    heads.lineTo(tipLower, y + 3);
    p.drawPath(heads);
    return picture;
}
