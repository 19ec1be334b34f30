// The reasons a file could not be opened or saved, in the user's words: one
// table, so that the same cause reads the same whichever way the file went.
#pragma once

#include <string>

namespace plat {

// A system error (errno) of a file operation; one the table does not know
// gives the system's own words after "系统错误".
std::string fileErrorText(int systemError);

}  // namespace plat
