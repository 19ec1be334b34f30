#include "tools/files/windows_zoom.h"

#include "platform/numeric/numeric.h"
#include "platform/window/screen.h"

int32_t VbGetWindowsZoom::GetWindowsZoomPercentage(plat::Hwnd hwnd) const {
    // The ratio is cut to two decimals before snapping, so 108 DPI (1.125) gives 100.
    const double ratio = plat::roundTo(GetCurrentDpi(hwnd) / 96.0, 2);
    const double percentage = plat::roundEven(ratio * 100);
    return static_cast<int32_t>(plat::roundEven(percentage / 25) * 25);
}

double VbGetWindowsZoom::GetWindowsZoomFactor() const { return GetWindowsZoomPercentage(0) / 100.0; }

// Layout works at the program's logical DPI on every screen (a dense screen's
// device pixel ratio does the rest), so lengths scaled by the percentage and
// fonts sized by the DPI always agree, whichever window asks and when.
int32_t VbGetWindowsZoom::GetCurrentDpi(plat::Hwnd) const { return plat::systemDpi(); }
