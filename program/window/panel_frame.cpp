/*
 * Lets panels be moved by drag and drop. A press on a frame with onPress set runs that callback
 * and then DragPanel, which marks the drag with the kPanelMime type. The frame or client area
 * under the pointer takes the drag only on its own surface and hands the height of the drop to
 * onDrop. The receivers check the type alone, so the owner has to learn from onPress which panel
 * is moving.
 */
#include "program/window/panel_frame.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

PanelFrame::PanelFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(colours);
    // Without tracking Qt reports moves only while a button is held, and onMouseMove is meant for
    // the bare pointer too.
    setMouseTracking(true);
}

void PanelFrame::mousePressEvent(QMouseEvent* event) {
    if (onPress) {
        onPress();
        // This blocks in the drag's own event loop until the drop or a cancel, so anything the
        // drop needs must be set in onPress before it.
        DragPanel(this);
        return;
    }
    QGroupBox::mousePressEvent(event);
}

void PanelFrame::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) onMouseMove(event->position().toPoint().x());
    QGroupBox::mouseMoveEvent(event);
}

void PanelFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Accepted at any position, even over a child: a widget that refuses the enter event gets no
    // move events, and those decide the exact spot.
    if (onDrop && event->mimeData()->hasFormat(kPanelMime)) event->acceptProposedAction();
}

void PanelFrame::dragMoveEvent(QDragMoveEvent* event) {
    if (onDrop && IsPanelDropOnSurface(this, event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PanelFrame::dropEvent(QDropEvent* event) {
    if (!onDrop || !IsPanelDropOnSurface(this, event)) return;
    event->acceptProposedAction();
    onDrop(event->position().toPoint().y());
}

void DragPanel(QWidget* source) {
    // Neither object is deleted here: the drag owns the data, and Qt disposes of the drag once it
    // has ended.
    auto* drag = new QDrag(source);
    auto* data = new QMimeData;
    data->setData(kPanelMime, QByteArray());
    drag->setMimeData(data);
    // The picture under the pointer is half the panel's width, 200 pixels becoming 100. A width of
    // 1 would halve to 0, so it is held at 1.
    drag->setPixmap(source->grab().scaledToWidth(std::max(1, source->width() / 2)));
    drag->exec(Qt::MoveAction);
}

bool IsPanelDropOnSurface(QWidget* target, const QDropEvent* event) {
    // childAt gives null where no visible child lies under the point.
    return event->mimeData()->hasFormat(kPanelMime) && !target->childAt(event->position().toPoint());
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (onClick) onClick();
    // Keeps the press from going on to the parent panel, where it would start a drag.
    event->accept();
}

void ClientArea::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kPanelMime)) event->acceptProposedAction();
}

void ClientArea::dragMoveEvent(QDragMoveEvent* event) {
    if (IsPanelDropOnSurface(this, event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ClientArea::dropEvent(QDropEvent* event) {
    if (!IsPanelDropOnSurface(this, event)) return;
    event->acceptProposedAction();
    if (onDrop) onDrop(event->position().toPoint().y());
}
