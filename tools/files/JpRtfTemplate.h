// The lines of the new-document template, read like a file.
#pragma once

#include <string>
#include <vector>

namespace jprtf {

std::vector<std::string> newDocumentLines();

}  // namespace jprtf
