// The tool panels' contents as data: every skinned button with its skin,
// place and tooltip, the font-size list, and the zone tooltips of the top
// panel's own surface.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// The button groups of the panels, each an array of buttons.
enum class ButtonGroup {
    CmdFormatYc,
    CmdFormatYg,
    MunButton,
    CmdFoamatDq,
    CmdFont,
    CmdBkColor,
    CmdFrColor,
    CmdChangExtralValue,
    CmdDelExtralWd,
    CmdAboutModifie,
    CmdInfo,
};

enum class PanelId { Top, Font, Mark };

struct ButtonSpec {
    ButtonGroup group;
    int16_t index;
    PanelId panel;
    int32_t type;
    int32_t icon;
    int32_t left, top, width, height;  // twips inside the panel
    const char16_t* tip;               // nullptr: no tooltip
};

// Every button, in the order their tooltips are attached at start.
std::span<const ButtonSpec> PanelButtons();
// Buttons listed above that start disabled (the mark panel enables them).
bool StartsDisabled(ButtonGroup group);

// The 25 entries of the font-size box.
std::span<const char16_t* const> FontSizeList();

// The top panel's own tooltip for a pointer at X twips; "" for none.
std::u16string TopZoneTip(float X);
