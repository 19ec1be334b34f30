#include "platform/ini/ini.h"

#include <QFile>
#include <algorithm>

#include "platform/files/bounded_read.h"
#include "platform/files/checked_write.h"
#include "platform/ini/ini_text.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"

namespace plat {
namespace {

bool hasLineBreak(std::u16string_view s) { return s.find_first_of(u"\r\n") != std::u16string_view::npos; }

// A name that would read back as something else: a line break splits it, "="
// ends a key, "]" ends a section, and a key starting with "[" is a header.
bool fitsOneLine(std::u16string_view section, std::u16string_view key) {
    std::size_t first = key.find_first_not_of(u" \t");
    bool keyIsHeader = first != std::u16string_view::npos && key[first] == u'[';
    return !hasLineBreak(section) && !hasLineBreak(key) && section.find(u']') == std::u16string_view::npos &&
           key.find(u'=') == std::u16string_view::npos && !keyIsHeader;
}

}  // namespace

std::u16string iniRead(const std::u16string& path, const std::u16string& section, const std::u16string& key,
                       const std::u16string& def, std::size_t maxBytes) {
    auto bytes = readBoundedFile(path);
    if (!bytes) return def;
    auto value = IniText(*bytes).value(section, key);
    if (!value) return def;
    return fromGbk(gbkCut(*value, maxBytes));
}

bool iniWrite(const std::u16string& path, const std::u16string& section, const std::u16string& key,
              const std::u16string& value) {
    if (!fitsOneLine(section, key)) return false;
    auto old = readBoundedFile(path);
    // A file that exists but cannot be read (or is far too large to be
    // settings) must not be replaced by one key.
    if (!old && QFile::exists(qtPath(path))) return false;
    IniText text(old.value_or(std::string()));
    std::u16string oneLine = value;
    std::replace_if(
        oneLine.begin(), oneLine.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
    const std::string bytes = toGbk(oneLine);
    // Every write replaces the whole file and waits for the disk: a value the
    // file holds already is left as it is (settings are written at each start).
    if (old && text.value(section, key) == bytes) return true;
    text.set(section, key, bytes);
    return writeFileWhole(path, text.bytes());
}

}  // namespace plat
