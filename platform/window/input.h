// Keyboard and mouse input: virtual-key codes of Qt keys, the state of the
// modifier keys and mouse buttons and the pointer's position, with overrides
// for tests.
#pragma once

#include <initializer_list>
#include <set>
#include <vector>

#include "platform/window/window.h"

namespace plat {

// The virtual-key code (messages.h) of a Qt key; 0 when it has none.
int virtualKey(int qtKey);

// True while the key or button is held, as of the input event being handled
// (the state it carried, not the keyboard's state at the time of asking, which
// may have moved on); outside events, as of the last event delivered. Known:
// VK_SHIFT, VK_CONTROL, VK_MENU (Alt), VK_LBUTTON, VK_RBUTTON, VK_MBUTTON; any
// other key reads as up.
bool keyIsDown(int virtualKeyCode);

// While alive, keyIsDown answers outside input events from the given held keys
// instead of the system's, so tests can hold Ctrl or a mouse button, or let go
// of a key an event still carries. Overrides nest.
class KeyStateOverride {
  public:
    explicit KeyStateOverride(std::initializer_list<int> heldKeys);
    explicit KeyStateOverride(const std::vector<int>& heldKeys);
    ~KeyStateOverride();
    KeyStateOverride(const KeyStateOverride&) = delete;
    KeyStateOverride& operator=(const KeyStateOverride&) = delete;

    bool isDown(int virtualKeyCode) const { return held_.contains(virtualKeyCode); }

  private:
    std::set<int> held_;
    KeyStateOverride* previous_;
};

// A point in pixels, on the screen or in a window's client area.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Where the pointer is, in screen pixels.
Point cursorPos();

// A screen point in the window's client pixels; unchanged for a window
// without a widget.
Point screenToClient(Hwnd hwnd, Point screen);

// While alive, cursorPos answers with the given screen point instead of the
// system's, so tests can place the pointer. Overrides nest.
class CursorPosOverride {
  public:
    explicit CursorPosOverride(Point screen);
    ~CursorPosOverride();
    CursorPosOverride(const CursorPosOverride&) = delete;
    CursorPosOverride& operator=(const CursorPosOverride&) = delete;

    Point pos() const { return pos_; }

  private:
    Point pos_;
    CursorPosOverride* previous_;
};

}  // namespace plat
