#include "tools/files/windows_zoom.h"

#include "platform/numeric/numeric.h"
#include "platform/window/screen.h"

int32_t VbGetWindowsZoom::GetWindowsZoomPercentage(plat::Hwnd hwnd) const {
    if (hwnd == 0) hwnd = plat::activeWindow();
    int dpi = hwnd ? plat::windowDpi(hwnd) : 0;
    if (dpi < 1) dpi = plat::systemDpi();
    if (dpi < 1) dpi = plat::screenDpi();
    if (dpi < 1) dpi = 96;
    // The ratio is cut to two decimals before snapping, so 108 DPI (1.125) gives 100.
    const double ratio = plat::roundTo(dpi / 96.0, 2);
    const double percentage = plat::roundEven(ratio * 100);
    return static_cast<int32_t>(plat::roundEven(percentage / 25) * 25);
}

double VbGetWindowsZoom::GetWindowsZoomFactor() const { return GetWindowsZoomPercentage(0) / 100.0; }

int32_t VbGetWindowsZoom::GetCurrentDpi(plat::Hwnd hwnd) const {
    if (hwnd == 0) hwnd = plat::activeWindow();
    if (int dpi = plat::windowDpi(hwnd); dpi > 0) return dpi;
    if (int dpi = plat::screenDpi(); dpi > 0) return dpi;
    return 96;
}
