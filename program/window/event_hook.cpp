/*
 * Wraps a callback in an event filter that watches one object for one event type.
 */
#include "program/window/event_hook.h"

#include <QObject>

namespace {

class EventHook : public QObject {
  public:
    EventHook(QObject* target, QEvent::Type type, std::function<void(QEvent*)> run)
        : QObject(target), type_(type), run_(std::move(run)) {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) run_(event);
        // The event goes on to the target whatever run_ did; the callback has no result that could
        // stop it.
        return false;
    }

  private:
    QEvent::Type type_;
    std::function<void(QEvent*)> run_;
};

}  // namespace

void OnEvent(QObject* target, QEvent::Type type, std::function<void(QEvent*)> run) {
    // The constructor makes target the parent, which deletes the hook, so the pointer need not be
    // kept.
    new EventHook(target, type, std::move(run));
}

int MouseButtonNumber(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}
