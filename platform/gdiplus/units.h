// Device pixels per unit of the graphics units on a target of a resolution.
#pragma once

#include "platform/gdiplus/gdiplus_types.h"

namespace plat::gdiplus {

// 0 for a value that is no unit; world and display units count as pixels.
double pixelsPerUnit(Unit unit, int dpi);

}  // namespace plat::gdiplus
