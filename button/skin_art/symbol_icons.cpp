// The notation symbols of the top panel's symbol buttons, drawn with the
// notation font's own glyphs wherever the pages use one, at one size for all,
// so that a button shows the symbol as the page will.
#include <QPen>
#include <initializer_list>

#include "skin_art/art.h"
#include "skin_art/catalogue.h"

namespace {

// Digits of the symbols are as high as those of the note buttons.
constexpr double kDigit = 12;
// The room a symbol may take in its 24 x 32 picture; larger ones are shrunk.
constexpr double kRoomWidth = 21;
constexpr double kRoomHeight = 24;

QPainterPath codes(std::initializer_list<int> list) { return art::notation(list, kDigit); }

QPainterPath together(std::initializer_list<QPainterPath> parts) {
    QPainterPath path;
    for (const QPainterPath& part : parts) path.addPath(part);
    return path;
}

// The symbol centred in the picture, shrunk into the room when it is larger.
Draw symbol(QPainterPath path) {
    return [=](QPainter& p) {
        const QRectF all = art::area(p);
        const QSizeF size = path.boundingRect().size();
        QPainterPath placed = path;
        if (size.width() > kRoomWidth || size.height() > kRoomHeight)
            placed = art::fit(path, QRectF(0, 0, kRoomWidth, kRoomHeight));
        art::ink(p, art::centred(placed, all));
    };
}

// A mark shown alone, enlarged or shrunk to fill its box.
Draw alone(QPainterPath path, double width, double height) {
    return symbol(art::fit(path, QRectF(0, 0, width, height)));
}

QPainterPath box(double x, double y, double w, double h) {
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

QPainterPath digit(int value, double height, double x, double y) {
    return art::digit(value, height, QPointF(x, y));
}

QPainterPath letters(const art::Face& face, const QString& text, double height, double x, double y) {
    return art::byHeight(art::textOutline(face, text), height, QPointF(x, y));
}

// An end bar line in the proportions of the font's, its edges on whole pixels.
QPainterPath barLines() { return together({box(0, 0, 2, 20), box(4, 0, 5, 20)}); }

QPainterPath timeSignature() {
    return together({digit(2, 9, 0.5, 0), box(-5, 11, 11, 2), digit(4, 9, 0.5, 15)});
}

QPainterPath volta() {
    return together({art::stretch(art::glyph(0xF0A9), QRectF(0, 0, 19, 10)),
                     letters(art::faces().sansBold, "1.", 8, 8, 4)});
}

QPainterPath tempoChange() {
    return together({art::byHeight(art::glyph(65), 15, QPointF(0, 0)),
                     art::arrow(QPointF(5, 11), QPointF(15, 11), 2, 4.5, 6)});
}

QPainterPath breath() {
    return together({digit(6, kDigit, 0, 4), art::fit(art::glyph(102), QRectF(6, -1, 8, 8))});
}

// A note with one of the font's marks set into the box given relative to the
// digit's top centre: larger than on the page, so that it reads on a button.
QPainterPath marked(int code, const QRectF& box) {
    return together({digit(6, kDigit, 0, 0), art::fit(art::glyph(code), box)});
}

QPainterPath slurOverNotes() {
    return together(
        {digit(6, 10, 0, 6), digit(5, 10, 10, 6), art::stretch(art::glyph(0xF0C9), QRectF(-4, 0, 18, 5))});
}

QPainterPath startMark() {
    return together({art::arrow(QPointF(0, 0), QPointF(0, 8), 2, 4.5, 7), digit(6, kDigit, 0, 11)});
}

QPainterPath tremolo() {
    return together({digit(6, 11, 0, 0), art::stretch(art::glyph(44), QRectF(-5, 13, 10, 9))});
}

// The free-meter sign: a long bar crossed by a short upright and by a long
// stroke that bends down to the left.
QPainterPath freeMeter() {
    QPainterPath path = box(0, 5, 18, 2.2);
    path.addPath(box(4, 0, 2.2, 11));
    QPainterPath hook;
    hook.moveTo(12, 0);
    hook.lineTo(14.2, 0);
    hook.lineTo(14.2, 9);
    hook.cubicTo(14.2, 14, 11, 17.5, 5.5, 19.5);
    hook.lineTo(4.8, 17.6);
    hook.cubicTo(9.6, 15.8, 12, 13, 12, 9);
    hook.closeSubpath();
    path.addPath(hook);
    return path;
}

QPainterPath plusSign() { return together({box(0, 6, 14, 2), box(6, 0, 2, 14)}); }

QPainterPath graceNote() { return together({digit(5, 7, 0, 0), box(-3, 9, 6, 1.2), digit(6, kDigit, 8, 8)}); }

// An equals sign of two bars on whole pixels, which stays dark at button size.
QPainterPath equals(double x, double y) { return together({box(x, y, 5, 1.5), box(x, y + 3.5, 5, 1.5)}); }

// "1=C": the key as the song's head writes it, its glyphs 10 high.
QPainterPath keySignature() {
    return together({digit(1, 10, 2, 0), equals(6, 3), art::byHeight(codes({0x43}), 10, QPointF(16, 0))});
}

QPainterPath keyChange() {
    return together({art::arrow(QPointF(4, -5), QPointF(16, -5), 2, 4.5, 6), keySignature()});
}

QPainterPath tempo() { return together({art::byHeight(art::glyph(65), 15, QPointF(0, 0)), equals(5, 8)}); }

// A staff brace turned upright, at most as wide as given, joining two notes
// stacked beside it.
QPainterPath brace(int code, double width) {
    const QPainterPath upright = art::turned(codes({code}), -90);
    const QRectF ink = upright.boundingRect();
    const double placed = std::min(width, ink.width() * 22 / ink.height());
    return together(
        {art::stretch(upright, QRectF(6 - placed, 0, placed, 22)), digit(1, 9, 12, 1), digit(5, 9, 12, 12)});
}

QPainterPath doubleSlide() {
    const QPainterPath rise = codes({0xF0AF});
    return together({digit(6, kDigit, 0, 8), art::stretch(rise, QRectF(5, 0, 9, 14)),
                     art::stretch(rise, QRectF(9, 4, 9, 14))});
}

QPainterPath arpeggio() { return art::turned(codes({0xF0DF, 0xF0DF, 0xF0E0}), -90); }

QPainterPath hairpin() {
    QPainterPath lines;
    lines.moveTo(18, 0);
    lines.lineTo(1, 5);
    lines.lineTo(18, 10);
    QPainterPathStroker pen;
    pen.setWidth(1.8);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen.createStroke(lines);
}

QPainterPath tuplet() {
    return together({letters(art::faces().serifBold, "3", 7, 9.5, 0),
                     art::stretch(art::glyph(0xF0C9), QRectF(0, 7, 19, 4.5)), digit(6, 9, 2.5, 13),
                     digit(6, 9, 9.5, 13), digit(6, 9, 16.5, 13)});
}

}  // namespace

void addSymbolIcons(Catalogue& catalogue) {
    const QPainterPath six = codes({54});
    // Ids as the symbol buttons use them; 123 and 132 to 136 show the brackets
    // and braces, which no button uses.
    catalogue.addIcons("MUNBUTTOM", QSize(24, 32),
                       {
                           symbol(timeSignature()),                                   // 101 time signature
                           symbol(barLines()),                                        // 102 bar lines
                           alone(codes({0xF088}), 20, 12),                            // 103 D.C.
                           symbol(volta()),                                           // 104 volta bracket
                           alone(codes({112}), 19, 12),                               // 105 rit.
                           symbol(tempoChange()),                                     // 106 tempo change
                           symbol(marked(59, QRectF(-5.5, -8, 11, 6.5))),             // 107 fermata
                           symbol(slurOverNotes()),                                   // 108 slur
                           symbol(codes({54, 68})),                                   // 109 augmentation dot
                           symbol(codes({0x43})),                                     // 110 key letter
                           symbol(codes({98, 54})),                                   // 111 flat
                           alone(codes({103}), 18, 12),                               // 112 pp
                           alone(codes({81}), 18, 10),                                // 113 turn
                           symbol(codes({88})),                                       // 114 rhythm note X
                           symbol(startMark()),                                       // 115 start of singing
                           symbol(breath()),                                          // 116 breath
                           symbol(tremolo()),                                         // 117 tremolo
                           symbol(marked(77, QRectF(-2, -7, 4, 5))),                  // 118 staccato
                           symbol(marked(72, QRectF(6, 2, 6, 9))),                    // 119 slide
                           symbol(marked(0xF0AD, QRectF(-5, -7, 10, 5.5))),           // 120 return slide
                           symbol(freeMeter()),                                       // 121 free meter
                           symbol(plusSign()),                                        // 122 plus
                           symbol(codes({0xA3A8, 54, 0xE009})),                       // 123 note in brackets
                           symbol(graceNote()),                                       // 124 grace note
                           alone(codes({46}), 15, 15),                                // 125 bar repeat
                           symbol(together({six, codes({0xF09F, 0xF0A1, 0xF0A1})})),  // 126 free repeat
                           symbol(codes({54, 45})),                                   // 127 extension line
                           symbol(keyChange()),                                       // 128 key change
                           symbol(keySignature()),                                    // 129 key signature
                           alone(codes({61}), 13, 8),                                 // 130 equals sign
                           symbol(tempo()),                                           // 131 tempo
                           symbol(brace('x', 7)),                                     // 132 curly brace
                           symbol(brace('y', 5)),                                     // 133 square bracket
                           symbol(brace('w', 6)),                                     // 134 hooked bracket
                           symbol(brace('v', 3)),                                     // 135 heavy brace line
                           symbol(brace('u', 1.5)),                                   // 136 thin brace line
                           symbol(doubleSlide()),                                     // 137 double slide
                           symbol(codes({54, 0xF0AF})),                               // 138 big slide
                           alone(arpeggio(), 9, 22),                                  // 139 arpeggio
                           alone(codes({0xF0A4, 0xF0A6, 0xF0A6, 0xF0A5}), 20, 14),    // 140 octave line
                           symbol(codes({96})),                                       // 141 bar rest
                           symbol(hairpin()),                                         // 142 hairpin
                           symbol(tuplet()),                                          // 143 tuplet
                       },
                       0);
}
