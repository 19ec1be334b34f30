// Settings files: one value of a section of an INI file, read and written the
// way the system's private-profile service does it (case-insensitive section
// and key, trimmed values, file and section created on write, other lines
// kept), with GBK text on disk.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace plat {

inline constexpr std::size_t kIniNoLimit = std::numeric_limits<std::size_t>::max();

// The value of key in section of the file at path, or def when the file,
// section or key is missing, or the file is far too large to be settings
// (kOwnFileLimit). At most maxBytes GBK bytes come back, cut on a
// character boundary. The path may use "/" or "\\".
std::u16string iniRead(const std::u16string& path, const std::u16string& section, const std::u16string& key,
                       const std::u16string& def = u"", std::size_t maxBytes = kIniNoLimit);

// Sets key = value in section, creating the file, the section or the key as
// needed; the file is replaced only once the new text is fully written. A line
// break in the value is written as a space, so a value cannot add lines of its
// own; a section or key that cannot stand on one line is refused. False when
// refused or when the file cannot be read or written; the file is then as it
// was.
bool iniWrite(const std::u16string& path, const std::u16string& section, const std::u16string& key,
              const std::u16string& value);

}  // namespace plat
