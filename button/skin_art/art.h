// The drawing kit of the skin pictures: outlines of notation glyphs and
// letters in pixels, placed by their ink, and the few shapes the icons share.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <initializer_list>

namespace art {

// A font family as registered from its file; a bold file registers under the
// family of its regular sibling.
struct Face {
    QString family;
    bool bold = false;
};

// The faces the pictures are drawn with.
struct Faces {
    Face notation;   // the notation glyph font
    Face serif;      // letters
    Face serifBold;  // bold letters
    Face sansBold;   // plain bold figures and signs
};

const Faces& faces();
void setFaces(Faces faces);

inline const QColor kInk(0, 0, 0);
inline const QColor kRed(0xD0, 0x26, 0x26);
inline const QColor kBlue(0x1E, 0x5A, 0xD2);

// The outline of a text, 1000 pixels to the em, baseline at y 0.
QPainterPath textOutline(const Face& face, const QString& text);
// The outline of a notation glyph code (below 0x100 at U+F000 + code).
QPainterPath glyph(int code);

// The outline scaled evenly so that its ink fits the box, placed in it by the alignment.
QPainterPath fit(const QPainterPath& outline, const QRectF& box, Qt::Alignment alignment = Qt::AlignCenter);
// The outline scaled so that its ink is the height given, its ink's top
// centre at the point.
QPainterPath byHeight(const QPainterPath& outline, double height, QPointF topCentre);
// The outline stretched so that its ink fills the box.
QPainterPath stretch(const QPainterPath& outline, const QRectF& box);
// The outline slanted to the right as an italic, about its baseline.
QPainterPath slanted(const QPainterPath& outline, double slope = 0.2);
// The outline turned about its ink's centre, degrees clockwise.
QPainterPath turned(const QPainterPath& outline, double degrees);
// The outline moved so that its ink is centred in the box, by whole pixels
// so that edges drawn on the pixel grid stay there.
QPainterPath centred(const QPainterPath& outline, const QRectF& box);

// Glyph codes set in a row with the font's advances, scaled so that a digit is
// the height given; baseline at y 0.
QPainterPath notation(std::initializer_list<int> codes, double digitHeight);

// Notation pieces in pixels.
QPainterPath digit(int value, double height, QPointF topCentre);
QPainterPath dot(QPointF centre, double diameter);
QPainterPath bar(const QRectF& box);
// A straight arrow from tail to tip with a triangular head.
QPainterPath arrow(QPointF tail, QPointF tip, double shaft, double headLength, double headWidth);

// The whole picture the painter draws on.
QRectF area(const QPainter& painter);

// Fills an outline with antialiasing; overlapping parts stay filled.
void ink(QPainter& painter, const QPainterPath& outline, const QColor& colour = kInk);

// A transparent picture of the size, drawn by the function.
template <class Draw>
QImage picture(QSize size, Draw draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return image;
}

}  // namespace art
