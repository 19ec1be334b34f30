#include "editor/control/edit_area.h"

#include <QPainter>

EditArea::EditArea(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void EditArea::paintImage() {
    if (!testAttribute(Qt::WA_WState_InPaintEvent)) return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(100, 100, 100));
    if (image) painter.drawImage(0, 0, image());
}

// Reached only when the editor passes a paint on (while a document loads):
// the last composed picture stays.
void EditArea::paintEvent(QPaintEvent*) { paintImage(); }

void EditArea::resizeEvent(QResizeEvent*) {
    if (resized) resized();
}
