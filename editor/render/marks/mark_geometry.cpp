#include "editor/render/marks/mark_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/numeric/numeric.h"

namespace {

// Far outside the largest page at the finest printer scale.
constexpr double FarOff = 1e6;

}  // namespace

double MarkSteps(int64_t steps, int32_t lfHeight) {
    // Exact for every product of two 32-bit values that a page can show.
    return static_cast<double>(steps) * lfHeight / 20.4;
}

double RoomSteps(int64_t steps, int64_t room, int32_t lfHeight) { return MarkSteps(steps + room, lfHeight); }

float ShortArcSteps(float dist, float lfHeight) {
    return 20.4f * (lfHeight - dist * (30.0f / 24.0f) / (1.0f + 2.0f / 28.0f)) / lfHeight;
}

float ProposedArcSteps(float dist, float width, float lfHeight, double scale) {
    if (lfHeight == 0 || dist < 0 || LongerThan(dist, 3.5 * width, scale)) return 0;
    return ShortArcSteps(dist, lfHeight);
}

bool LongerThan(double length, double limit, double scale) {
    // Whole 64ths of a pixel at zoom 1: finer than any layout places a note,
    // coarser than the error of zooming.
    const auto atZoomOne = [&](double x) { return std::round(x / scale * 64); };
    return atZoomOne(length) > atZoomOne(limit);
}

int32_t MarkPixel(double x) {
    if (std::isnan(x)) return 0;
    return plat::toInt32(std::clamp(x, -FarOff, FarOff));
}

plat::gdi::Rect MarkBox(double left, double top, double right, double bottom) {
    return {MarkPixel(left), MarkPixel(top), MarkPixel(right), MarkPixel(bottom)};
}

plat::gdi::Rect WordMarkBox(const aWordInfo& word, double left, double right, double dy) {
    return MarkBox(left, word.Top - word.UpSpace + dy, right, word.Bottom - word.UpSpace + dy);
}

int32_t GlyphsAcross(double pagePixels, int32_t lfHeight) {
    const double tenth = std::max(std::abs(static_cast<double>(lfHeight)) / 10, 1.0);
    return static_cast<int32_t>(std::clamp(pagePixels / tenth, 0.0, FarOff)) + 2;
}
