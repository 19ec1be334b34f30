/*
 * Builds the fill description that a brush carries, together with a status telling whether its
 * image was usable.
 */
#include "platform/gdiplus/brush.h"

namespace plat::gdiplus {

Brush Brush::solid(Argb colour) {
    Brush brush;
    brush.spec_.colour = toQColor(colour);
    return brush;
}

Brush Brush::texture(const Image& image, WrapMode wrap) {
    Brush brush;
    brush.spec_.kind = BrushSpec::Kind::Texture;
    brush.spec_.texture = image.pixels();
    brush.spec_.wrapMode = wrap;
    // An image's own failure is passed on; an empty image reporting Ok gives InvalidParameter.
    if (image.isNull()) brush.status_ = image.status() == Ok ? InvalidParameter : image.status();
    return brush;
}

}  // namespace plat::gdiplus
