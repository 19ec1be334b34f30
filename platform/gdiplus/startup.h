// Start-up of the graphics back end. Each start-up returns its own token; the
// back end runs while any token is live. Fonts are registered at the first.
#pragma once

#include <cstdint>

#include "platform/gdiplus/gdiplus_types.h"

namespace plat::gdiplus {

// Ok and a non-zero token, UnsupportedGdiplusVersion for a version other than 1,
// or GdiplusNotInitialized (token 0) when the process has no GUI application.
Status startup(uint32_t* token, uint32_t version = 1);
// Ends one start-up; 0 and unknown tokens are ignored.
void shutdown(uint32_t token);
// True while a start-up is live.
bool isStarted();

}  // namespace plat::gdiplus
