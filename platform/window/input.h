// Keyboard and mouse input: virtual-key codes of Qt keys and the state of the
// modifier keys and mouse buttons, with an override for tests.
#pragma once

#include <initializer_list>
#include <set>

namespace plat {

// The virtual-key code (messages.h) of a Qt key; 0 when it has none.
int virtualKey(int qtKey);

// True while the key or button is held. Known: VK_SHIFT, VK_CONTROL, VK_MENU
// (Alt), VK_LBUTTON, VK_RBUTTON, VK_MBUTTON; any other key reads as up.
bool keyIsDown(int virtualKeyCode);

// While alive, keyIsDown answers from the given held keys instead of the
// system, so tests can hold Ctrl or a mouse button. Overrides nest.
class KeyStateOverride {
  public:
    explicit KeyStateOverride(std::initializer_list<int> heldKeys);
    ~KeyStateOverride();
    KeyStateOverride(const KeyStateOverride&) = delete;
    KeyStateOverride& operator=(const KeyStateOverride&) = delete;

    bool isDown(int virtualKeyCode) const { return held_.contains(virtualKeyCode); }

  private:
    std::set<int> held_;
    KeyStateOverride* previous_;
};

}  // namespace plat
