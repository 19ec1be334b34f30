// The input method. It asks the focused window where its cursor is and opens
// its composition window just below that box; a window tells it the box here
// (the caret's). Text the input method commits reaches the window as one
// WM_IME_CHAR per character followed by one WM_CHAR, so the window can take
// the whole text at once (window.h).
#pragma once

#include "platform/window/window.h"

namespace plat {

// The box, in the window's client pixels, below which the composition
// window opens while the window has the focus.
void setCompositionWindow(Hwnd hwnd, int x, int y, int width, int height);

}  // namespace plat
