// The character height a point size is drawn at on a screen.
#pragma once

#include <cstdint>

#include "platform/numeric/numeric.h"

namespace plat {

// Whole points (halves to even) at the screen's DPI, negative as character
// heights are given to fonts.
inline int32_t pointsToLogHeight(float points, int32_t dpi) { return -MulDiv(toInt32(points), dpi, 72); }

}  // namespace plat
