/*
 * Plays the input method's side towards one widget by sending it Qt events. They are delivered
 * synchronously, so the widget has handled each one when the call returns, and the events can live
 * on the stack. The widget is not owned and must outlive this object.
 */
#include "platform/ime/fake_input_method.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QPalette>
#include <QRect>
#include <QTextCharFormat>
#include <QWidget>

namespace plat {

void FakeInputMethod::compose(const std::u16string& preedit, std::optional<int> cursor,
                              std::optional<Highlight> highlight) {
    QList<QInputMethodEvent::Attribute> attributes;
    // The length is a visibility flag here: 1 shows the cursor, 0 would hide it.
    if (cursor) attributes.append({QInputMethodEvent::Cursor, *cursor, 1});
    if (highlight) {
        QTextCharFormat format;
        format.setBackground(QGuiApplication::palette().highlight());
        format.setForeground(QGuiApplication::palette().highlightedText());
        attributes.append({QInputMethodEvent::TextFormat, highlight->start, highlight->length, format});
    }
    QInputMethodEvent event(QString::fromStdU16String(preedit), attributes);
    QCoreApplication::sendEvent(widget_, &event);
}

void FakeInputMethod::commit(const std::u16string& text) {
    // The preedit text stays empty, so the commit also clears the composition.
    QInputMethodEvent event;
    event.setCommitString(QString::fromStdU16String(text));
    QCoreApplication::sendEvent(widget_, &event);
}

std::optional<QPoint> FakeInputMethod::compositionWindowAt() const {
    QInputMethodQueryEvent query(Qt::ImCursorRectangle);
    QCoreApplication::sendEvent(widget_, &query);
    const QVariant box = query.value(Qt::ImCursorRectangle);
    if (!box.isValid()) return std::nullopt;
    const QRect rect = box.toRect();
    // QRect::bottom() is one less than this sum: top 10 and height 20 give 30, not 29.
    return QPoint(rect.left(), rect.top() + rect.height());
}

}  // namespace plat
