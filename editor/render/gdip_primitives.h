// One anti-aliased shape per call on a graphics object: each makes its own pen
// or brush, draws once and returns the drawing status. Colours are ARGB; the
// line, dashed rectangle and solid fill set the graphics' page unit first (it
// stays set), the texture fill and the arc draw in the unit already set. Arc
// angles are degrees clockwise from the positive x axis.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"

int32_t GdipLine(plat::gdiplus::Graphics& graphics, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                 uint32_t colour, float width, int32_t unit);
int32_t GdipDashRect(plat::gdiplus::Graphics& graphics, int32_t X, int32_t Y, int32_t W, int32_t H,
                     uint32_t colour, int32_t dashStyle, float width, int32_t unit);
int32_t GdipFillRect(plat::gdiplus::Graphics& graphics, int32_t X, int32_t Y, int32_t W, int32_t H,
                     uint32_t colour, int32_t unit);
// Tiles the picture over the rectangle; a picture that failed to load draws
// nothing and returns the load failure.
int32_t GdipFillTexture(plat::gdiplus::Graphics& graphics, const plat::gdiplus::Image& picture,
                        int32_t wrapMode, float X, float Y, float W, float H);
int32_t GdipArc(plat::gdiplus::Graphics& graphics, float X, float Y, float W, float H, float startAngle,
                float sweepAngle, uint32_t colour, float width, int32_t unit);
