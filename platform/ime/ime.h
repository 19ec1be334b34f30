// The input method. It asks the focused window where its cursor is and opens
// its composition window just below that box; a window tells it the box here
// (the caret's). The text being composed is the window's to show: each time
// it changes, opens or ends, the window gets WM_IME_COMPOSITION and reads it
// here. Text the input method commits reaches the window as one WM_IME_CHAR
// per character followed by one WM_CHAR, so the window can take the whole
// text at once (window.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/window.h"

namespace plat {

// A part of the text being composed that the input method asks to be drawn
// its own way: the syllables being converted, say, highlighted.
struct CompositionMark {
    int start = 0;  // characters before it
    int length = 0;
    std::optional<uint32_t> ink;         // 0xRRGGBB; none: the text's own
    std::optional<uint32_t> background;  // none: the page's
    bool operator==(const CompositionMark&) const = default;
};

// Text being composed and not yet committed, with the input method's cursor.
struct Composition {
    std::u16string text;  // empty: no composition is open
    int cursor = 0;       // characters before the cursor
    bool cursorShown = true;
    std::vector<CompositionMark> marks;
    bool operator==(const Composition&) const = default;
};

// The window's composition as the input method last gave it.
Composition compositionOf(Hwnd hwnd);

// The box, in the window's client pixels, below which the composition
// window opens while the window has the focus.
void setCompositionWindow(Hwnd hwnd, int x, int y, int width, int height);

}  // namespace plat
