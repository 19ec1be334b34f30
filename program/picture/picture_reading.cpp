#include "program/picture/picture_reading.h"

#include <sys/stat.h>

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/paths/paths.h"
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
bool readsSmaller(const QByteArray& format, QImage::Format decoded, const QByteArray& head) {
    if (format == "jpeg") return true;
    const bool interlaced = head.size() > 28 && head[28] != 0;  // the header's interlace method
    return format == "png" && !interlaced &&
           (decoded == QImage::Format_RGB32 || decoded == QImage::Format_ARGB32);
}

// A pixel's bits as its reader decodes it. GIF's does not say, and decodes to
// 32 bits; any other that does not say is counted at the widest, 64.
int decodedBits(const QByteArray& format, QImage::Format decoded) {
    if (decoded != QImage::Format_Invalid) return QImage::toPixelFormat(decoded).bitsPerPixel();
    return format == "gif" ? 32 : 64;
}

// What the JPEG reader holds of the picture: its decoder makes it at the
// fewest eighths of its size that still reach the size asked, and that is
// then made smaller to the size asked, through a 32-bit copy unless it is
// 32-bit already.
qint64 jpegPictureBytes(QSize stored, QImage::Format decoded, QSize shown) {
    const double factor =
        std::min(double(stored.width()) / shown.width(), double(stored.height()) / shown.height());
    const qint64 eighths = std::clamp<qint64>(qint64(std::ceil(8 / factor)), 1, 8);
    const QSize made(int((stored.width() * eighths + 7) / 8), int((stored.height() * eighths + 7) / 8));
    qint64 bytes = bytesOf(made, decodedBits("jpeg", decoded));
    if (made != shown)
        bytes += (decoded == QImage::Format_RGB32 ? 0 : bytesOf(made, 32)) + bytesOf(shown, 32);
    return bytes;
}

// What reading the picture takes: what its reader holds while it decodes,
// and the picture made to be shown, held twice while it is handed on.
qint64 bytesToRead(QSize whole, QImage::Format decoded, const QByteArray& format, bool smaller, qint64 held,
                   QSize shown) {
    const qint64 handedOn = 2 * bytesOf(shown, 32);
    if (!smaller) return handedOn + bytesOf(whole, decodedBits(format, decoded)) + held;
    if (format == "jpeg") return handedOn + jpegPictureBytes(whole, decoded, shown) + held;
    return handedOn + bytesOf(shown, 32);
}

// The picture at the given size, made smaller a band of rows at a time so that
// only a band, never the whole picture, is made 32-bit on the way. Only the
// rows from `from` to `to` are taken; the others are drawn blank. Null when
// the memory for it runs out.
QImage scaledInBands(const QImage& whole, QSize size, int from, int to) {
    QImage shown(size, whole.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (shown.isNull()) return {};
    shown.fill(Qt::white);
    // Whole shown rows to a band: source rows per shown row, rounded up.
    const qint64 step = (whole.height() + size.height() - 1) / size.height();
    const int bandRows = int(std::max(step, kBandBytes / (qint64{whole.width()} * 8) / step * step));
    QPainter painter(&shown);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int top = from; top < to; top += bandRows) {
        const int rows = std::min(bandRows, to - top);
        const int first = int(qint64{top} * size.height() / whole.height());
        const int last = int(qint64{top + rows} * size.height() / whole.height());
        if (last == first) continue;
        const QImage band =
            whole.copy(0, top, whole.width(), rows)
                .scaled(size.width(), last - first, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (band.isNull()) return {};
        painter.drawImage(0, first, band);
    }
    return shown;
}

// Whether a reading that failed failed for want of memory: the picture its
// reader decodes cannot be made now.
bool memoryRanOut(QSize whole, QImage::Format decoded) {
    return whole.isValid() &&
           QImage(whole, decoded == QImage::Format_Invalid ? QImage::Format_RGB32 : decoded).isNull();
}

// The first `end` bytes of an open file, as a device of their own: what a
// reader is given of a file whose last part is of no use to it.
class FilePart : public QIODevice {
  public:
    FilePart(QFile& file, qint64 end) : file_(file), end_(end) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Never past the file's end, should the file have been cut since.
    qint64 size() const override { return std::min(end_, file_.size()); }

  protected:
    qint64 readData(char* data, qint64 most) override {
        const qint64 wanted = std::min(most, end_ - pos());
        if (wanted <= 0) return 0;
        return file_.seek(pos()) ? file_.read(data, wanted) : -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QFile& file_;
    qint64 end_;
};

// What tells whether a file has changed: its size and when it was last
// written.
struct FileState {
    qint64 size = -1;
    qint64 modified = 0, modifiedNs = 0;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const QFile& file) {
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0) return {};
    return {st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

}  // namespace

std::function<void()> whileOpen;

Picture Read(const QString& path, int width) {
    // Opening a pipe waits for a writer, and reading a device may never end.
    if (plat::specialFileExists(path.toStdU16String())) return {Outcome::NotAFile, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const FileState opened = stateOf(file);
    if (whileOpen) whileOpen();
    const QByteArray head = file.peek(32);
    const QByteArray format = QImageReader::imageFormat(&file);
    const picture_structure::Walk walk = picture_structure::WalkFile(format, file, opened.size);
    FilePart part(file, walk.dataEnd);
    QImageReader reader(&part, format);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    const QSize whole = walk.decoded.isValid() ? walk.decoded : stored;
    const QImage::Format decoded = reader.imageFormat();
    if (stored.isValid()) {
        if (qint64{whole.width()} * whole.height() > kMaxPicturePixels) return {Outcome::TooLarge, {}};
        const QSize shown = readSize(stored, reader.transformation(), width);
        const bool smaller = readsSmaller(format, decoded, head);
        if (bytesToRead(whole, decoded, format, smaller, walk.heldBytes, shown) > kReadingBytes)
            return {Outcome::TooLarge, {}};
        if (smaller) reader.setScaledSize(shown);
    }
    QImage image;
    {
        const AllocationLimit limit(whole.isValid() ? bytesOf(whole, 32) : 0);
        image = reader.read();
    }
    const bool changed = walk.changed || stateOf(file) != opened;
    if (image.isNull())
        return {!changed && memoryRanOut(whole, decoded) ? Outcome::OutOfMemory : Outcome::Unreadable, {}};
    const bool rowsAsStored = image.size() == stored;
    const int from = rowsAsStored ? std::max(0, walk.heldFrom) : 0;
    const int to = rowsAsStored ? std::min(image.height(), walk.heldTo) : image.height();
    if (image.width() > width || from > 0 || to < image.height()) {
        image = scaledInBands(image, readSize(image.size(), {}, width), from, to);
        if (image.isNull()) return {Outcome::OutOfMemory, {}};
    }
    return {walk.cutShort || changed ? Outcome::CutShort : Outcome::Whole, std::move(image)};
}

}  // namespace picture_reading
