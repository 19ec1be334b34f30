#include "platform/window/cursor.h"

#include <QWidget>

namespace plat {

void setCursorShape(Hwnd hwnd, int shape) {
    QWidget* widget = widgetOf(hwnd);
    if (!widget) return;
    const Qt::CursorShape wanted = shape == 3 ? Qt::IBeamCursor : Qt::ArrowCursor;
    if (widget->cursor().shape() != wanted) widget->setCursor(wanted);
}

}  // namespace plat
