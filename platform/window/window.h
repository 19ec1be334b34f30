// Windows and messages: handles, synchronous and queued messages, window
// procedures with subclass chains, and the event pump.
//
// A window is a record behind a handle, optionally bound to a QWidget. A bound
// widget's events (paint, size, focus, activation, keys, typed and committed
// text, mouse, wheel) become messages sent through the window's procedure
// chain; when the chain ends in default processing (defWindowProc) the widget
// then handles the event itself, otherwise the event counts as handled.
// Committed input-method text comes as one WM_IME_CHAR per character and then
// one WM_CHAR, so a window that collects the former takes the text whole at
// the latter.
// Message numbers: messages.h; timers: timers.h; key state: input.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace plat {

// A window handle; 0 is no window.
using Hwnd = intptr_t;
using WParam = intptr_t;
using LParam = intptr_t;
using LResult = intptr_t;

using WindowProc = std::function<LResult(Hwnd, uint32_t msg, WParam, LParam)>;

// An installed procedure. setWindowProc hands back the previous one so that a
// subclass can call it (callWindowProc) and later put it back. Shared, so a
// procedure replaced while it runs stays alive until it returns.
using WindowProcRef = std::shared_ptr<const WindowProc>;

// Creates a window whose procedure is defWindowProc. With a widget, the
// widget's events are translated into messages (see above) and the window is
// destroyed with the widget. Handles are never reused.
Hwnd createWindow(QWidget* widget = nullptr);

// Destroys the window and kills its timers; later messages to it are dropped.
void destroyWindow(Hwnd hwnd);

bool isWindow(Hwnd hwnd);

// The widget a window is bound to (nullptr when none) and the window of a
// widget (0 when none).
QWidget* widgetOf(Hwnd hwnd);
Hwnd windowOf(const QWidget* widget);

// Installs a procedure and returns the one it replaces (nullptr for an unknown
// window, which is left unchanged). Restore by installing the returned one.
WindowProcRef setWindowProc(Hwnd hwnd, WindowProcRef proc);
WindowProcRef setWindowProc(Hwnd hwnd, WindowProc proc);

// Calls a procedure handed back by setWindowProc; 0 when it is empty.
LResult callWindowProc(const WindowProcRef& proc, Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam);

// Default processing at the end of every chain: for a bound widget, lets the
// widget handle the event the message came from. Returns 0.
LResult defWindowProc(Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam);

// Sends a message to the window's current procedure and returns its result.
// Re-entrant: a handler may send messages, also back to its sender. A handle of
// 0 or of a destroyed window sends nothing and returns 0.
LResult sendMessage(Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam);

// Queues a message on the event loop, delivered later in posting order like
// sendMessage. False, and nothing queued, when the handle is not a window; a
// window destroyed before delivery gets nothing.
bool postMessage(Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam);

// Runs pending events other than user input (keys, mouse), so progress can be
// painted while nothing can edit the document.
void pumpNonInputEvents();

// The system's warning sound for a refused action.
void beep();

// How many beeps sounded since the program started; tests compare it before
// and after an action to see that it was refused with a beep.
int beepCount();

}  // namespace plat
