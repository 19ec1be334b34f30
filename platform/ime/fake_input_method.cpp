#include "platform/ime/fake_input_method.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QRect>
#include <QWidget>

namespace plat {

void FakeInputMethod::compose(const std::u16string& preedit, std::optional<int> cursor) {
    QList<QInputMethodEvent::Attribute> attributes;
    if (cursor) attributes.append({QInputMethodEvent::Cursor, *cursor, 1});
    QInputMethodEvent event(QString::fromStdU16String(preedit), attributes);
    QCoreApplication::sendEvent(widget_, &event);
}

void FakeInputMethod::commit(const std::u16string& text) {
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
    return QPoint(rect.left(), rect.top() + rect.height());
}

}  // namespace plat
