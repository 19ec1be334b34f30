/*
 * Gives the factor that turns a length into pixels; physical units follow the resolution, so at 96
 * dpi 72 points make 96 pixels.
 */
#include "platform/gdiplus/units.h"

namespace plat::gdiplus {

double pixelsPerUnit(Unit unit, int dpi) {
    switch (unit) {
        case UnitWorld:
        case UnitDisplay:
        case UnitPixel:
            return 1.0;
        case UnitPoint:
            return dpi / 72.0;
        case UnitInch:
            return dpi;
        case UnitDocument:
            return dpi / 300.0;
        case UnitMillimeter:
            return dpi / 25.4;
    }
    return 0.0;
}

}  // namespace plat::gdiplus
