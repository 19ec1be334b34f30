// Screen scale: the screen's DPI and the scale percentage (a multiple of 25)
// and factor that lengths in screen pixels are multiplied by.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

class VbGetWindowsZoom {
  public:
    // The window's scale in percent; with hwnd 0 the active window's, or the
    // program's when no window is active. 100 when nothing answers.
    int32_t GetWindowsZoomPercentage(plat::Hwnd hwnd) const;

    // GetWindowsZoomPercentage(0) / 100.
    double GetWindowsZoomFactor() const;

    // The window's DPI (hwnd 0: the active window), else the screen's, else 96.
    int32_t GetCurrentDpi(plat::Hwnd hwnd) const;
};
