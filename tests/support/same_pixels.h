// Whether two images hold the same pixels, byte for byte, in the same format.
#pragma once

#include <QImage>
#include <cstring>

inline bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<size_t>(a.bytesPerLine())) != 0)
            return false;
    return true;
}
