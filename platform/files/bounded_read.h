// Reading the program's own small files (settings, help texts, drum
// templates) with a bound: no real one comes near a few megabytes, so a larger
// one is not read at all and is left as it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

inline constexpr std::size_t kOwnFileLimit = std::size_t{4} << 20;

// The bytes of the regular file at path, or nothing when it is missing, cannot
// be read, is no regular file (a pipe would never end) or holds more than
// limit bytes.
std::optional<std::string> readBoundedFile(std::u16string_view path, std::size_t limit = kOwnFileLimit);

// True for an existing file of more than limit bytes.
bool fileTooLarge(std::u16string_view path, std::size_t limit = kOwnFileLimit);

// "文件“path”太大……" with what the program does instead, for the user.
std::u16string tooLargeText(std::u16string_view path, std::u16string_view instead);

}  // namespace plat
