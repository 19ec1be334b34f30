#include "platform/ime/ime.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QRect>
#include <QWidget>
#include <unordered_map>

#include "platform/ime/ime_internal.h"

namespace plat {
namespace {

std::unordered_map<Hwnd, QRect>& cursorBoxes() {
    static std::unordered_map<Hwnd, QRect> boxes;
    return boxes;
}

}  // namespace

void setCompositionWindow(Hwnd hwnd, int x, int y, int width, int height) {
    if (!isWindow(hwnd)) return;
    cursorBoxes()[hwnd] = QRect(x, y, width, height);
    QWidget* widget = widgetOf(hwnd);
    if (widget && widget->hasFocus() && QGuiApplication::instance())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

namespace detail {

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
