// The values a skinned button is set up with: its skin families, draw states,
// the record it is initialised from and the events it raises.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// The skin family of a button.
enum ButtonType : int32_t {
    Pic1_Yc = 1,  // note values, 975 x 555 twips
    Pic1_Yg = 2,  // octaves, 975 x 555 twips
    Pic_Yc = 3,   // note values
    Pic_Yg = 4,   // octaves
    Pic_dq = 5,   // paragraph alignments
    Pic_val = 6,  // attached-mark values
    Pic_info = 7,
    Pic_Font = 8,
    Pic_BKColor = 9,
    Pic_FrColor = 10,
    HuXian = 11,  // an arc picture
    nYc = 12,     // draws nothing
    nYg = 13,     // draws nothing
    MunButtom = 14,
};

enum ButtonState : int32_t { Normal = 1, Hover = 2, Pressed = 3, Disabled = 4 };

// What a button is set up with when its host creates it; a missing BackColor
// is the background colour of the widget it is placed on.
struct ButtonProperties {
    int32_t Width = 360;  // twips
    int32_t Height = 480;
    bool Enabled = true;
    int32_t ButtonType = 1;
    std::optional<int32_t> BackColor;
    int32_t ButtonIndex = 1;
    bool RgnForm = true;
    bool PressDownType = false;
    int32_t ForeColor = 0xFFFFFF;
};

// The button's events; the host sets the ones it listens to. The mouse events
// pass their arguments by reference, in twips from the button's corner.
struct ButtonEvents {
    std::function<void()> Click, MouseEnter, MouseExit;
    std::function<void(int16_t&Button, int16_t&Shift, float&x, float&y)> MouseDown, MouseMove, MouseUp;
    // The container's notice that a property changed.
    std::function<void(const char* name)> PropertyChanged;
};
