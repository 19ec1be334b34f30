// The skin pictures the library carries: PNG files stored in sets, each set
// named in upper case and holding pictures numbered by ids.
#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>

#include "platform/gdiplus/image.h"

// The bytes of the PNG file stored under the set and id, the set name compared
// without regard to case; nothing when the set or the id is absent.
std::optional<QByteArray> readSkinImage(std::u16string_view set, int id);

// The same picture decoded: each is decoded the first time it is asked for and
// kept, since every redraw of every button draws its pictures again. An empty
// image (not Ok) when the picture is absent or cannot be decoded.
plat::gdiplus::Image skinPicture(std::u16string_view set, int id);
