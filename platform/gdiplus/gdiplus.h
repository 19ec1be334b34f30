// Anti-aliased graphics on the same surfaces as device contexts, in pixel units:
// pens, lines, arcs, polygons, ellipses, solid and texture fills, strings drawn
// and measured, images loaded from files or bytes and saved by the encoders.
#pragma once

#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/font.h"
#include "platform/gdiplus/gdiplus_types.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/startup.h"
