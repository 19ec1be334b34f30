// The caret: the program's one blinking insertion mark. It belongs to one
// window at a time; creating it for a window takes it from any other. A new
// caret is hidden. Hiding counts: a caret hidden n times shows again after n
// showCaret calls, and showing a shown caret changes nothing. Calls naming a
// window that does not own the caret fail and change nothing.
//
// The owner draws the caret itself whenever it paints (caretToDraw); the
// caret blinks on a timer and has its window repaint where it changed.
// Back ends: caret_service.h.
#pragma once

#include <optional>

#include "platform/window/window.h"

namespace plat {

// The caret's box in the owner's client pixels.
struct CaretBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const CaretBox&) const = default;
};

// Replaces any caret by a hidden one of the size at (0, 0), owned by the
// window; false when the window does not exist.
bool createCaret(Hwnd hwnd, int width, int height);
// False when there is no caret.
bool destroyCaret();
bool setCaretPos(int x, int y);
bool showCaret(Hwnd hwnd);
bool hideCaret(Hwnd hwnd);

// What the window is to draw of the caret now: its box while the window owns
// it, it is shown and in the visible half of its blink; nothing otherwise.
std::optional<CaretBox> caretToDraw(Hwnd hwnd);

}  // namespace plat
