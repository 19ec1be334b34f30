#include "program/window/splitter_bar.h"

#include <QMouseEvent>

namespace {

int buttonNumber(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setMouseTracking(true);
    SetBackColor(kSplitterRest);
}

void SplitterBar::SetBackColor(int32_t colour) {
    colour_ = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    setPalette(palette);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) onMouseDown(buttonNumber(event->button()), int(event->position().y()));
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) onMouseMove(int(event->position().y()));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseUp) onMouseUp(buttonNumber(event->button()));
}
