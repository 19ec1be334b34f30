/*
 * Turns plain numbers into the typed pens, brushes, points and rectangles of the graphics layer
 * and hands its drawing status back unchanged.
 */
#include "editor/render/gdip_primitives.h"

using namespace plat::gdiplus;

int32_t GdipLine(Graphics& graphics, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint32_t colour,
                 float width, int32_t unit) {
    // The coordinates are read in the page unit and the thickness in the pen's own unit, so both
    // get the same value to keep position and width in step.
    graphics.setPageUnit(Unit(unit));
    return graphics.drawLine(Pen{colour, width, Unit(unit)}, PointF{float(X1), float(Y1)},
                             PointF{float(X2), float(Y2)});
}

int32_t GdipDashRect(Graphics& graphics, int32_t X, int32_t Y, int32_t W, int32_t H, uint32_t colour,
                     int32_t dashStyle, float width, int32_t unit) {
    graphics.setPageUnit(Unit(unit));
    const Pen pen{colour, width, Unit(unit), DashStyle(dashStyle)};
    return graphics.drawRectangle(pen, RectF{float(X), float(Y), float(W), float(H)});
}

int32_t GdipFillRect(Graphics& graphics, int32_t X, int32_t Y, int32_t W, int32_t H, uint32_t colour,
                     int32_t unit) {
    graphics.setPageUnit(Unit(unit));
    return graphics.fillRectangle(Brush::solid(colour), RectF{float(X), float(Y), float(W), float(H)});
}

int32_t GdipFillTexture(Graphics& graphics, const Image& picture, int32_t wrapMode, float X, float Y, float W,
                        float H) {
    const Brush brush = Brush::texture(picture, WrapMode(wrapMode));
    return graphics.fillRectangle(brush, RectF{X, Y, W, H});
}

int32_t GdipArc(Graphics& graphics, float X, float Y, float W, float H, float startAngle, float sweepAngle,
                uint32_t colour, float width, int32_t unit) {
    // Here the unit applies to the pen's width alone. The rectangle is read in the page unit left
    // by earlier calls, so the two can differ.
    return graphics.drawArc(Pen{colour, width, Unit(unit)}, RectF{X, Y, W, H}, startAngle, sweepAngle);
}
