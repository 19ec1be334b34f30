// Paragraph values, indents and spacing sums from a file may not fit 16 bits;
// layout computes them wide and clamps, so a bad file never aborts it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/numeric/numeric.h"

inline int16_t clamp16(double x) {
    constexpr double lo = std::numeric_limits<int16_t>::min();
    constexpr double hi = std::numeric_limits<int16_t>::max();
    if (std::isnan(x)) return 0;
    return static_cast<int16_t>(std::clamp(plat::roundEven(x), lo, hi));
}

// Whole numbers need no rounding.
inline int16_t clamp16(int32_t x) {
    return static_cast<int16_t>(
        std::clamp<int32_t>(x, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
