// What the parts of the window service tell each other; not for callers.
#pragma once

#include "platform/window/window.h"

namespace plat::detail {

// Sends a message translated from a widget event; true when the procedure
// chain ended in default processing, so the widget should handle the event.
bool sendFromEvent(Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam);

// Translates the widget's events into messages to the window until it dies.
void bridgeWidgetEvents(Hwnd hwnd, QWidget* widget);

void killWindowTimers(Hwnd hwnd);

}  // namespace plat::detail
