/*
 * Builds vector outlines from font characters and simple geometry, sizes and places them, and
 * paints them in one colour. Text becomes a path at a fixed size of 1000 pixels to the em; the
 * placing functions then measure its bounding box and return a changed copy. The notation glyphs
 * depend on the shared faces, so setFaces has to run before they are built; a later call does not
 * alter outlines already made. The finished path goes to ink, the one function here that paints.
 */
#include "skin_art/art.h"

#include <QFont>
#include <QTransform>
#include <cmath>

namespace art {
namespace {

Faces& storedFaces() {
    static Faces stored;
    return stored;
}

// Qt applies the step added last first: from moves to the origin, the scaling follows, and the
// origin moves to to. With from (10, 20), scales of 2 and to (0, 0), the point (15, 20) lands on
// (10, 0).
QPainterPath mapped(const QPainterPath& outline, double sx, double sy, QPointF from, QPointF to) {
    QTransform t;
    t.translate(to.x(), to.y());
    t.scale(sx, sy);
    t.translate(-from.x(), -from.y());
    return t.map(outline);
}

}  // namespace

const Faces& faces() { return storedFaces(); }
void setFaces(Faces faces) { storedFaces() = std::move(faces); }

QPainterPath textOutline(const Face& face, const QString& text) {
    QFont font(face.family);
    font.setBold(face.bold);
    font.setPixelSize(1000);
    font.setKerning(true);
    QPainterPath outline;
    // The baseline is at y = 0 and y grows downwards, so the parts above the baseline have
    // negative y.
    outline.addText(0, 0, font, text);
    return outline;
}

QPainterPath glyph(int code) { return notation({code}, 0); }

QPainterPath notation(std::initializer_list<int> codes, double digitHeight) {
    QString text;
    for (int code : codes) {
        // Codes below 0x100 are moved into the private range where symbol fonts keep their
        // characters: 33 becomes 0xF021. Larger codes are used as they are.
        const char32_t point = code < 0x100 ? 0xF000 + char32_t(code) : char32_t(code);
        text += QString::fromUcs4(&point, 1);
    }
    const QPainterPath outline = textOutline(faces().notation, text);
    // Zero keeps the 1000-pixel size. Otherwise a digit, about 710.8 high at that size, sets the
    // scale: a height of 20 gives about 0.028.
    if (digitHeight == 0) return outline;
    // Digits are 1450 of the font's 2040 units to the em high.
    const double k = digitHeight / (1000.0 * 1450 / 2040);
    return QTransform::fromScale(k, k).map(outline);
}

QPainterPath fit(const QPainterPath& outline, const QRectF& box, Qt::Alignment alignment) {
    const QRectF ink = outline.boundingRect();
    // The smaller ratio keeps the proportions and stays within the box: ink of 100 x 200 in a 50 x
    // 50 box gets 0.25 and becomes 25 x 50. The ink needs a width and a height, as both are
    // divisors.
    const double k = std::min(box.width() / ink.width(), box.height() / ink.height());
    const QSizeF placed = ink.size() * k;
    double x = box.left() + (box.width() - placed.width()) / 2;
    double y = box.top() + (box.height() - placed.height()) / 2;
    if (alignment & Qt::AlignLeft) x = box.left();
    if (alignment & Qt::AlignRight) x = box.right() - placed.width();
    if (alignment & Qt::AlignTop) y = box.top();
    if (alignment & Qt::AlignBottom) y = box.bottom() - placed.height();
    return mapped(outline, k, k, ink.topLeft(), QPointF(x, y));
}

QPainterPath byHeight(const QPainterPath& outline, double height, QPointF topCentre) {
    const QRectF ink = outline.boundingRect();
    const double k = height / ink.height();
    return mapped(outline, k, k, QPointF(ink.center().x(), ink.top()), topCentre);
}

QPainterPath stretch(const QPainterPath& outline, const QRectF& box) {
    const QRectF ink = outline.boundingRect();
    return mapped(outline, box.width() / ink.width(), box.height() / ink.height(), ink.topLeft(),
                  box.topLeft());
}

// x becomes x - slope * y, so parts above the baseline lean right: at slope 0.2 a point at y =
// -100 moves 20 to the right.
QPainterPath slanted(const QPainterPath& outline, double slope) {
    return QTransform(1, 0, -slope, 1, 0, 0).map(outline);
}

// Positive degrees turn clockwise on screen, about the centre of the bounding box.
QPainterPath turned(const QPainterPath& outline, double degrees) {
    const QPointF c = outline.boundingRect().center();
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(degrees);
    t.translate(-c.x(), -c.y());
    return t.map(outline);
}

QPainterPath centred(const QPainterPath& outline, const QRectF& box) {
    const QPointF shift = box.center() - outline.boundingRect().center();
    // Whole-unit steps keep the outline's position relative to the pixel grid, at the cost of
    // being up to half a unit off centre.
    return outline.translated(std::round(shift.x()), std::round(shift.y()));
}

// 48 is the code of the character 0, so value must be 0 to 9.
QPainterPath digit(int value, double height, QPointF topCentre) {
    return byHeight(glyph(48 + value), height, topCentre);
}

// The notation font's octave dot, set to the size asked for.
QPainterPath dot(QPointF centre, double diameter) {
    const QPointF corner = centre - QPointF(diameter / 2, diameter / 2);
    return stretch(glyph(36), QRectF(corner, QSizeF(diameter, diameter)));
}

// The notation font's duration line, set into the box.
QPainterPath bar(const QRectF& box) { return stretch(glyph(33), box); }

// Tail and tip must differ, since their distance is a divisor. From (0, 0) to (10, 0) with shaft
// 2, head length 4 and head width 6, the neck is at (6, 0) and the head's corners are at (6, 3)
// and (6, -3).
QPainterPath arrow(QPointF tail, QPointF tip, double shaft, double headLength, double headWidth) {
    const QPointF along = tip - tail;
    const double length = std::hypot(along.x(), along.y());
    const QPointF u = along / length;
    const QPointF n(-u.y(), u.x());
    const QPointF neck = tip - u * headLength;
    QPainterPath path;
    path.moveTo(tail + n * (shaft / 2));
    path.lineTo(neck + n * (shaft / 2));
    path.lineTo(neck + n * (headWidth / 2));
    path.lineTo(tip);
    path.lineTo(neck - n * (headWidth / 2));
    path.lineTo(neck - n * (shaft / 2));
    path.lineTo(tail - n * (shaft / 2));
    path.closeSubpath();
    return path;
}

QRectF area(const QPainter& painter) {
    return QRectF(0, 0, painter.device()->width(), painter.device()->height());
}

void ink(QPainter& painter, const QPainterPath& outline, const QColor& colour) {
    QPainterPath filled = outline;
    // With winding fill, overlapping parts that run the same way stay solid; the path's default
    // odd-even rule would leave holes there.
    filled.setFillRule(Qt::WindingFill);
    painter.fillPath(filled, colour);
}

}  // namespace art
