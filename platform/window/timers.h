// Timers on the UI thread, delivering WM_TIMER to a window or calling back.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/window/window.h"

namespace plat {

using TimerProc = std::function<void(Hwnd, uintptr_t id)>;

// Starts the timer (hwnd, id), or restarts it with the new interval and
// procedure when it runs already. Each period it calls proc, or without one
// sends WM_TIMER (wParam id, lParam 0) to the window. Intervals below 10 ms
// count as 10 ms. A timer whose handler is still running skips the period.
// With hwnd 0 a procedure is required, id is ignored and a fresh id chosen.
// Returns the timer's id; 0 when the window does not exist, id is 0, or a
// timer without a window has no procedure.
uintptr_t setTimer(Hwnd hwnd, uintptr_t id, uint32_t elapseMs, TimerProc proc = {});

// Stops the timer; false when there is no such timer. Safe inside its handler.
bool killTimer(Hwnd hwnd, uintptr_t id);

}  // namespace plat
