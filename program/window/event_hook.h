// Runs a function on every event of one kind that an object receives, before
// the object handles it itself: the Qt widgets the window uses raise no
// signal for some of the events its commands follow (a key released in a
// combo box, any mouse button pressed on an option button).
#pragma once

#include <QEvent>
#include <functional>

class QObject;

// The hook lives as long as the target.
void OnEvent(QObject* target, QEvent::Type type, std::function<void(QEvent*)> run);
