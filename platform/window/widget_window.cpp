// Windows bound to widgets, and the desktop's beep: the part of the window
// service that needs the widget toolkit.
#include <QApplication>
#include <QWidget>

#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace plat {

Hwnd createWindow(QWidget* widget) {
    if (!widget) return detail::addWindow(nullptr, nullptr);
    if (const Hwnd bound = windowOf(widget)) return bound;
    const Hwnd hwnd = detail::addWindow(widget, widget);
    QObject::connect(widget, &QObject::destroyed, QCoreApplication::instance(), [hwnd] { destroyWindow(hwnd); });
    detail::bridgeWidgetEvents(hwnd, widget);
    return hwnd;
}

namespace {

// Every process that loads the widgets library beeps aloud.
[[maybe_unused]] const bool kBeepSounds = (detail::setBeepSound(&QApplication::beep), true);

}  // namespace
}  // namespace plat
