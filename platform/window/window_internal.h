// What the parts of the window service tell each other; not for callers.
#pragma once

#include <QtCore/qnamespace.h>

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

// While alive, keyIsDown answers from the modifier keys and mouse buttons an
// input event carried, as they were when it happened: the bridge holds one
// while the window handles that event's messages. Scopes nest.
class EventKeyState {
  public:
    EventKeyState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
    ~EventKeyState();
    EventKeyState(const EventKeyState&) = delete;
    EventKeyState& operator=(const EventKeyState&) = delete;

    Qt::KeyboardModifiers modifiers() const { return modifiers_; }
    Qt::MouseButtons buttons() const { return buttons_; }

  private:
    Qt::KeyboardModifiers modifiers_;
    Qt::MouseButtons buttons_;
    EventKeyState* previous_;
};

}  // namespace plat::detail
