/*
 * Paints the bar in one colour and forwards presses, moves and releases to the callbacks that are
 * set. It keeps no drag state of its own.
 */
#include "program/window/splitter_bar.h"

#include <QMouseEvent>

#include "program/window/event_hook.h"

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    // Moves are reported without a button too, so the window can set the cursor on hovering.
    setMouseTracking(true);
    SetBackColor(kSplitterRest);
}

void SplitterBar::SetBackColor(int32_t colour) {
    colour_ = colour;
    QPalette palette = this->palette();
    // Red is the lowest byte: 0xFF0000 gives red 0, green 0, blue 255.
    palette.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    setPalette(palette);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) onMouseDown(MouseButtonNumber(event->button()), int(event->position().y()));
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    // During a drag y may be negative or exceed the bar's height, as Qt keeps sending moves to the
    // pressed widget.
    if (onMouseMove) onMouseMove(int(event->position().y()));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseUp) onMouseUp(MouseButtonNumber(event->button()));
}
