// The drum editor's files: the percussion sound names of its rows and the
// template file "DrumMod.dat" (consecutive 103-byte patterns, no header).
#pragma once

#include <string>
#include <vector>

#include "tools/records/MusicRecords.h"

// "genmidi1.txt" in the data folder.
std::u16string DrumSoundListPath();
// The 75 names, line i naming note i + 13; names a missing or short file
// lacks are numbered, and the lack is reported once.
std::vector<std::u16string> LoadDrumSoundNames(const std::u16string& path);

// The user's template file, where saves go, seeded from the data folder on
// first use.
std::u16string DrumTemplatePath();
// The file the templates are read from: the user's, or the data folder's while
// the user's copy cannot be made.
std::u16string DrumTemplateSource();
// Every whole record of the file; a trailing fragment is left out. A missing
// file or one that cannot be read gives no records, and one far
// larger than any real list (kOwnFileLimit) is not read: the user is told and
// the file stays as it is.
std::vector<XjDrumData> LoadModFile(const std::u16string& path);
