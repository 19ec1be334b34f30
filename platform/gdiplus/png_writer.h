// PNG encoding of an opaque image, chosen for speed while every pixel stays
// exact: grey pages as 8-bit grey, pages of at most 256 colours with a
// palette, other pages as 24-bit colour; a fast compression level, and the
// filter that suits each kind.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace plat::gdiplus {

// Nothing for an empty image, or one with transparent pixels (Qt's writer
// keeps those).
std::optional<QByteArray> encodePng(const QImage& image);

}  // namespace plat::gdiplus
