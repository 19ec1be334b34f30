// Qt events for the window's handlers. OnEvent runs a function on every
// event of one kind that an object receives, before the object handles it
// itself: the Qt widgets the window uses raise no signal for some of the
// events its commands follow (a key released in a combo box, any mouse
// button pressed on an option button). The handlers number mouse buttons
// their own way.
#pragma once

#include <QEvent>
#include <functional>

class QObject;

// The hook lives as long as the target.
void OnEvent(QObject* target, QEvent::Type type, std::function<void(QEvent*)> run);

// A mouse button as the window's handlers number it: 1 left, 2 right, 4
// middle, 0 any other.
int MouseButtonNumber(Qt::MouseButton button);
