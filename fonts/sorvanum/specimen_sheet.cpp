// The code sheet: each glyph in a cell with its code, its advance box and the
// baseline, so that placement above and below the notes can be checked.
#include <QFontMetricsF>
#include <QRawFont>
#include <vector>

#include "specimen.h"

namespace specimen {

// Codes below 0x100 move up into the private use area, so 65 becomes U+F041. Larger ones such as
// 0xE009 or 0xF080 are already code points and pass through unchanged. The result is a single
// UTF-16 unit, so a code must fit in 16 bits.
QString glyphText(int code) { return QString(QChar(code < 0x100 ? 0xF000 + code : code)); }

void drawInBox(QPainter& p, const QFont& font, const QRectF& box, const QString& text,
               Qt::Alignment horizontal, bool clip) {
    const QFontMetricsF fm(font);
    const qreal width = fm.horizontalAdvance(text);
    // Any alignment other than centre or right falls back to the left edge. Centred text wider
    // than the box starts left of it: a width of 120 in a box of 100 gives an offset of -10, and
    // only clip keeps the overhang from showing.
    const qreal x = horizontal == Qt::AlignHCenter ? box.left() + (box.width() - width) / 2
                    : horizontal == Qt::AlignRight ? box.right() - width
                                                   : box.left();
    p.save();
    if (clip) p.setClipRect(box);
    p.setFont(font);
    // drawText takes the baseline, so it is raised by the descent to let the font's lowest reach
    // touch the bottom of the box.
    p.drawText(QPointF(x, box.bottom() - fm.descent()), text);
    p.restore();
}

namespace {

constexpr int kEm = 44;
constexpr int kCellW = 150, kCellH = 190, kBaseline = 125, kColumns = 12;

struct Entry {
    int code;       // notation code, or a plain code point for the ASCII duplicates
    bool notation;  // whether code goes through the notation mapping
};

// Collects the codes the face itself has, in the order the sheet shows them. A number can come up
// twice: 65 is listed once as notation, tested at U+F041, and once as plain U+0041, and the flag
// keeps the two apart.
std::vector<Entry> presentCodes(const QRawFont& raw) {
    std::vector<Entry> codes;
    for (int c = 32; c < 0x80; ++c)
        if (raw.supportsCharacter(QChar(0xF000 + c))) codes.push_back({c, true});
    for (int c : {0xE009})
        if (raw.supportsCharacter(QChar(c))) codes.push_back({c, true});
    for (int c = 0xF080; c < 0xF100; ++c)
        if (raw.supportsCharacter(QChar(c))) codes.push_back({c, true});
    for (int c = 0x20; c < 0x7F; ++c)
        if (raw.supportsCharacter(QChar(c))) codes.push_back({c, false});
    for (int c : {0xA3A8, 0xA3A9})
        if (raw.supportsCharacter(QChar(c))) codes.push_back({c, false});
    return codes;
}

}  // namespace

QImage codeSheet(const QString& family) {
    QFont font(family);
    font.setPixelSize(kEm);
    const QRawFont raw = QRawFont::fromFont(font);
    const std::vector<Entry> codes = presentCodes(raw);
    // Rounds up so that a part-filled last row still gets its height: 13 codes give (13 + 11) / 12
    // = 2 rows.
    const int rows = (int(codes.size()) + kColumns - 1) / kColumns;
    // The extra 40 pixels are the title strip at the top, and the cell origins below start from
    // the same 40.
    QImage image(kColumns * kCellW, rows * kCellH + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont label("DejaVu Sans");
    label.setPixelSize(12);
    p.setFont(label);
    p.drawText(
        10, 24,
        QStringLiteral("sorvanum: notation codes (U+F000 + code below 256), then ASCII duplicates (U+...)"));
    const QFontMetricsF fm(font);
    for (size_t i = 0; i < codes.size(); ++i) {
        // Cells fill row by row: index 13 is column 1 of row 1, at x 150 and y 230.
        const QPointF cell(int(i % kColumns) * kCellW, 40 + int(i / kColumns) * kCellH);
        const Entry& e = codes[i];
        const QString text = e.notation ? glyphText(e.code) : QString(QChar(e.code));
        const qreal advance = fm.horizontalAdvance(text);
        const qreal left = cell.x() + (kCellW - advance) / 2;
        const qreal base = cell.y() + kBaseline;
        p.setPen(QColor(230, 230, 230));
        p.drawRect(QRectF(cell, QSizeF(kCellW, kCellH)));
        p.setPen(QColor(150, 190, 240));
        p.drawRect(QRectF(left, base - fm.ascent(), advance, fm.ascent() + fm.descent()));
        p.setPen(QColor(240, 160, 160));
        p.drawLine(QPointF(cell.x() + 4, base), QPointF(cell.x() + kCellW - 4, base));
        p.setPen(Qt::black);
        // The painter holds the label font between cells, so the glyph font is set for this one
        // call and the label font put back before the number is drawn.
        p.setFont(font);
        p.drawText(QPointF(left, base), text);
        p.setFont(label);
        // Notation codes below 256 are labelled in decimal and larger ones in hex, while plain
        // ones get at least four hex digits, so 65 reads "65" in the first group and "U+0041" in
        // the second.
        const QString number = e.notation
                                   ? (e.code < 0x100 ? QString::number(e.code)
                                                     : QStringLiteral("0x%1").arg(e.code, 0, 16).toUpper())
                                   : QStringLiteral("U+%1").arg(e.code, 4, 16, QChar('0')).toUpper();
        p.drawText(QPointF(cell.x() + 6, cell.y() + kCellH - 8), number);
    }
    return image;
}

}  // namespace specimen
