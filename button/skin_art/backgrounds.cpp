// The hover and pressed backgrounds of the families, and the glossy pills of
// the wide note buttons.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "skin_art/art.h"
#include "skin_art/catalogue.h"

namespace {

// A pill with transparent corners and soft edges, lit from above: a glow of
// the colour in the middle, darker towards the rim, a sheen on its upper half.
Draw pill(QColor centre, QColor glow) {
    // The colours are captured by copy, since the returned function outlives this call.
    return [=](QPainter& p) {
        // The half-pixel inset centres the one-pixel rim on the pixel grid and keeps it inside the
        // picture. An 84 x 37 picture gives a pill of 83 x 36 with ends of radius 18.
        const QRectF all = art::area(p).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = all.height() / 2;
        QPainterPath outline;
        outline.addRoundedRect(all, radius, radius);
        // The glow sits a fifth of the height below the middle, 7.2 pixels for a height of 36, so
        // it shows under the sheen. Its radius of 45.65 passes the pill's ends, which therefore
        // stay slightly lighter than the last colour stop.
        QRadialGradient body(all.center() + QPointF(0, all.height() * 0.2), all.width() * 0.55);
        body.setColorAt(0, glow);
        body.setColorAt(0.45, centre);
        body.setColorAt(1, centre.darker(135));
        p.fillPath(outline, body);
        p.setPen(QPen(centre.darker(160), 1));
        p.drawPath(outline);
        QPainterPath sheen;
        // The sheen is pulled in by 0.6 of the radius at each side to stay clear of the round
        // ends: for the 83 x 36 pill it starts at x 11.3 and is 61.4 wide.
        const QRectF upper(all.left() + radius * 0.6, all.top() + 1.5, all.width() - radius * 1.2,
                           all.height() * 0.42);
        sheen.addRoundedRect(upper, upper.height() / 2, upper.height() / 2);
        QLinearGradient light(upper.topLeft(), upper.bottomLeft());
        light.setColorAt(0, QColor(255, 255, 255, 190));
        light.setColorAt(1, QColor(255, 255, 255, 20));
        p.fillPath(sheen, light);
    };
}

}  // namespace

void addBackgrounds(Catalogue& catalogue) {
    const QSize tall(24, 32), flat(40, 25);
    const Draw blueHover = gradient(QColor(0xC6E9FF), QColor(0xE9FFFF));
    const Draw bluePressed = gradient(QColor(0x81D4DA), QColor(0xC0FFFF));
    catalogue.addBackgrounds("FORMAT_BK", tall, gradient(QColor(0xFDFEF4), QColor(0xFDFEF4)),
                             gradient(QColor(0xDBF44D), QColor(0xDBF44D)));
    catalogue.addBackgrounds("DQ_BK", flat, blueHover, bluePressed);
    catalogue.addBackgrounds("VAL_BK", tall, gradient(QColor(0xFFD375), QColor(0xFFFEDD)),
                             gradient(QColor(0xF5C366), QColor(0xF2F0A7)));
    catalogue.addBackgrounds("INFO_BK", flat, gradient(QColor(0xFFD67D), QColor(0xFFFCE6)),
                             gradient(QColor(0xF4C366), QColor(0xF1EA97)));
    catalogue.addBackgrounds("FONT_BK", flat, blueHover, bluePressed);
    const QSize pillSize(84, 37);
    // Each pill is a picture of its own, without hover or pressed states, so these ids step by
    // hundreds instead of following the 101 to 104 layout.
    catalogue.add("FORMAT1_BK", 101, pillSize, pill(QColor(0x7ECE24), QColor(0xB6F06A)));
    catalogue.add("FORMAT1_BK", 201, pillSize, pill(QColor(0x88C013), QColor(0xF4F070)));
    catalogue.add("FORMAT1_BK", 301, pillSize, pill(QColor(0xF8D541), QColor(0xFFF2A8)));
    catalogue.add("FORMAT1_BK", 401, pillSize, pill(QColor(0xBEBEBE), QColor(0xE6E6E6)));
}
