/*
 * Converts lengths and rectangles between twips and pixels, working in double so the product
 * cannot overflow; at 96 dpi, 240 twips make 16 pixels.
 */
#include "program/layout/twips.h"

#include <cmath>

int32_t TwipsToPixels(int32_t twips, int32_t dpi) {
    return static_cast<int32_t>(std::nearbyint(double(twips) * dpi / kTwipsPerInch));
}

int32_t PixelsToTwips(int32_t pixels, int32_t dpi) {
    return static_cast<int32_t>(std::nearbyint(double(pixels) * kTwipsPerInch / dpi));
}

QRect TwipsToPixels(const TwipsRect& r, int32_t dpi) {
    return {TwipsToPixels(r.Left, dpi), TwipsToPixels(r.Top, dpi), TwipsToPixels(r.Width, dpi),
            TwipsToPixels(r.Height, dpi)};
}
