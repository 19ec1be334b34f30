// The one way the program writes a file: the new bytes go to a temporary file
// in the target's folder, every write is checked and the file synced, and only
// then does a rename put it in the target's place. A write that fails, on a
// full disk or otherwise, leaves the old file byte for byte. Where the
// filesystem allows, the temporary file has no name until it is complete, so
// a process killed while writing leaves nothing beside the target.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Replaces the file at path (which may use "/" or "\\") with bytes. False when
// any step failed; lastWriteFailure() then says why. The file keeps the old
// one's permissions, or gets those of any new file the process creates.
bool writeFileWhole(std::u16string_view path, std::string_view bytes);

// A system error (errno) in the user's words: a full disk says so, anything
// else gives the system's own reason.
std::string writeFailureText(int systemError);

// Why the last failed write of this thread failed, in the user's words: a full
// disk says so, anything else gives the system's own reason.
std::string lastWriteFailure();

}  // namespace plat
