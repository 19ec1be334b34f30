// What the parts of the window service tell each other; not for callers.
#pragma once

#include "platform/window/window.h"

class QObject;

namespace plat::detail {

// Registers a window bound to the widget, which is watched as the object it
// is (both nullptr: no widget).
Hwnd addWindow(QObject* object, QWidget* widget);

// What beep sounds besides being counted; a process without widgets has no sound.
void setBeepSound(void (*sound)());

// Sends a message translated from a widget event; true when the procedure
// chain ended in default processing, so the widget should handle the event.
bool sendFromEvent(Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam);

// Translates the widget's events into messages to the window until it dies.
void bridgeWidgetEvents(Hwnd hwnd, QWidget* widget);

void killWindowTimers(Hwnd hwnd);

}  // namespace plat::detail
