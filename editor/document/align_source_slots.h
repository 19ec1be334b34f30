// Where each alignment source is held: in a record of both, and in the
// document's own fields.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/document/align_source_lines.h"
#include "editor/document/control_vars.h"

struct AlignSourceSlot {
    int32_t AlignSources::*line;
    std::vector<float> AlignSources::*columns;
    int32_t ControlVars::*docLine;
    std::vector<float> ControlVars::*docColumns;
};

inline constexpr AlignSourceSlot AlignSourceSlots[] = {
    {&AlignSources::Lyric, &AlignSources::LyricCols, &ControlVars::CpAlignSourceLine,
     &ControlVars::LyricAlignCols},
    {&AlignSources::Bar, &AlignSources::BarCols, &ControlVars::XjAlignSourceLine,
     &ControlVars::BarAlignCols}};
