// The skin pictures the button library must carry: every set with its ids and
// picture size, and which of them are backgrounds.
#pragma once

#include <QSize>
#include <string>
#include <vector>

namespace skin_test {

struct SkinSet {
    std::string name;
    std::vector<int> ids;
    QSize size;
    bool background = false;   // 101 and 104 clear, 102 and 103 opaque
    double disabledAlpha = 0;  // the largest alpha of a disabled icon against its normal one
};

inline std::vector<int> ids(int first, int last, std::vector<int> more = {}) {
    std::vector<int> all;
    for (int id = first; id <= last; ++id) all.push_back(id);
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Icon sets whose disabled icons are the normal ones faded.
inline std::vector<int> icons(int count) { return ids(101, 100 + count, ids(201, 200 + count)); }

inline const std::vector<SkinSet>& skinSets() {
    static const std::vector<SkinSet> sets{
        {"FORMAT_YC", icons(6), {24, 32}, false, 2.0 / 3},
        {"FORMAT_YG", icons(9), {24, 32}, false, 0.5},
        {"FORMAT_BK", ids(101, 104), {24, 32}, true},
        {"DQ_BUT", icons(6), {24, 32}, false, 0.5},
        {"DQ_BK", ids(101, 104), {40, 25}, true},
        {"VAL_BUT", icons(8), {24, 32}, false, 0.5},
        {"VAL_BK", ids(101, 104), {24, 32}, true},
        {"INFO_BUT", icons(3), {24, 24}, false, 0.5},
        {"INFO_BK", ids(101, 104), {40, 25}, true},
        {"FONT_BUT", icons(4), {20, 32}, false, 0.5},
        {"FONT_BK", ids(101, 104), {40, 25}, true},
        {"BKCOLOR_W", {101, 201}, {20, 32}},
        {"FRCOLOR_A", {101, 201}, {20, 32}},
        {"MUNBUTTOM", ids(101, 143), {24, 32}},
        {"FORMAT1_BK", {101, 201, 301, 401}, {84, 37}},
        {"FORMAT1_YC", ids(101, 108), {84, 37}},
        {"FORMAT1_YG", ids(101, 108), {84, 37}},
    };
    return sets;
}

}  // namespace skin_test
