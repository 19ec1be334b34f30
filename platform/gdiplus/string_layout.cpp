/*
 * Turns a string and a rectangle into lines with baseline points and one bounding box. The string
 * is first split into lines, then the block is placed vertically as a whole and each line
 * horizontally on its own, both through the same alignment helper. The bounds grow line by line,
 * and nothing is kept between calls.
 */
#include "platform/gdiplus/string_layout.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

namespace plat::gdiplus {
namespace {

// A huge width stands for "unbounded" where a line must not wrap.
constexpr double kUnbounded = 1e9;

QStringList breakLines(const QString& drawn, const QFont& font, double width) {
    // Most strings are one short line: no need to lay them out.
    if (!drawn.contains(QChar('\n')) && !drawn.contains(QChar('\r')) &&
        (width >= kUnbounded || QFontMetricsF(font).horizontalAdvance(drawn) <= width))
        return {drawn};
    QString text = drawn;
    text.remove(QChar('\r'));
    // QTextLayout breaks at a line separator, not at a line feed. The swap is one character for
    // one, and the lines are cut from this changed text, so the offsets agree.
    text.replace(QChar('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // A line's length can include its separator, which must be neither measured nor drawn.
        lines << text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
    }
    layout.endLayout();
    // The caller relies on at least one line: without it the bounds would keep their starting
    // values.
    if (lines.isEmpty()) lines << QString();
    return lines;
}

QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back() == QChar(' ')) text.chop(1);
    return text;
}

// Offset of a box of length `size` in a span starting at `from` that is `span`
// long; an unbounded span (0) anchors the box at `from` by its alignment.
double aligned(double from, double span, double size, StringAlignment alignment) {
    // With span 100 and size 40, centring adds 30 and far adds 60. With span 0 they give -20 and
    // -40, so `from` becomes the box's middle or end. A box longer than its span overhangs it.
    const double room = span > 0 ? span - size : -size;
    switch (alignment) {
        case StringAlignmentCenter:
            return from + room / 2;
        case StringAlignmentFar:
            return from + room;
        case StringAlignmentNear:
            break;
    }
    return from;
}

}  // namespace

StringLayout layOutString(const QString& drawn, const QFont& font, const QRectF& layout,
                          const StringFormat& format) {
    const QFontMetricsF metrics(font);
    // The font must be sized in pixels, as pixelSize() is -1 otherwise. At 12 pixels the pad is 2,
    // so a width of 100 leaves 96 for text; the minimum of 1 keeps very narrow rectangles
    // positive.
    const double pad = font.pixelSize() / 6.0;
    const bool wraps = layout.width() > 0 && !(format.flags & StringFormatFlagsNoWrap);
    const QStringList lines =
        breakLines(drawn, font, wraps ? std::max(1.0, layout.width() - 2 * pad) : kUnbounded);

    StringLayout result;
    result.ascent = metrics.ascent();
    result.lineHeight = metrics.lineSpacing();
    const double height = result.lineHeight * double(lines.size());
    const double top = aligned(layout.y(), layout.height(), height, format.lineAlignment);
    const bool trailing = format.flags & StringFormatFlagsMeasureTrailingSpaces;
    double left = kUnbounded, right = -kUnbounded;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trailing blanks affect only the measured width; the stored line keeps them.
        const double width = metrics.horizontalAdvance(trailing ? lines[i] : withoutTrailingBlanks(lines[i]));
        const double x = aligned(layout.x(), layout.width(), width + 2 * pad, format.alignment);
        left = std::min(left, x);
        right = std::max(right, x + width + 2 * pad);
        result.lines.push_back(
            {lines[i], QPointF(x + pad, top + result.lineHeight * double(i) + result.ascent)});
    }
    result.bounds = QRectF(left, top, right - left, height);
    return result;
}

}  // namespace plat::gdiplus
