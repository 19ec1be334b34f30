// Windows and messages: handles, synchronous and queued messages, window
// procedures with subclass chains, and the event pump.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

// A window handle; 0 is no window.
using Hwnd = intptr_t;
using WParam = intptr_t;
using LParam = intptr_t;
using LResult = intptr_t;

using WindowProc = std::function<LResult(Hwnd, uint32_t msg, WParam, LParam)>;

// Sends a message to the window's current procedure and returns its result.
// Re-entrant: a handler may send messages, also back to its sender. A handle of
// 0 or of a destroyed window sends nothing and returns 0.
LResult sendMessage(Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam);

// Runs pending events other than user input (keys, mouse), so progress can be
// painted while nothing can edit the document.
void pumpNonInputEvents();

// The system's warning sound for a refused action.
void beep();

}  // namespace plat
