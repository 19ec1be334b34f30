// The pointer shape a window shows while the pointer is over it.
#pragma once

#include "platform/window/window.h"

namespace plat {

// Shape codes as the editor keeps them: 0 arrow, 3 I-beam, 5 four-way move,
// 6 diagonal from north-east to south-west, 7 vertical, 8 diagonal from
// north-west to south-east, 9 horizontal; other codes show the arrow.
void setCursorShape(Hwnd hwnd, int shape);

}  // namespace plat
