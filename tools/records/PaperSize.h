// The paper a page setup describes, in millimetres, turned by its orientation.
#pragma once

#include <cstdint>

#include "tools/records/DocumentRecords.h"

// The longest edge of a user paper size in millimetres (A0's long side and a little more).
inline constexpr int32_t kMaxPaperMm = 1200;

struct PaperMm {
    int32_t width;
    int32_t height;
};

// Paper type 0 is A4, 1 A3, 2 and 9 the user size; any other type, or an
// orientation other than 0 (upright) and 1 (turned), gives A4 upright.
inline PaperMm paperOf(const AboutPageInfo& page, int16_t paperType) {
    constexpr PaperMm a4{210, 297};
    PaperMm mm{};
    switch (paperType) {
        case 0:
            mm = a4;
            break;
        case 1:
            mm = {297, 420};
            break;
        case 2:
        case 9:
            mm = {page.PageSize.cx, page.PageSize.cy};
            break;
        default:
            return a4;
    }
    if (page.PageFX == 1) return {mm.height, mm.width};
    return page.PageFX == 0 ? mm : a4;
}
