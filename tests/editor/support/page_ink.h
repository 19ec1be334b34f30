// Where ink falls on a drawn page layer: the first and last inked column or
// row of a region, and how much ink a row or column carries.
#pragma once

#include <QImage>
#include <algorithm>

namespace page_ink {

constexpr int InkGrey = 200;  // darker than this is ink, anti-aliased edges included

// Inclusive bounds; first is -1 when the region holds no ink.
struct Extent {
    int first = -1;
    int last = -1;
    double centre() const { return (first + last) / 2.0; }
};

inline bool inked(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < InkGrey; }

// The columns x0..x1 that hold ink between rows y0 and y1.
inline Extent columns(const QImage& image, int x0, int x1, int y0, int y1) {
    Extent e;
    for (int x = std::max(x0, 0); x <= std::min(x1, image.width() - 1); ++x)
        for (int y = std::max(y0, 0); y <= std::min(y1, image.height() - 1); ++y)
            if (inked(image, x, y)) {
                if (e.first < 0) e.first = x;
                e.last = x;
                break;
            }
    return e;
}

// The rows y0..y1 that hold ink between columns x0 and x1.
inline Extent rows(const QImage& image, int x0, int x1, int y0, int y1) {
    Extent e;
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height() - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, image.width() - 1); ++x)
            if (inked(image, x, y)) {
                if (e.first < 0) e.first = y;
                e.last = y;
                break;
            }
    return e;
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
