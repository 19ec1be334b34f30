// GIF encoding of an image through giflib, with a palette of at most 256 colours:
// the image's own colours when it has that few, else a fixed 6x7x6 colour cube.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace plat::gdiplus {

std::optional<QByteArray> encodeGif(const QImage& image);

}  // namespace plat::gdiplus
