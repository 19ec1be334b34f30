#include "editor/control/edit_area.h"

#include <QPainter>

#include "platform/caret/caret.h"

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
    if (const auto frame = focusFrame ? focusFrame() : std::nullopt) {
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(frame->adjusted(0, 0, -1, -1));
    }
    // The caret inverts what it covers.
    if (const auto caret = plat::caretToDraw(plat::windowOf(this))) {
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(caret->x, caret->y, caret->width, caret->height, Qt::white);
    }
}

// Reached only when the editor passes a paint on (while a document loads):
// the last composed picture stays.
void EditArea::paintEvent(QPaintEvent*) { paintImage(); }

void EditArea::resizeEvent(QResizeEvent*) {
    if (resized) resized();
}
