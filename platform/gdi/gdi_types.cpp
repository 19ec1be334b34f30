/*
 * Unpacks a device-context colour from its low byte up: 0x0000FF gives red.
 */
#include "platform/gdi/gdi_types.h"

namespace plat::gdi {

QColor toQColor(Colorref colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace plat::gdi
