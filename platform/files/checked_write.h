// The one way the program writes a file: the new bytes go to a temporary file
// beside the target, every write is checked and the file synced, and only then
// does a rename put it in the target's place. A write that fails, on a full
// disk or otherwise, leaves the old file byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Replaces the file at path (which may use "/" or "\\") with bytes. False when
// any step failed; lastWriteFailure() then says why.
bool writeFileWhole(std::u16string_view path, std::string_view bytes);

// For a writer that makes its own temporary file beside the target: syncs it,
// gives it the target's permissions and renames it over the target. False,
// with the temporary file removed, when any step failed.
bool replaceWithWritten(std::u16string_view temporary, std::u16string_view path);

// A system error (errno) in the user's words: a full disk says so, anything
// else gives the system's own reason.
std::string writeFailureText(int systemError);

// Why the last failed write of this thread failed, in the user's words: a full
// disk says so, anything else gives the system's own reason.
std::string lastWriteFailure();

}  // namespace plat
