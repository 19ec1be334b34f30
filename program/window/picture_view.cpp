#include "program/window/picture_view.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// More pixels than this a picture file may not claim: a page scanned at
// 1200 dpi holds about half as many, and a file claiming more is refused
// before anything of it is decoded.
constexpr qint64 kMaxPicturePixels = qint64{16384} * 16384;
// The most a pixel takes when a format can only be decoded whole (four
// channels of 16 bits) before it is made smaller.
constexpr qint64 kWholePixelBytes = 8;

// Lets one reading take what a whole decode of a picture within the limit
// needs, and puts Qt's limit back afterwards.
class AllocationLimit {
  public:
    explicit AllocationLimit(QSize size) : before_(QImageReader::allocationLimit()) {
        if (!size.isValid()) return;
        const qint64 megabytes = (qint64{size.width()} * size.height() * kWholePixelBytes >> 20) + 1;
        if (before_ != 0 && megabytes > before_) QImageReader::setAllocationLimit(int(megabytes));
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(before_); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

  private:
    int before_;
};

// The size to read a picture stored at `stored` so that, turned as its file
// asks, it is no wider than `width`; never larger than stored.
QSize readSize(QSize stored, QImageIOHandler::Transformations turn, int width) {
    const int shownWidth = turn & QImageIOHandler::TransformationRotate90 ? stored.height() : stored.width();
    if (shownWidth <= width) return stored;
    const double factor = double(width) / shownWidth;
    return {std::max(1, int(std::lround(stored.width() * factor))),
            std::max(1, int(std::lround(stored.height() * factor)))};
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QScrollArea(parent), image_(new QLabel) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(image_);
    viewport()->installEventFilter(this);
    image_->installEventFilter(this);
}

PictureView::Reading PictureView::PicturePath(const std::u16string& path) {
    QImageReader reader(QString::fromStdU16String(path));
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid()) {
        if (qint64{stored.width()} * stored.height() > kMaxPicturePixels) return Reading::TooLarge;
        reader.setScaledSize(readSize(stored, reader.transformation(), widestView()));
    }
    const AllocationLimit limit(stored);
    const QImage image = reader.read();
    if (image.isNull()) return Reading::Unreadable;
    picture_ = QPixmap::fromImage(image);
    path_ = path;
    ShowScaled();
    verticalScrollBar()->setValue(0);
    return Reading::Shown;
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
