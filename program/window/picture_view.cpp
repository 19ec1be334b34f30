/*
 * Shows a picture file at the view's width. PicturePath reads the file once into picture_, and
 * ShowScaled makes the displayed copy from that after each resize, so repeated resizing does not
 * add up losses. The path, time and size kept with the picture let Shows tell whether the file
 * must be read again.
 */
#include "program/window/picture_view.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

PictureView::PictureView(QWidget* parent) : QScrollArea(parent), image_(new QLabel) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(image_);
    // A press may land on the label or on the empty viewport around it, so both are watched.
    viewport()->installEventFilter(this);
    image_->installEventFilter(this);
}

picture_reading::Outcome PictureView::PicturePath(const std::u16string& path) {
    const QFileInfo file(QString::fromStdU16String(path));
    // Time and size are taken before the read. If the file is rewritten meanwhile, Shows finds a
    // difference later and the file is read again.
    const QDateTime modified = file.lastModified();
    const qint64 bytes = file.size();
    picture_reading::Picture read = picture_reading::Read(file.filePath(), widestView());
    // Returns before any member changes, so the old picture keeps its own path, time and size.
    if (read.image.isNull()) return read.outcome;
    picture_ = QPixmap::fromImage(std::move(read.image));
    path_ = path;
    modified_ = modified;
    bytes_ = bytes;
    ShowScaled();
    verticalScrollBar()->setValue(0);
    return read.outcome;
}

bool PictureView::Shows(const std::u16string& path) const {
    // The names are compared as text, so another spelling of the same file counts as a different
    // one.
    if (path != path_) return false;
    const QFileInfo file(QString::fromStdU16String(path));
    return file.lastModified() == modified_ && file.size() == bytes_;
}

// As wide as the desktop, so that no later widening of the window shows the
// picture coarser than it is.
int PictureView::widestView() const {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return std::max(viewport()->width(), screen ? screen->virtualSize().width() : 0);
}

void PictureView::ShowScaled() {
    if (picture_.isNull()) return;
    const int width = std::max(1, viewport()->width());
    // The height follows in proportion: a picture of 2000 by 3000 in a view 500 wide becomes 500
    // by 750. Narrower pictures are enlarged.
    const QPixmap scaled = picture_.scaledToWidth(width, Qt::SmoothTransformation);
    image_->setPixmap(scaled);
    // The scroll area does not size its widget by itself here, and its scroll range follows the
    // label's size.
    image_->resize(scaled.size());
}

void PictureView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    ShowScaled();
}

bool PictureView::eventFilter(QObject* watched, QEvent* event) {
    // The press is only reported, not consumed; the base class still handles it.
    if (event->type() == QEvent::MouseButtonPress && onFirstEvent) onFirstEvent();
    return QScrollArea::eventFilter(watched, event);
}
