/*
 * Keeps one application-owned QTimer per (window, id) key in a static map that starting, stopping
 * and window teardown share. A timeout goes to the timer's procedure or, without one, to the
 * window through sendMessage. Nothing locks the map, so it must stay on one thread.
 */
#include "platform/window/timers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/window/messages.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace {

using TimerKey = std::pair<Hwnd, uintptr_t>;

struct Timers {
    // A QPointer turns null when Qt deletes the timer, for instance along with the application, so
    // discard can recognise a stale entry.
    std::map<TimerKey, QPointer<QTimer>> running;
    // Ids of timers without a window, far from the small ids windows use.
    uintptr_t nextFreeId = 0x8000;
};

Timers& timers() {
    static Timers t;
    return t;
}

// Deferred: the timer may be the one whose handler is on the stack.
void discard(QPointer<QTimer>& timer) {
    if (!timer) return;
    timer->stop();
    timer->deleteLater();
}

}  // namespace

uintptr_t setTimer(Hwnd hwnd, uintptr_t id, uint32_t elapseMs, TimerProc proc) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return 0;
    if (hwnd == 0) {
        if (!proc) return 0;
        id = timers().nextFreeId++;
    } else if (id == 0 || !isWindow(hwnd)) {
        return 0;
    }
    QPointer<QTimer>& slot = timers().running[{hwnd, id}];
    discard(slot);
    auto* timer = new QTimer(app);
    // QTimer takes an int, so the upper bound keeps a large value from turning negative: 0 becomes
    // 10 and 4294967295 becomes 2147483647.
    timer->setInterval(static_cast<int>(std::clamp<uint32_t>(elapseMs, 10, INT32_MAX)));
    auto busy = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, timer, [hwnd, id, proc = std::move(proc), busy] {
        // A handler that runs an event loop lets the timer fire again; that tick is dropped, not
        // queued.
        if (*busy) return;
        *busy = true;
        // A destructor clears the flag even when the handler throws; otherwise every later tick
        // would be skipped.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{*busy};
        if (proc) {
            proc(hwnd, id);
        } else {
            sendMessage(hwnd, WM_TIMER, static_cast<WParam>(id), 0);
        }
    });
    timer->start();
    slot = timer;
    return id;
}

bool killTimer(Hwnd hwnd, uintptr_t id) {
    auto& running = timers().running;
    auto it = running.find({hwnd, id});
    if (it == running.end()) return false;
    discard(it->second);
    running.erase(it);
    return true;
}

namespace detail {

void killWindowTimers(Hwnd hwnd) {
    auto& running = timers().running;
    for (auto it = running.begin(); it != running.end();) {
        if (it->first.first == hwnd) {
            discard(it->second);
            it = running.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace detail
}  // namespace plat
