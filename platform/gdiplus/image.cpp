/*
 * Loads images through Qt and saves them by way of encoder identifiers. A save resolves the
 * identifier to a format, the format to an entry of kWriters, encodes the pixels into memory and
 * only then writes the file. Loading never throws a failure at the caller but records it as the
 * status of an empty image. Encoding and writing are separate functions, and saveImage() runs one
 * after the other.
 */
#include "platform/gdiplus/image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

#include "platform/files/checked_write.h"
#include "platform/gdiplus/gif_writer.h"
#include "platform/gdiplus/png_writer.h"

namespace plat::gdiplus {
namespace {

QString qstr(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

// Encoder identifiers of the image formats, in the order of ImageFormat; the
// first word counts up from one base and the rest is shared.
constexpr uint32_t kEncoderBase = 0x557CF400;
constexpr uint32_t kEncoderOffsets[]{0, 3, 4, 1, 6, 2, 5, 7};  // Bmp Emf Wmf Jpeg Png Gif Tiff Ico
constexpr uint8_t kEncoderTail[]{0x1A, 0x04, 0x11, 0xD3, 0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E};

// The formats this layer writes: our own encoder, or else the Qt writer of the format.
struct Writer {
    ImageFormat format;
    // Null when Qt offers no fallback; the result of our own encoder is then final.
    const char* qtFormat;
    std::optional<QByteArray> (*own)(const QImage&);
};
constexpr Writer kWriters[]{{ImageFormat::Bmp, "bmp", nullptr},
                            {ImageFormat::Jpeg, "jpeg", nullptr},
                            {ImageFormat::Png, "png", encodePng},
                            {ImageFormat::Gif, nullptr, encodeGif}};

// Builds the identifier of each format and compares it whole. The loop ends at Ico, so that must
// stay the last enumerator for all formats to be found.
std::optional<ImageFormat> formatOf(const Clsid& encoder) {
    for (int i = 0; i <= int(ImageFormat::Ico); ++i)
        if (encoderClsid(ImageFormat(i)) == encoder) return ImageFormat(i);
    return std::nullopt;
}

// Our own encoder goes first. When it gives nothing, PNG falls through to the Qt writer, which is
// how images with an alpha channel are saved, while GIF has no Qt name and fails.
std::optional<QByteArray> encode(const QImage& pixels, const Writer& writer, std::optional<int32_t> quality) {
    if (writer.own)
        if (std::optional<QByteArray> bytes = writer.own(pixels); bytes || !writer.qtFormat) return bytes;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter qtWriter(&buffer, writer.qtFormat);
    // Values outside the range are clamped, so 150 becomes 100; without a quality Qt uses its
    // default.
    if (writer.format == ImageFormat::Jpeg && quality) qtWriter.setQuality(std::clamp(*quality, 0, 100));
    if (!qtWriter.write(pixels)) return std::nullopt;
    return bytes;
}

}  // namespace

// pixels_ is declared before status_ and so initialised first; the status therefore tests the
// member and not the moved-from argument.
Image::Image(QImage pixels) : pixels_(std::move(pixels)), status_(pixels_.isNull() ? InvalidParameter : Ok) {}

Image Image::fromFile(std::u16string_view path) {
    const QString name = qstr(path);
    Image image;
    if (!QFile::exists(name)) {
        image.status_ = FileNotFound;
        return image;
    }
    image = Image(QImageReader(name).read());
    // The constructor has already set InvalidParameter for an empty result; this replaces it,
    // since the file exists but could not be decoded.
    if (image.isNull()) image.status_ = UnknownImageFormat;
    return image;
}

Image Image::fromBytes(std::span<const uint8_t> bytes) {
    Image image;
    if (bytes.empty()) return image;
    // Wraps the caller's memory without copying it, so the span must stay valid until read()
    // returns.
    QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    image = Image(QImageReader(&buffer).read());
    if (image.isNull()) image.status_ = UnknownImageFormat;
    return image;
}

Clsid encoderClsid(ImageFormat format) {
    // The first word is stored lowest byte first: for Jpeg, with offset 1, it is 0x557CF401 and
    // the identifier begins 01 F4 7C 55. The shared tail fills the remaining 12 bytes.
    const uint32_t first = kEncoderBase + kEncoderOffsets[int(format)];
    Clsid id{uint8_t(first), uint8_t(first >> 8), uint8_t(first >> 16), uint8_t(first >> 24)};
    std::copy(std::begin(kEncoderTail), std::end(kEncoderTail), id.begin() + 4);
    return id;
}

// The identifier is judged before the image, so an unsupported format answers NotImplemented even
// for an empty image. The output bytes are replaced only on success.
Status encodeImage(const Image& image, const Clsid& encoder, std::optional<int32_t> quality, QByteArray& bytes) {
    const std::optional<ImageFormat> format = formatOf(encoder);
    if (!format) return InvalidParameter;
    const Writer* writer = nullptr;
    for (const Writer& w : kWriters)
        if (w.format == *format) writer = &w;
    if (!writer) return NotImplemented;
    if (image.isNull()) return InvalidParameter;
    std::optional<QByteArray> encoded = encode(image.pixels(), *writer, quality);
    if (!encoded) return GenericError;
    bytes = std::move(*encoded);
    return Ok;
}

Status writeImageFile(const QByteArray& bytes, std::u16string_view path) {
    // The old file stays until the new one is complete; lastWriteFailure()
    // says why a write failed.
    if (!writeFileWhole(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))))
        return AccessDenied;
    return Ok;
}

// Encoding finishes before the path is touched, so a failed encoding leaves an existing file as it
// was.
Status saveImage(const Image& image, std::u16string_view path, const Clsid& encoder,
                 std::optional<int32_t> quality) {
    QByteArray bytes;
    const Status encoded = encodeImage(image, encoder, quality, bytes);
    return encoded == Ok ? writeImageFile(bytes, path) : encoded;
}

}  // namespace plat::gdiplus
