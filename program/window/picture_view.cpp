#include "program/window/picture_view.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QScrollBar>

PictureView::PictureView(QWidget* parent) : QScrollArea(parent), image_(new QLabel) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(image_);
    viewport()->installEventFilter(this);
    image_->installEventFilter(this);
}

bool PictureView::PicturePath(const std::u16string& path) {
    QImageReader reader(QString::fromStdU16String(path));
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return false;
    picture_ = QPixmap::fromImage(image);
    path_ = path;
    ShowScaled();
    verticalScrollBar()->setValue(0);
    return true;
}

void PictureView::ShowScaled() {
    if (picture_.isNull()) return;
    const int width = std::max(1, viewport()->width());
    const QPixmap scaled = picture_.scaledToWidth(width, Qt::SmoothTransformation);
    image_->setPixmap(scaled);
    image_->resize(scaled.size());
}

void PictureView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    ShowScaled();
}

bool PictureView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && onFirstEvent) onFirstEvent();
    return QScrollArea::eventFilter(watched, event);
}
