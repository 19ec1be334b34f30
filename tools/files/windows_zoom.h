// Screen scale: the screen's DPI and the scale percentage (a multiple of 25)
// and factor that lengths in screen pixels are multiplied by.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

class VbGetWindowsZoom {
  public:
    // The scale in percent of the logical DPI, snapped to a multiple of 25.
    int32_t GetWindowsZoomPercentage(plat::Hwnd hwnd) const;

    // GetWindowsZoomPercentage(0) / 100.
    double GetWindowsZoomFactor() const;

    // The logical DPI: 96, or SORVELA_DPI when set; the same for every window.
    int32_t GetCurrentDpi(plat::Hwnd hwnd) const;
};
