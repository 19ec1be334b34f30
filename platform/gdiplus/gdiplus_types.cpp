/*
 * Alpha is kept, as Qt's own packed colours share the 0xAARRGGBB layout.
 */
#include "platform/gdiplus/gdiplus_types.h"

namespace plat::gdiplus {

QColor toQColor(Argb colour) { return QColor::fromRgba(colour); }

}  // namespace plat::gdiplus
