// What the mark layer does for each mark type: draw one glyph of the notation
// font moved by one or two offsets, call a drawer, read a playback setting,
// hand a spanning mark to its drawers, or nothing.
#pragma once

#include <cstdint>

#include "tools/records/WordRecords.h"

class DrawEditWin;
struct DocumentState;
namespace plat::gdi {
class Dc;
}
namespace plat::gdiplus {
class Graphics;
}

enum class MarkAction : uint8_t {
    None,
    Glyph,     // vertical offset Val1
    GlyphXY,   // vertical offset Val1, horizontal offset Val2
    Drawer,    // the row's drawer
    Settings,  // key signature and tempo marks: read, not drawn here
    Span,      // the spanning-mark hook
};

// One mark of a word as the dispatcher hands it on.
struct MarkCall {
    DrawEditWin& view;
    const DocumentState& doc;
    plat::gdi::Dc& dc;
    plat::gdiplus::Graphics& graphics;
    int32_t word;
    int16_t slot;
    aExtralWordInfo mark;
};

using MarkDrawer = void (*)(const MarkCall&);

struct MarkRow {
    MarkAction action = MarkAction::None;
    uint16_t glyph = 0;
    MarkDrawer drawer = nullptr;
};

// The row of a mark type; every type outside the numbering draws nothing.
const MarkRow& MarkRowOf(int32_t type);
