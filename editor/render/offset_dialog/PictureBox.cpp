/*
 * Paints the damaged part of the box from its surface, one to one since both share a fixed size.
 */
#include "editor/render/offset_dialog/PictureBox.h"

#include <QPaintEvent>
#include <QPainter>

PictureBox::PictureBox(QSize size, QWidget* parent) : QWidget(parent), surface_(size) { setFixedSize(size); }

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), surface_.image(), event->rect());
}
