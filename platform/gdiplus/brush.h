// Brushes: a solid colour, or an image tiled from the coordinate origin.
#pragma once

#include "platform/canvas/canvas.h"
#include "platform/gdiplus/gdiplus_types.h"
#include "platform/gdiplus/image.h"

namespace plat::gdiplus {

class Brush {
  public:
    static Brush solid(Argb colour);
    // InvalidParameter (and a brush that fills nothing) for an empty image.
    static Brush texture(const Image& image, WrapMode wrap = WrapModeTile);

    Status status() const { return status_; }
    const BrushSpec& spec() const { return spec_; }

  private:
    BrushSpec spec_;
    Status status_ = Ok;
};

}  // namespace plat::gdiplus
