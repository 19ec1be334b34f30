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
