/*
 * Blinks the caret on the Qt event loop. A caret call only queues sync(), which compares the state
 * with what was last shown, repaints the old and new boxes and restarts the blink; from then on
 * the timer drives blink().
 */
#include "platform/caret/qt_caret.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

namespace plat {

QtCaret& qtCaret() {
    static QtCaret caret;
    return caret;
}

std::optional<CaretBox> QtCaret::toDraw(Hwnd hwnd) const { return on_ ? shownOn(hwnd) : std::nullopt; }

void QtCaret::called(const CaretCall&) {
    QCoreApplication* app = QCoreApplication::instance();
    // One queued sync() covers all calls made before it runs, since it reads the final state.
    if (!app || syncPending_) return;
    syncPending_ = true;
    QMetaObject::invokeMethod(
        app,
        [this] {
            syncPending_ = false;
            sync();
        },
        Qt::QueuedConnection);
}

// A caret that appeared or moved starts its blink visible.
void QtCaret::sync() {
    std::optional<Shown> now;
    if (auto box = shownOn(state().owner)) now = Shown{state().owner, *box};
    // A caret hidden and shown again in between compares equal here, so its blink phase and timer
    // run on.
    if (now == shown_) return;
    repaint(shown_);
    shown_ = now;
    on_ = true;
    if (QTimer* t = timer()) {
        // The flash time covers a whole blink, so 1000 ms gives 500 ms per half. At 0 or below the
        // timer stops and the caret stays visible.
        const int period = QGuiApplication::styleHints()->cursorFlashTime() / 2;
        if (now && period > 0)
            t->start(period);
        else
            t->stop();
    }
    repaint(shown_);
}

void QtCaret::blink() {
    on_ = !on_;
    repaint(shown_);
}

void QtCaret::repaint(const std::optional<Shown>& shown) const {
    if (!shown) return;
    if (QWidget* widget = widgetOf(shown->owner))
        widget->update(shown->box.x, shown->box.y, shown->box.width, shown->box.height);
}

QTimer* QtCaret::timer() {
    if (!timer_ && QCoreApplication::instance()) {
        // Owned by the application, so it goes before the program ends.
        timer_ = new QTimer(QCoreApplication::instance());
        QObject::connect(timer_, &QTimer::timeout, [this] { blink(); });
    }
    return timer_;
}

}  // namespace plat
