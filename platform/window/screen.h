// Screen resolution queries. Layout works at a logical DPI, normally 96 since
// Qt's device pixel ratio takes care of dense screens; the environment
// variable SORVELA_DPI (a positive whole number) overrides every source so the
// scale paths can be tried on any screen.
#pragma once

#include "platform/window/window.h"

namespace plat {

// The DPI of the screen the window's widget is on; 0 when it has none.
int windowDpi(Hwnd hwnd);

// The DPI the whole program assumes: 96, or the override.
int systemDpi();

// The primary screen's horizontal logical DPI; 0 when there is no screen.
int screenDpi();

// The window of the active top-level widget; 0 when none is active or it has
// no window. This also stands for the foreground window: only our own windows
// can be known.
Hwnd activeWindow();

}  // namespace plat
