// Rectangles in twips, the unit the main window places its parts in, and the
// one conversion to pixels at the screen's logical DPI.
#pragma once

#include <QRect>
#include <cstdint>

inline constexpr int32_t kTwipsPerInch = 1440;

struct TwipsRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const TwipsRect&) const = default;
};

int32_t TwipsToPixels(int32_t twips, int32_t dpi);
int32_t PixelsToTwips(int32_t pixels, int32_t dpi);
QRect TwipsToPixels(const TwipsRect& rect, int32_t dpi);
