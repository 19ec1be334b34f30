// The window registry, message sending and posting, and procedure chains, on
// Qt Core alone; binding windows to widgets is widget_window.cpp's.
#include "platform/window/window.h"

#include <QCoreApplication>
#include <QPointer>
#include <unordered_map>
#include <vector>

#include "platform/window/messages.h"
#include "platform/window/window_internal.h"

namespace plat {
namespace {

struct Window {
    // The bound widget, watched as the object it is while it lives.
    QPointer<QObject> object;
    QWidget* widget;
    WindowProcRef proc;
};

// A widget event being delivered as a message: default processing of that
// very message (not of one a handler sends meanwhile) hands the event back.
struct EventFrame {
    Hwnd hwnd;
    uint32_t msg;
    int depth;
    bool reachedDefault;
};

struct Registry {
    std::unordered_map<Hwnd, Window> windows;
    std::unordered_map<const QWidget*, Hwnd> byWidget;
    std::vector<EventFrame> frames;
    int sendDepth = 0;
    // Handles start high so they cannot be mistaken for small flag values.
    Hwnd nextHandle = 0x1000;
    int beeps = 0;
    void (*beepSound)() = nullptr;
};

Registry& registry() {
    static Registry r;
    return r;
}

const WindowProcRef& defaultProc() {
    static const WindowProcRef proc = std::make_shared<const WindowProc>(defWindowProc);
    return proc;
}

Window* find(Hwnd hwnd) {
    auto& windows = registry().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : &it->second;
}

}  // namespace

void destroyWindow(Hwnd hwnd) {
    auto& reg = registry();
    auto it = reg.windows.find(hwnd);
    if (it == reg.windows.end()) return;
    detail::killWindowTimers(hwnd);
    std::erase_if(reg.byWidget, [hwnd](const auto& entry) { return entry.second == hwnd; });
    reg.windows.erase(it);
}

bool isWindow(Hwnd hwnd) { return find(hwnd) != nullptr; }

QWidget* widgetOf(Hwnd hwnd) {
    const Window* w = find(hwnd);
    return w && w->object ? w->widget : nullptr;
}

Hwnd windowOf(const QWidget* widget) {
    const auto& byWidget = registry().byWidget;
    auto it = byWidget.find(widget);
    return it == byWidget.end() ? 0 : it->second;
}

WindowProcRef setWindowProc(Hwnd hwnd, WindowProcRef proc) {
    Window* w = find(hwnd);
    if (!w) return nullptr;
    std::swap(w->proc, proc);
    return proc;
}

WindowProcRef setWindowProc(Hwnd hwnd, WindowProc proc) {
    return setWindowProc(hwnd, std::make_shared<const WindowProc>(std::move(proc)));
}

LResult callWindowProc(const WindowProcRef& proc, Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam) {
    return proc && *proc ? (*proc)(hwnd, msg, wParam, lParam) : 0;
}

LResult defWindowProc(Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam) {
    auto& reg = registry();
    if (!reg.frames.empty()) {
        EventFrame& f = reg.frames.back();
        if (f.hwnd == hwnd && f.msg == msg && f.depth == reg.sendDepth) f.reachedDefault = true;
    }
    return 0;
}

LResult sendMessage(Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam) {
    const Window* w = find(hwnd);
    if (!w) return 0;
    // Held for the call: the handler may replace the procedure or destroy the window.
    const WindowProcRef proc = w->proc;
    auto& reg = registry();
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(reg.sendDepth);
    return callWindowProc(proc, hwnd, msg, wParam, lParam);
}

bool postMessage(Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !isWindow(hwnd)) return false;
    QMetaObject::invokeMethod(
        app, [=] { sendMessage(hwnd, msg, wParam, lParam); }, Qt::QueuedConnection);
    return true;
}

void pumpNonInputEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void beep() {
    auto& reg = registry();
    ++reg.beeps;
    if (reg.beepSound) reg.beepSound();
}

int beepCount() { return registry().beeps; }

namespace detail {

Hwnd addWindow(QObject* object, QWidget* widget) {
    auto& reg = registry();
    const Hwnd hwnd = reg.nextHandle++;
    reg.windows.emplace(hwnd, Window{object, widget, defaultProc()});
    if (widget) reg.byWidget.emplace(widget, hwnd);
    return hwnd;
}

void setBeepSound(void (*sound)()) { registry().beepSound = sound; }

bool sendFromEvent(Hwnd hwnd, uint32_t msg, WParam wParam, LParam lParam) {
    if (!isWindow(hwnd)) return true;
    auto& reg = registry();
    reg.frames.push_back({hwnd, msg, reg.sendDepth + 1, false});
    struct PopGuard {
        std::vector<EventFrame>& frames;
        ~PopGuard() { frames.pop_back(); }
    } guard{reg.frames};
    sendMessage(hwnd, msg, wParam, lParam);
    return reg.frames.back().reachedDefault;
}

}  // namespace detail
}  // namespace plat
