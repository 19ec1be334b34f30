// The lines of the new-document template, read like a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jprtf {

std::vector<std::string> newDocumentLines();

// A new song's play lines for its one track, heard in the middle (pan 64). A
// track's play line that lacks values is completed from them, so that the
// track plays as a new song's does.
inline constexpr std::string_view kNewSongTrackLine = "\\playinfo,TRACK:0|127|3|64|0|-1|0|0";
std::string newSongPlayOrderLine();

}  // namespace jprtf
