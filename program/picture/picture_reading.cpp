#include "program/picture/picture_reading.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "program/picture/picture_structure.h"

namespace picture_reading {
namespace {

// More pixels than this a picture file may not claim: a page scanned at
// 1200 dpi holds about half as many.
constexpr qint64 kMaxPicturePixels = qint64{16384} * 16384;
// How much of a picture decoded whole is made 32-bit at a time while it is
// made smaller.
constexpr qint64 kBandBytes = qint64{16} << 20;

// Qt's own limit on one decoded picture, for the one reading: what Qt counts
// for it (never less than 32 bits a pixel) once the header has been found
// within the bound, else the bound itself.
class AllocationLimit {
  public:
    explicit AllocationLimit(qint64 bytes) : before_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(int(std::max(bytes, kReadingBytes) >> 20) + 1);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(before_); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

  private:
    int before_;
};

qint64 bytesOf(QSize size, int bitsPerPixel) {
    return (qint64{size.width()} * bitsPerPixel + 7) / 8 * size.height();
}

// The size to read a picture stored at `stored` so that, turned as its file
// asks, it is no wider than `width`; never larger than stored.
QSize readSize(QSize stored, QImageIOHandler::Transformations turn, int width) {
    const int shownWidth = turn & QImageIOHandler::TransformationRotate90 ? stored.height() : stored.width();
    if (shownWidth <= width) return stored;
    const double factor = double(width) / shownWidth;
    return {std::max(1, int(std::lround(stored.width() * factor))),
            std::max(1, int(std::lround(stored.height() * factor)))};
}

// The readers that make a picture smaller while they decode it, a few lines at
// a time: JPEG's, and PNG's for 8-bit colour stored line after line.
bool readsSmaller(const QByteArray& format, QImage::Format decoded, QByteArrayView bytes) {
    if (format == "jpeg") return true;
    const bool interlaced = bytes.size() > 28 && bytes[28] != 0;  // the header's interlace method
    return format == "png" && !interlaced &&
           (decoded == QImage::Format_RGB32 || decoded == QImage::Format_ARGB32);
}

// A pixel's bits as its reader decodes it. GIF's does not say, and decodes to
// 32 bits; any other that does not say is counted at the widest, 64.
int decodedBits(const QByteArray& format, QImage::Format decoded) {
    if (decoded != QImage::Format_Invalid) return QImage::toPixelFormat(decoded).bitsPerPixel();
    return format == "gif" ? 32 : 64;
}

// What reading the picture takes, by its header: what its reader decodes,
// and the picture made to be shown, held twice while it is handed on.
qint64 bytesToRead(QSize stored, QImage::Format decoded, const QByteArray& format, QByteArrayView bytes,
                   QSize shown) {
    const qint64 handedOn = 2 * bytesOf(shown, 32);
    if (readsSmaller(format, decoded, bytes))
        return handedOn + bytesOf(shown, 32) +
               (format == "jpeg" ? picture_structure::JpegWholeBytes(bytes) : 0);
    return handedOn + bytesOf(stored, decodedBits(format, decoded));
}

// The picture at the given size, made smaller a band of rows at a time so that
// only a band, never the whole picture, is made 32-bit on the way. Null when
// the memory for it runs out.
QImage scaledInBands(const QImage& whole, QSize size) {
    QImage shown(size, whole.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (shown.isNull()) return {};
    // Whole shown rows to a band: source rows per shown row, rounded up.
    const qint64 step = (whole.height() + size.height() - 1) / size.height();
    const int bandRows = int(std::max(step, kBandBytes / (qint64{whole.width()} * 8) / step * step));
    QPainter painter(&shown);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int top = 0; top < whole.height(); top += bandRows) {
        const int rows = std::min(bandRows, whole.height() - top);
        const int from = int(qint64{top} * size.height() / whole.height());
        const int to = int(qint64{top + rows} * size.height() / whole.height());
        if (to == from) continue;
        const QImage band =
            whole.copy(0, top, whole.width(), rows)
                .scaled(size.width(), to - from, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (band.isNull()) return {};
        painter.drawImage(0, from, band);
    }
    return shown;
}

// Whether a reading that failed failed for want of memory: the picture its
// reader decodes cannot be made now.
bool memoryRanOut(QSize stored, QImage::Format decoded) {
    return stored.isValid() &&
           QImage(stored, decoded == QImage::Format_Invalid ? QImage::Format_RGB32 : decoded).isNull();
}

}  // namespace

Picture Read(const QString& path, int width) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The file's bytes as they lie on the disk, for the walks through its
    // structure; none for a file that cannot be mapped.
    const uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    const QByteArrayView bytes = mapped ? QByteArrayView(mapped, file.size()) : QByteArrayView();
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    const QSize stored = reader.size();
    const QImage::Format decoded = reader.imageFormat();
    if (stored.isValid()) {
        if (qint64{stored.width()} * stored.height() > kMaxPicturePixels) return {Outcome::TooLarge, {}};
        const QSize shown = readSize(stored, reader.transformation(), width);
        if (bytesToRead(stored, decoded, format, bytes, shown) > kReadingBytes)
            return {Outcome::TooLarge, {}};
        if (readsSmaller(format, decoded, bytes)) reader.setScaledSize(shown);
    }
    QImage image;
    {
        const AllocationLimit limit(stored.isValid() ? bytesOf(stored, 32) : 0);
        image = reader.read();
    }
    if (image.isNull())
        return {memoryRanOut(stored, decoded) ? Outcome::OutOfMemory : Outcome::Unreadable, {}};
    if (image.width() > width) {
        image = scaledInBands(image, readSize(image.size(), {}, width));
        if (image.isNull()) return {Outcome::OutOfMemory, {}};
    }
    const bool cutShort = !bytes.isEmpty() && picture_structure::CutShort(format, bytes);
    return {cutShort ? Outcome::CutShort : Outcome::Whole, std::move(image)};
}

}  // namespace picture_reading
