// Where ink falls on a drawn page layer: the first and last inked column or
// row of a region, and how much ink a row or column carries.
#pragma once

#include <QImage>

namespace page_ink {

constexpr int InkGrey = 200;  // darker than this is ink, anti-aliased edges included

// Inclusive bounds; first is -1 when the region holds no ink.
struct Extent {
    int first = -1;
    int last = -1;
    double centre() const { return (first + last) / 2.0; }
};

inline bool inked(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < InkGrey; }

// The first and last column (or row) of the region x0..x1, y0..y1 that holds ink.
inline Extent inkedLines(const QImage& image, int x0, int x1, int y0, int y1, bool columns) {
    const QRect r = QRect(QPoint(x0, y0), QPoint(x1, y1)).intersected(image.rect());
    const int first = columns ? r.left() : r.top(), last = columns ? r.right() : r.bottom();
    const int from = columns ? r.top() : r.left(), to = columns ? r.bottom() : r.right();
    Extent e;
    for (int i = first; i <= last; ++i)
        for (int j = from; j <= to; ++j)
            if (columns ? inked(image, i, j) : inked(image, j, i)) {
                if (e.first < 0) e.first = i;
                e.last = i;
                break;
            }
    return e;
}
inline Extent columns(const QImage& image, int x0, int x1, int y0, int y1) {
    return inkedLines(image, x0, x1, y0, y1, true);
}
inline Extent rows(const QImage& image, int x0, int x1, int y0, int y1) {
    return inkedLines(image, x0, x1, y0, y1, false);
}

// The ink across a run of pixels, in pixels of full black: a stroke's weight.
inline double weight(const QImage& image, QPoint from, QPoint step, int count) {
    double sum = 0;
    for (int k = 0; k < count; ++k) {
        const QPoint p = from + k * step;
        if (image.rect().contains(p)) sum += (255 - qGray(image.pixel(p))) / 255.0;
    }
    return sum;
}

}  // namespace page_ink
