#include "program/status/conversions.h"

#include <array>
#include <cmath>

#include "button/control/Button.h"
#include "platform/numeric/numeric.h"
#include "tools/files/windows_zoom.h"

namespace {

struct SizeName {
    const char16_t* name;
    float points;
};

constexpr std::array<SizeName, 14> kSizeNames{{{u"初号", 42},
                                               {u"小初", 36},
                                               {u"一号", 26},
                                               {u"小一", 24},
                                               {u"二号", 22},
                                               {u"小二", 18},
                                               {u"三号", 16},
                                               {u"小三", 15},
                                               {u"四号", 14},
                                               {u"小四", 12},
                                               {u"五号", 10.5f},
                                               {u"小五", 9},
                                               {u"六号", 7.5f},
                                               {u"小六", 6.5f}}};

}  // namespace

std::u16string FontSizeToName(float size) {
    // The fractional rows match exactly; every other size by its whole points.
    const float whole = std::nearbyint(size);
    for (const float wanted : {size, whole})
        for (const SizeName& entry : kSizeNames)
            if (entry.points == wanted) return entry.name;
    return {};
}

float FontNameToSize(const std::u16string& text) {
    for (const SizeName& entry : kSizeNames)
        if (text == entry.name) return entry.points;
    return static_cast<float>(plat::vbVal(text));
}

int32_t RgbToArgb(uint8_t alpha, int32_t colour) { return Button::RGBtoARGB(alpha, colour); }

uint32_t SwapRedBlue(uint32_t colour) {
    return static_cast<uint32_t>(RgbToArgb(static_cast<uint8_t>(colour >> 24), static_cast<int32_t>(colour)));
}

int16_t NumKeyFilter(int16_t KeyAscii, const std::u16string& text) {
    if (KeyAscii == 8 || (KeyAscii >= u'0' && KeyAscii <= u'9')) return KeyAscii;
    if (KeyAscii == u'.' && text.find(u'.') == std::u16string::npos) return KeyAscii;
    return 0;
}

int32_t GetDpi(plat::Hwnd hWnd) { return VbGetWindowsZoom().GetCurrentDpi(hWnd); }
