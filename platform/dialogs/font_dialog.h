// The font dialog. In tests a DialogScript answers it (DialogKind::Font,
// details the FontDialogRequest, answer a std::optional<FontChoice>, nothing
// for Cancel).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window/window.h"

namespace plat {

struct FontChoice {
    std::u16string face;
    int32_t pointSizeTenths = 0;  // 105 for 10.5 points
    int32_t weight = 400;         // 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint32_t colour = 0;  // 0x00BBGGRR, kept as given: the dialog offers no colour
};

struct FontDialogRequest {
    Hwnd owner = 0;
    FontChoice font;
    int32_t minSize = 0, maxSize = 0;  // points; 0 and 0 for no limit
    bool effects = false;              // underline, strike-out and colour offered
    bool printerFonts = false;
};

std::optional<FontChoice> fontDialog(const FontDialogRequest& request);

}  // namespace plat
