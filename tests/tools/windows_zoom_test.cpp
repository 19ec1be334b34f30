#include "tools/files/windows_zoom.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/window/window.h"
#include "support/scoped_env.h"

namespace {

TEST(VbGetWindowsZoom, DpiToPercentage) {
    struct {
        const char* dpi;  // SORVELA_DPI; nullptr, 0 or junk leave the screen's 96
        int percentage;
    } cases[] = {
        {"96", 100},  {"108", 100},   {"110", 125}, {"120", 125}, {"144", 150},
        {"192", 200}, {nullptr, 100}, {"0", 100},   {"abc", 100},
    };
    VbGetWindowsZoom zoom;
    for (const auto& c : cases) {
        ScopedEnv dpi("SORVELA_DPI", c.dpi);
        EXPECT_EQ(zoom.GetWindowsZoomPercentage(0), c.percentage) << (c.dpi ? c.dpi : "unset");
        EXPECT_DOUBLE_EQ(zoom.GetWindowsZoomFactor(), c.percentage / 100.0);
    }
}

// Run also on a screen of 144 logical DPI (see tests/CMakeLists.txt): layout keeps to the
// program's logical DPI all the same, so lengths scaled by the percentage and
// fonts sized by the DPI agree.
TEST(VbGetWindowsZoom, EveryWindowSharesTheLogicalDpi) {
    VbGetWindowsZoom zoom;
    QWidget widget;
    widget.show();
    widget.activateWindow();
    const plat::Hwnd hwnd = plat::createWindow(&widget);
    for (const char* dpi : {static_cast<const char*>(nullptr), "144"}) {
        ScopedEnv env("SORVELA_DPI", dpi);
        const int expected = dpi ? 144 : 96;
        for (plat::Hwnd asked : {plat::Hwnd{0}, hwnd}) {
            EXPECT_EQ(zoom.GetCurrentDpi(asked), expected);
            EXPECT_EQ(zoom.GetWindowsZoomPercentage(asked), expected * 100 / 96);
        }
    }
}

TEST(VbGetWindowsZoom, WindowDpiAndFallbacks) {
    VbGetWindowsZoom zoom;
    QWidget widget;
    const plat::Hwnd hwnd = plat::createWindow(&widget);
    EXPECT_EQ(zoom.GetCurrentDpi(hwnd), 96);
    {
        ScopedEnv dpi("SORVELA_DPI", "144");
        EXPECT_EQ(zoom.GetCurrentDpi(hwnd), 144);
        EXPECT_EQ(zoom.GetWindowsZoomPercentage(hwnd), 150);
    }
    // A handle that is no window falls through to the screen.
    EXPECT_EQ(zoom.GetCurrentDpi(plat::Hwnd{999999}), 96);
    EXPECT_EQ(zoom.GetWindowsZoomPercentage(plat::Hwnd{999999}), 100);
}

}  // namespace
