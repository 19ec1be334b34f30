// Images loaded from files or bytes, and the encoders that save them: JPEG with
// a quality, PNG, BMP and GIF (256-colour palette). Saves replace the target only
// when the whole file was written.
#pragma once

#include <QByteArray>
#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gdiplus/gdiplus_types.h"

namespace plat::gdiplus {

class Image {
  public:
    Image() = default;
    explicit Image(QImage pixels);

    // Ok, or FileNotFound / UnknownImageFormat with an empty image.
    static Image fromFile(std::u16string_view path);
    // Ok, or InvalidParameter / UnknownImageFormat with an empty image.
    static Image fromBytes(std::span<const uint8_t> bytes);

    Status status() const { return status_; }
    bool isNull() const { return pixels_.isNull(); }
    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    const QImage& pixels() const { return pixels_; }

  private:
    QImage pixels_;
    Status status_ = InvalidParameter;
};

// A 16-byte encoder identifier.
using Clsid = std::array<uint8_t, 16>;

enum class ImageFormat { Bmp, Emf, Wmf, Jpeg, Png, Gif, Tiff, Ico };

// The identifier of the built-in encoder for a format.
Clsid encoderClsid(ImageFormat format);

// Saves with the encoder the identifier names; quality (0 to 100) is read by the
// JPEG encoder only. Encoders this layer does not offer (EMF, WMF, TIFF, ICO)
// answer NotImplemented, an unknown identifier InvalidParameter, an empty image
// InvalidParameter, a failed encoding GenericError and a file that cannot be
// written AccessDenied (plat::lastWriteFailure() says why).
Status saveImage(const Image& image, std::u16string_view path, const Clsid& encoder,
                 std::optional<int32_t> quality = std::nullopt);
// The two halves of a save, for encoding away from the thread that writes:
// the file's bytes (the statuses of saveImage but AccessDenied), and the
// bytes written in place of the file (Ok or AccessDenied). Encoding is safe
// on any thread.
Status encodeImage(const Image& image, const Clsid& encoder, std::optional<int32_t> quality, QByteArray& bytes);
Status writeImageFile(const QByteArray& bytes, std::u16string_view path);

}  // namespace plat::gdiplus
