#include "platform/ime/ime.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <unordered_map>

#include "platform/ime/ime_internal.h"

namespace plat {
namespace {

std::unordered_map<Hwnd, QRect>& cursorBoxes() {
    static std::unordered_map<Hwnd, QRect> boxes;
    return boxes;
}

std::unordered_map<Hwnd, Composition>& compositions() {
    static std::unordered_map<Hwnd, Composition> open;
    return open;
}

// The cursor stands after the text unless the input method places or hides it.
Composition compositionIn(const QInputMethodEvent& event) {
    const QString text = event.preeditString();
    Composition c{text.toStdU16String(), int(text.size()), true};
    for (const QInputMethodEvent::Attribute& a : event.attributes()) {
        if (a.type != QInputMethodEvent::Cursor) continue;
        c.cursor = std::clamp(a.start, 0, int(text.size()));
        c.cursorShown = a.length != 0;
    }
    if (c.text.empty()) c = {};
    return c;
}

}  // namespace

void setCompositionWindow(Hwnd hwnd, int x, int y, int width, int height) {
    if (!isWindow(hwnd)) return;
    cursorBoxes()[hwnd] = QRect(x, y, width, height);
    QWidget* widget = widgetOf(hwnd);
    if (widget && widget->hasFocus() && QGuiApplication::instance())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

Composition compositionOf(Hwnd hwnd) {
    const auto it = compositions().find(hwnd);
    return it != compositions().end() && isWindow(hwnd) ? it->second : Composition{};
}

namespace detail {

bool takeComposition(Hwnd hwnd, const QInputMethodEvent& event) {
    auto& open = compositions();
    std::erase_if(open, [](const auto& entry) { return !isWindow(entry.first); });
    const Composition now = compositionIn(event);
    const Composition before = compositionOf(hwnd);
    if (now == before) return false;
    if (now.text.empty())
        open.erase(hwnd);
    else
        open[hwnd] = now;
    return true;
}

bool answerInputMethodQuery(Hwnd hwnd, QWidget* widget, QInputMethodQueryEvent* query) {
    // The widget's own answers come from the same query sent to it, which
    // passes this way again.
    static bool answering = false;
    if (answering) return false;
    auto& boxes = cursorBoxes();
    // Boxes of windows that are gone are dropped as they are met.
    std::erase_if(boxes, [](const auto& entry) { return !isWindow(entry.first); });
    auto it = boxes.find(hwnd);
    if (it == boxes.end() || !(query->queries() & Qt::ImCursorRectangle)) return false;
    answering = true;
    QCoreApplication::sendEvent(widget, query);
    answering = false;
    query->setValue(Qt::ImCursorRectangle, it->second);
    query->accept();
    return true;
}

}  // namespace detail
}  // namespace plat
