// The lines of the new-document template, read like a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jprtf {

std::vector<std::string> newDocumentLines();

// A new song's play lines: its tempo and metre, and its one track, heard in
// the middle (pan 64). A song without play settings takes the first, and a
// track's play line that lacks values is completed from the second, so that
// both play as a new song does.
inline constexpr std::string_view kNewSongMainLine = "\\playinfo,MAIN:1|1|120|-1|127|3|0";
inline constexpr std::string_view kNewSongTrackLine = "\\playinfo,TRACK:0|127|3|64|0|-1|0|0";
std::string newSongPlayOrderLine();

}  // namespace jprtf
