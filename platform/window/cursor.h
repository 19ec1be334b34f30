// The pointer shape a window shows while the pointer is over it.
#pragma once

#include "platform/window/window.h"

namespace plat {

// Shape codes as the editor keeps them: 0 arrow, 3 I-beam; other codes show
// the arrow.
void setCursorShape(Hwnd hwnd, int shape);

}  // namespace plat
