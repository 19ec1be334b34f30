// The two alignment sources at one moment: each source line, -1 for none,
// with the columns taken from it.
#pragma once

#include <cstdint>
#include <vector>

struct AlignSources {
    int32_t Lyric = -1;
    int32_t Bar = -1;
    std::vector<float> LyricCols;
    std::vector<float> BarCols;
};
