#include "platform/ime/ime.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QRect>
#include <QTextCharFormat>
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

std::optional<uint32_t> colourOf(const QBrush& brush) {
    if (brush.style() == Qt::NoBrush) return std::nullopt;
    return brush.color().rgb() & 0xFFFFFFu;
}

// A format the input method gives a part of the text, as far as it lies in it.
std::optional<CompositionMark> markOf(const QInputMethodEvent::Attribute& a, int size) {
    const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
    const int start = std::clamp(a.start, 0, size);
    const int end = std::clamp(a.start + a.length, start, size);
    CompositionMark mark{start, end - start, colourOf(format.foreground()), colourOf(format.background())};
    if (!format.isValid() || mark.length == 0 || (!mark.ink && !mark.background)) return std::nullopt;
    return mark;
}

// The cursor stands after the text unless the input method places or hides
// it; the parts it formats are drawn as it asks, as text fields draw them.
Composition compositionIn(const QInputMethodEvent& event) {
    const QString text = event.preeditString();
    const int size = int(text.size());
    Composition c{text.toStdU16String(), size, true, {}};
    for (const QInputMethodEvent::Attribute& a : event.attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            c.cursor = std::clamp(a.start, 0, size);
            c.cursorShown = a.length != 0;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            if (const std::optional<CompositionMark> mark = markOf(a, size)) c.marks.push_back(*mark);
        }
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
