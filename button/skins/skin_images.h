// The skin pictures the library carries: PNG files stored in sets, each set
// named in upper case and holding pictures numbered by ids.
#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>

// The bytes of the PNG file stored under the set and id, the set name compared
// without regard to case; nothing when the set or the id is absent.
std::optional<QByteArray> readSkinImage(std::u16string_view set, int id);
