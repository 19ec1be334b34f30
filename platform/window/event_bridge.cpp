// Turns the events of a bound widget into the messages of its window.
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/ime/ime_internal.h"
#include "platform/text/text.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"
#include "platform/window/window_internal.h"

namespace plat::detail {
namespace {

struct Message {
    uint32_t msg;
    WParam wParam;
    LParam lParam;
};

int mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    int flags = 0;
    if (buttons.testFlag(Qt::LeftButton)) flags |= MK_LBUTTON;
    if (buttons.testFlag(Qt::RightButton)) flags |= MK_RBUTTON;
    if (buttons.testFlag(Qt::MiddleButton)) flags |= MK_MBUTTON;
    if (modifiers.testFlag(Qt::ShiftModifier)) flags |= MK_SHIFT;
    if (modifiers.testFlag(Qt::ControlModifier)) flags |= MK_CONTROL;
    return flags;
}

// Button messages in the order down, up, double-click; 0 for buttons without.
uint32_t buttonMessage(Qt::MouseButton button, int which) {
    static constexpr uint32_t left[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    static constexpr uint32_t right[] = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    static constexpr uint32_t middle[] = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    switch (button) {
        case Qt::LeftButton:
            return left[which];
        case Qt::RightButton:
            return right[which];
        case Qt::MiddleButton:
            return middle[which];
        default:
            return 0;
    }
}

void addMouse(std::vector<Message>& out, uint32_t msg, const QMouseEvent& e) {
    if (msg == 0) return;
    const QPoint p = e.position().toPoint();
    out.push_back({msg, mouseKeyFlags(e.buttons(), e.modifiers()), packWords(p.x(), p.y())});
}

// Text arrives as document character codes (double-byte codes unsigned,
// lead*256+trail). Typed ASCII comes as typed characters. Committed text, and
// typed text beyond ASCII, comes as input-method characters followed by one
// typed character, the last one's code, at which the window takes them all.
void addText(std::vector<Message>& out, const QString& text, bool fromInputMethod) {
    std::vector<int> codes;
    bool ime = fromInputMethod;
    for (QChar ch : text) {
        codes.push_back(static_cast<uint16_t>(gbkCode(ch.unicode())));
        ime = ime || codes.back() > 127;
    }
    for (int code : codes) out.push_back({ime ? WM_IME_CHAR : WM_CHAR, code, 1});
    if (ime && !codes.empty()) out.push_back({WM_CHAR, codes.back(), 1});
}

// Events that carry nothing but their kind.
struct PlainEvent {
    QEvent::Type type;
    uint32_t msg;
    WParam wParam;
};
constexpr PlainEvent kPlainEvents[] = {
    {QEvent::Paint, WM_PAINT, 0},
    {QEvent::FocusIn, WM_SETFOCUS, 0},
    {QEvent::FocusOut, WM_KILLFOCUS, 0},
    {QEvent::WindowActivate, WM_NCACTIVATE, 1},
    {QEvent::WindowDeactivate, WM_NCACTIVATE, 0},
};

// compositionChanged: an input-method event opened, changed or ended the
// window's composition.
std::vector<Message> messagesOf(QEvent* event, bool compositionChanged) {
    std::vector<Message> out;
    for (const PlainEvent& plain : kPlainEvents) {
        if (plain.type == event->type()) out.push_back({plain.msg, plain.wParam, 0});
    }
    switch (event->type()) {
        case QEvent::Resize: {
            const QSize s = static_cast<QResizeEvent*>(event)->size();
            out.push_back({WM_SIZE, 0, packWords(s.width(), s.height())});
            break;
        }
        case QEvent::MouseMove:
            addMouse(out, WM_MOUSEMOVE, *static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            const int which = event->type() == QEvent::MouseButtonPress     ? 0
                              : event->type() == QEvent::MouseButtonRelease ? 1
                                                                            : 2;
            addMouse(out, buttonMessage(e->button(), which), *e);
            break;
        }
        case QEvent::Wheel: {
            auto* e = static_cast<QWheelEvent*>(event);
            const int delta = e->angleDelta().y();
            if (delta == 0) break;
            const QPoint g = e->globalPosition().toPoint();
            out.push_back({WM_MOUSEWHEEL, packWords(mouseKeyFlags(e->buttons(), e->modifiers()), delta),
                           packWords(g.x(), g.y())});
            break;
        }
        case QEvent::KeyPress: {
            auto* e = static_cast<QKeyEvent*>(event);
            // Bit 30: the key was already down (auto-repeat); repeat count 1.
            if (int vk = virtualKey(e->key()))
                out.push_back({WM_KEYDOWN, vk, e->isAutoRepeat() ? 0x40000001 : 1});
            // Alt with a key is a menu or command key and types nothing; Ctrl+Alt
            // stands for AltGr, which types.
            const Qt::KeyboardModifiers held = e->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
            if (held != Qt::AltModifier) addText(out, e->text(), false);
            break;
        }
        case QEvent::KeyRelease: {
            auto* e = static_cast<QKeyEvent*>(event);
            // An auto-repeating key sends only further key-downs until it is let go.
            int vk = virtualKey(e->key());
            if (vk && !e->isAutoRepeat()) out.push_back({WM_KEYUP, vk, packWords(1, 0xC000)});
            break;
        }
        case QEvent::InputMethod: {
            // The composition is shown afresh before committed text goes in.
            if (compositionChanged) out.push_back({WM_IME_COMPOSITION, 0, 0});
            addText(out, static_cast<QInputMethodEvent*>(event)->commitString(), true);
            break;
        }
        default:
            break;
    }
    return out;
}

// The modifier of a modifier key; none for other keys.
Qt::KeyboardModifier modifierOfKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Shift:
            return Qt::ShiftModifier;
        case Qt::Key_Control:
            return Qt::ControlModifier;
        case Qt::Key_Alt:
            return Qt::AltModifier;
        default:
            return Qt::NoModifier;
    }
}

// The keys and buttons an input event carries: as they were when it happened,
// which the handlers go by however late it is handled. A modifier key is held
// at its own press and let go at its release, whichever way the window system
// counts it in its own event.
void holdKeysOf(const QEvent* event, std::optional<EventKeyState>& scope) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* e = static_cast<const QKeyEvent*>(event);
            Qt::KeyboardModifiers held = e->modifiers();
            held.setFlag(modifierOfKey(e->key()), event->type() == QEvent::KeyPress);
            scope.emplace(held, QGuiApplication::mouseButtons());
            break;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: {
            const auto* e = static_cast<const QSinglePointEvent*>(event);
            scope.emplace(e->modifiers(), e->buttons());
            break;
        }
        default:
            break;
    }
}

class WidgetEventBridge : public QObject {
  public:
    WidgetEventBridge(Hwnd hwnd, QWidget* widget) : QObject(widget), hwnd_(hwnd) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) return false;
        if (event->type() == QEvent::InputMethodQuery)
            return answerInputMethodQuery(hwnd_, static_cast<QWidget*>(watched),
                                          static_cast<QInputMethodQueryEvent*>(event));
        const bool composed = event->type() == QEvent::InputMethod &&
                              takeComposition(hwnd_, *static_cast<QInputMethodEvent*>(event));
        const std::vector<Message> messages = messagesOf(event, composed);
        if (messages.empty()) return false;
        // A handler may destroy the widget and this filter with it: keep the handle.
        const Hwnd hwnd = hwnd_;
        std::optional<EventKeyState> held;
        holdKeysOf(event, held);
        bool toWidget = false;
        for (const Message& m : messages) toWidget |= sendFromEvent(hwnd, m.msg, m.wParam, m.lParam);
        return !toWidget;
    }

  private:
    Hwnd hwnd_;
};

}  // namespace

void bridgeWidgetEvents(Hwnd hwnd, QWidget* widget) {
    widget->installEventFilter(new WidgetEventBridge(hwnd, widget));
}

}  // namespace plat::detail
