// The font record the host exchanges for the selection's character format.
#pragma once

#include <string>

struct StdFontInfo {
    std::u16string Name;
    float Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    bool operator==(const StdFontInfo&) const = default;
};
