// Settings files and file names: one value of an INI file, whether a file
// exists, the desktop folder, and the name and extension of a path. Holds no
// state. Paths may use "/" or "\\".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ReadWriteIni {
  public:
    // The longest value the settings reader hands back, in GBK bytes.
    static constexpr std::size_t kValueLimit = 254;

    // The key's value in the section, "" when the file, section or key is
    // missing; cut to maxBytes GBK bytes on a character boundary. ValType is
    // not used. Readers of long texts pass plat::kIniNoLimit.
    std::u16string ReadINIFile(const std::u16string& AppName, const std::u16string& CurSection,
                               const std::u16string& Filename, int32_t ValType = 0,
                               std::size_t maxBytes = kValueLimit) const;
    // Writes key = value, creating file, section or key. False when refused or
    // when the file could not be written; the file is then as it was.
    bool WriteINIFile(const std::u16string& AppName, const std::u16string& CurSection,
                      const std::u16string& SectionVal, const std::u16string& Filename) const;

    // True for an existing regular file; folders count as missing.
    bool FileExists(const std::u16string& Filename) const;
    std::u16string DeskTopPath() const;

    // "a/b/song.JpRtf" gives "song"; "" when the last dot is in a folder name.
    std::u16string GetFileNameNoExt(const std::u16string& FilePathFileName) const;
    // From the last dot to the end, dot included; ".txt" when there is no dot.
    std::u16string GetFileExtName(const std::u16string& FilePathFileName) const;
};
