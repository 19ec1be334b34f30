// The icons of the side panels and the alignment buttons: paragraph lines,
// mark-value steps, help-text tools, font styles and the two colour letters.
#include <QPen>
#include <array>
#include <initializer_list>

#include "skin_art/art.h"
#include "skin_art/catalogue.h"

namespace {

const QColor kGrey(0x80, 0x80, 0x80);
const QColor kLightGrey(0xE4, 0xE4, 0xE4);

QPainterPath box(double x, double y, double w, double h) {
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

// Callers that centre the result later pass (0, 0), so x = 0 is the middle of the letters and y
// grows downward from their top.
QPainterPath letters(const QString& text, double height, QPointF topCentre, bool bold = true) {
    const art::Faces& f = art::faces();
    return art::byHeight(art::textOutline(bold ? f.serifBold : f.serif, text), height, topCentre);
}

// Three lines of a paragraph, the middle one as the alignment sets it.
Draw paragraph(double middleLeft, double middleRight) {
    return [=](QPainter& p) {
        QPainterPath path = box(4, 10, 16, 2);
        // The ends set the alignment: 7 to 17 is centred within the outer lines' 4 to 20, while 10
        // to 20 is as long but set to the right.
        path.addPath(box(middleLeft, 15, middleRight - middleLeft, 2));
        path.addPath(box(4, 20, 16, 2));
        art::ink(p, path);
    };
}

void lyricLines(QPainter& p) {
    QPainterPath path = box(4, 10, 16, 2);
    for (int x = 4; x < 20; x += 4) path.addPath(box(x, 15, 2, 2));
    path.addPath(box(4, 20, 16, 2));
    art::ink(p, path);
}

void barLines(QPainter& p) {
    QPainterPath path = box(3, 9, 18, 2);
    // The bars lie evenly about x = 12 and run from 12 to 20, one unit clear of both lines.
    for (int x : {5, 11, 17}) path.addPath(box(x, 12, 2, 8));
    path.addPath(box(3, 21, 18, 2));
    art::ink(p, path);
}

// A letter or two over a sign, centred as one.
Draw withSign(const QString& text, double height, QPainterPath sign) {
    return [=](QPainter& p) {
        // Letters and sign share one coordinate space, and centring moves them together, so only
        // their places relative to each other matter.
        QPainterPath path = letters(text, height, QPointF(0, 0));
        path.addPath(sign);
        art::ink(p, art::centred(path, art::area(p)));
    };
}

// "P" with an arrow beside it (up, down) or under it (right, left).
Draw stepP(QPointF tail, QPointF tip) { return withSign("P", 11, art::arrow(tail, tip, 2, 4.5, 6.5)); }

// Both bars are centred on (0, 16). The upright one starts at 11.5, which clears letters 9 high by
// 2.5; without it the sign is a minus in the same place.
QPainterPath plus(bool vertical) {
    QPainterPath path = box(-4.5, 15, 9, 2);
    if (vertical) path.addPath(box(-1, 11.5, 2, 9));
    return path;
}

// A cut-out: the outline turned the other way round, which the nonzero fill
// leaves empty inside the shape it lies in.
QPainterPath hole(const QPainterPath& outline) { return outline.toReversed(); }

// List the corners clockwise as seen on the screen, the way addRect runs: hole() empties a shape
// only when its outline turns against the one around it.
QPainterPath polygon(std::initializer_list<QPointF> corners) {
    QPainterPath path;
    path.addPolygon(QPolygonF(corners));
    path.closeSubpath();
    return path;
}

void dustbin(QPainter& p) {
    QPainterPath path = box(5, 8, 14, 2);  // lid
    path.addPath(box(10, 6, 4, 2));        // handle
    path.addPath(polygon({{6.5, 11}, {17.5, 11}, {16.5, 25}, {7.5, 25}}));
    path.addPath(hole(polygon({{8.2, 12.5}, {15.8, 12.5}, {15.1, 23.5}, {8.9, 23.5}})));
    // The ribs turn the same way as the body, so the winding goes 1, 0, 1 from wall to hollow to
    // rib and they are filled again.
    for (double x : {10.2, 13.8}) path.addPath(box(x - 0.6, 14, 1.2, 8));
    art::ink(p, path);
}

// The disk counts 1, a hole brings that to 0, and the window and the label's lines bring it back
// to 1. Pieces added inside a hole therefore show.
void floppy(QPainter& p) {
    QPainterPath path = polygon({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}});
    path.addPath(hole(box(7, 3, 10, 6)));   // the shutter
    path.addPath(hole(box(6, 13, 12, 8)));  // the label
    path.addPath(box(13, 4, 2.5, 4));       // the shutter's window
    path.addPath(box(8, 15.5, 8, 1.2));     // lines on the label
    path.addPath(box(8, 18, 8, 1.2));
    art::ink(p, path);
}

QPainterPath eyeLid(bool upper) {
    QPainterPath lid;
    lid.moveTo(2, 12);
    // The middle of the curve gets three quarters of the way to its control points: from 12
    // towards 4 it peaks at y = 6.
    lid.cubicTo(7, upper ? 4 : 20, 17, upper ? 4 : 20, 22, 12);
    return lid;
}

void openEye(QPainter& p) {
    QPainterPath almond = eyeLid(true);
    // Goes on from the right corner, where the upper lid ended, back to the left one; the mirrored
    // controls make it dip to y = 18.
    almond.cubicTo(17, 20, 7, 20, 2, 12);
    p.setPen(QPen(art::kInk, 1.6));
    p.drawPath(almond);
    QPainterPath iris;
    iris.addEllipse(QPointF(12, 12), 4, 4);
    QPainterPath glint;
    glint.addEllipse(QPointF(13.5, 10.5), 1.2, 1.2);
    iris.addPath(hole(glint));
    art::ink(p, iris);
}

void closedEye(QPainter& p) {
    p.setPen(QPen(art::kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath lid;
    lid.moveTo(2, 10);
    lid.cubicTo(7, 17, 17, 17, 22, 10);
    p.drawPath(lid);
    // Each entry is a lash from root to tip, paired about x = 12. The roots follow the lid, which
    // is lowest at y = 15.25 in the middle.
    for (auto [x0, y0, x1, y1] : {std::array{6.0, 13.8, 4.5, 17.0}, std::array{10.0, 15.2, 9.5, 18.8},
                                  std::array{14.0, 15.2, 14.5, 18.8}, std::array{18.0, 13.8, 19.5, 17.0}})
        p.drawLine(QPointF(x0, y0), QPointF(x1, y1));
}

// The path is built once, at registration, and centred at each draw in the area of the picture
// being painted.
Draw styled(QPainterPath path) {
    return [path](QPainter& p) { art::ink(p, art::centred(path, art::area(p))); };
}

QPainterPath underlined() {
    QPainterPath path = letters("U", 13, QPointF(0, 0));
    path.addPath(box(-6.5, 15.5, 13, 1.6));
    return path;
}

QPainterPath struckThrough() {
    QPainterPath path = letters("abe", 10, QPointF(0, 0), false);
    // Measured before the bar is added, because the width of the letters depends on the font. The
    // bar overhangs them by 1 on each side.
    const QRectF ink = path.boundingRect();
    path.addPath(box(ink.left() - 1, ink.center().y() - 0.7, ink.width() + 2, 1.4));
    return path;
}

// A serif capital, centred across the picture with its top at the height given.
Draw capital(const QString& letter, double top, double height, QColor colour,
             QColor field = Qt::transparent) {
    return [=](QPainter& p) {
        const QRectF all = art::area(p);
        p.fillRect(all, field);
        art::ink(p, letters(letter, height, QPointF(all.width() / 2, top), false), colour);
    };
}

}  // namespace

void addToolIcons(Catalogue& catalogue) {
    const QSize tall(24, 32), square(24, 24), narrow(20, 32);
    catalogue.addIcons(
        "DQ_BUT", tall,
        {paragraph(4, 14), paragraph(7, 17), paragraph(4, 20), paragraph(10, 20), lyricLines, barLines}, 0.5);
    // As y grows downward, the arrow from (11, 11) to (11, 0) points up and its reverse points
    // down.
    catalogue.addIcons("VAL_BUT", tall,
                       {stepP(QPointF(11, 11), QPointF(11, 0)), stepP(QPointF(11, 0), QPointF(11, 11)),
                        stepP(QPointF(-6, 16), QPointF(7, 16)), stepP(QPointF(7, 16), QPointF(-6, 16)),
                        withSign("BA", 9, plus(true)), withSign("BA", 9, plus(false)), dustbin,
                        styled(letters("i", 15, QPointF(0, 0)))},
                       0.5);
    catalogue.addIcons("INFO_BUT", square, {floppy, openEye, closedEye}, 0.5);
    catalogue.addIcons(
        "FONT_BUT", narrow,
        {styled(letters("B", 13, QPointF(0, 0))), styled(art::slanted(letters("I", 13, QPointF(0, 0)))),
         styled(underlined()), styled(struckThrough())},
        0.5);
    // The tops are fixed, not centred: in a picture 32 high the W fills 9 to 23 and the A 5 to 19.
    catalogue.add("BKCOLOR_W", 101, narrow, capital("W", 9, 14, art::kInk));
    catalogue.add("BKCOLOR_W", 201, narrow, capital("W", 9, 14, kGrey, kLightGrey));
    catalogue.add("FRCOLOR_A", 101, narrow, capital("A", 5, 14, art::kInk));
    catalogue.add("FRCOLOR_A", 201, narrow, capital("A", 5, 14, kGrey));
}
