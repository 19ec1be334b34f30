/*
 * Forwards settings and file queries to the platform layer, and splits file names by plain text
 * search without touching the disk.
 */
#include "tools/files/ReadWriteIni.h"

#include "platform/ini/ini.h"
#include "platform/paths/paths.h"

namespace {

constexpr std::u16string_view kSeparators = u"/\\";

}  // namespace

std::u16string ReadWriteIni::ReadINIFile(const std::u16string& AppName, const std::u16string& CurSection,
                                         const std::u16string& Filename, int32_t ValType,
                                         std::size_t maxBytes) const {
    return plat::iniRead(Filename, AppName, CurSection, u"", maxBytes);
}

bool ReadWriteIni::WriteINIFile(const std::u16string& AppName, const std::u16string& CurSection,
                                const std::u16string& SectionVal, const std::u16string& Filename) const {
    return plat::iniWrite(Filename, AppName, CurSection, SectionVal);
}

bool ReadWriteIni::FileExists(const std::u16string& Filename) const { return plat::fileExists(Filename); }

std::u16string ReadWriteIni::DeskTopPath() const { return plat::desktopDir(); }

std::u16string ReadWriteIni::GetFileNameNoExt(const std::u16string& FilePathFileName) const {
    std::size_t sep = FilePathFileName.find_last_of(kSeparators);
    std::size_t start = sep == std::u16string::npos ? 0 : sep + 1;
    // Only the last dot counts, so "a/song.tar.gz" gives "song.tar", and a name such as ".cfg"
    // gives an empty string.
    std::size_t dot = FilePathFileName.rfind(u'.');
    if (dot == std::u16string::npos) return FilePathFileName.substr(start);
    // In "a.b/song" the dot is at 1 and the name starts at 4; without this test the length dot -
    // start would wrap round to a huge unsigned value.
    if (dot < start) return {};
    return FilePathFileName.substr(start, dot - start);
}

std::u16string ReadWriteIni::GetFileExtName(const std::u16string& FilePathFileName) const {
    std::size_t dot = FilePathFileName.rfind(u'.');
    if (dot == std::u16string::npos) return u".txt";
    // The dot stays in, so "song." gives just ".".
    return FilePathFileName.substr(dot);
}
