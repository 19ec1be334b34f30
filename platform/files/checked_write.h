// The one way the program writes a file: the new bytes go to a temporary file
// in the target's folder, every write is checked and the file synced, and only
// then does a rename put it in the target's place. A write that fails, on a
// full disk or otherwise, leaves the old file byte for byte. Where the
// filesystem allows, the temporary file has no name until it is complete, so
// a process killed while writing leaves nothing beside the target.
//
// A file in a folder that takes no new file, or one with other names (hard
// links), is rewritten where it is instead, after its old bytes are copied to
// the user's folder (the temporary folder for a user without one); they are
// put back if the rewrite fails. Two such rewrites of one file, by this
// program or another copy of it, take turns rather than mix; one that finds
// the file held by another program for a few seconds fails, saying that the
// file is in use, and leaves it as it was. Nothing is
// written over a folder, a device, a FIFO or a socket, or over a file the
// user may not write.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Replaces the file at path (which may use "/" or "\\") with bytes. False when
// any step failed; lastWriteFailure() then says why. The file keeps the old
// one's permissions and, where the process may give them, its owner and group;
// a new file gets the permissions of any file the process creates.
bool writeFileWhole(std::u16string_view path, std::string_view bytes);

// A system error (errno) in the user's words: a full disk says so, anything
// else gives the reason opening a file gives.
std::string writeFailureText(int systemError);

// Why the last failed write of this thread failed, in the user's words.
std::string lastWriteFailure();

}  // namespace plat
