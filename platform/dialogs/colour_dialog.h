// The colour dialog with its 16 custom colours, colours as 0x00BBGGRR. In
// tests a DialogScript answers it (DialogKind::Colour, details the
// ColourDialogRequest, answer a std::optional<ColourDialogAnswer>, nothing for
// Cancel).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/window/window.h"

namespace plat {

using CustomColours = std::array<uint32_t, 16>;

struct ColourDialogRequest {
    Hwnd owner = 0;
    uint32_t initial = 0;
    CustomColours custom{};
    // The custom-colour part open from the start, or not offered; Qt's dialog
    // always shows it, so only a script sees these.
    bool fullOpen = false;
    bool preventFullOpen = false;
};

struct ColourDialogAnswer {
    uint32_t colour = 0;
    CustomColours custom{};  // as the user left them
};

std::optional<ColourDialogAnswer> colourDialog(const ColourDialogRequest& request);

}  // namespace plat
