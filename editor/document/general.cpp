/*
 * Stateless helpers over the platform layer: key and button polling into bit masks, text written
 * into fixed GBK byte fields, and colour and rectangle conversion for drawing.
 */
#include "editor/document/general.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/numeric/numeric.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"

namespace {

// ORs together the bits of the keys held at the moment of the call, so Shift with Control gives 3.
int16_t heldMask(std::initializer_list<std::pair<int, int16_t>> keys) {
    int16_t mask = 0;
    for (const auto& [key, bit] : keys)
        if (plat::keyIsDown(key)) mask = static_cast<int16_t>(mask | bit);
    return mask;
}

}  // namespace

int16_t GetShiftState() { return heldMask({{plat::VK_SHIFT, 1}, {plat::VK_CONTROL, 2}, {plat::VK_MENU, 4}}); }

int16_t GetMouseButtons() {
    return heldMask({{plat::VK_LBUTTON, 1}, {plat::VK_RBUTTON, 2}, {plat::VK_MBUTTON, 4}});
}

bool KeyIsDown(int virtualKey) { return plat::keyIsDown(virtualKey); }

bool FileExists(std::u16string_view path) { return plat::fileExists(path); }

void SetFaceName(LogFont& font, std::u16string_view faceName) {
    // One byte less than the field, so the zero fill always leaves a terminator.
    const std::string bytes = plat::gbkCut(plat::toGbk(faceName), font.lfFaceName.size() - 1);
    font.lfFaceName.fill(0);
    std::copy(bytes.begin(), bytes.end(), font.lfFaceName.begin());
}

void AnsiToBytes(std::span<uint8_t> bytes, std::u16string_view text, int32_t lastIndex) {
    const std::string gbk = plat::toGbk(text);
    // The last index is inclusive: 31 clears 32 bytes, and a negative one clears none.
    const size_t zeroed = static_cast<size_t>(std::max(lastIndex, -1) + 1);
    // Checked before anything is written, so a throw leaves the field as it was.
    if (zeroed > bytes.size() || gbk.size() > bytes.size())
        throw std::out_of_range("text longer than its field");
    std::fill_n(bytes.begin(), zeroed, uint8_t{0});
    std::copy(gbk.begin(), gbk.end(), bytes.begin());
}

Rgb ColorToRGB(uint32_t colour) {
    // Low byte first: 0x102030 gives 48, 32, 16.
    return {static_cast<int32_t>(colour & 0xFF), static_cast<int32_t>((colour >> 8) & 0xFF),
            static_cast<int32_t>((colour >> 16) & 0xFF)};
}

void FillRectColor(plat::gdi::Dc& dc, float left, float top, float right, float bottom, uint32_t colour) {
    // Each edge is converted by itself, so rectangles sharing an edge value still meet.
    dc.fillRect({plat::toInt32(left), plat::toInt32(top), plat::toInt32(right), plat::toInt32(bottom)},
                colour);
}
