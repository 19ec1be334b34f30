#include "platform/window/screen.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace plat {
namespace {

int dpiOverride() {
    bool ok = false;
    const int dpi = qEnvironmentVariableIntValue("SORVELA_DPI", &ok);
    return ok && dpi > 0 ? dpi : 0;
}

int dpiOf(const QScreen* screen) {
    if (!screen) return 0;
    if (int forced = dpiOverride()) return forced;
    return static_cast<int>(std::nearbyint(screen->logicalDotsPerInchX()));
}

}  // namespace

int windowDpi(Hwnd hwnd) {
    const QWidget* widget = widgetOf(hwnd);
    return widget ? dpiOf(widget->screen()) : 0;
}

int systemDpi() {
    const int forced = dpiOverride();
    return forced ? forced : 96;
}

int screenDpi() { return dpiOf(QGuiApplication::primaryScreen()); }

Hwnd activeWindow() { return windowOf(QApplication::activeWindow()); }

}  // namespace plat
