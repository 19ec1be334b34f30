/*
 * Looks a shape code up in a small table, falling back to the arrow, and applies the result to the
 * window's widget, if it has one.
 */
#include "platform/window/cursor.h"

#include <QWidget>
#include <utility>

namespace plat {

namespace {

constexpr std::pair<int, Qt::CursorShape> kShapes[] = {
    {3, Qt::IBeamCursor},   {5, Qt::SizeAllCursor},   {6, Qt::SizeBDiagCursor},
    {7, Qt::SizeVerCursor}, {8, Qt::SizeFDiagCursor}, {9, Qt::SizeHorCursor},
};

Qt::CursorShape shapeOf(int code) {
    for (const auto& [shapeCode, shape] : kShapes)
        if (shapeCode == code) return shape;
    return Qt::ArrowCursor;
}

}  // namespace

void setCursorShape(Hwnd hwnd, int shape) {
    QWidget* widget = widgetOf(hwnd);
    if (!widget) return;
    const Qt::CursorShape wanted = shapeOf(shape);
    // Repeated calls with the same code leave the widget's cursor untouched.
    if (widget->cursor().shape() != wanted) widget->setCursor(wanted);
}

}  // namespace plat
