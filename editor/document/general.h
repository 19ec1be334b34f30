// Small services every part of the control uses: modifier and mouse-button
// state, file existence, GBK byte fields of records, colour splitting and
// solid rectangle fills.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/gdi/dc.h"
#include "tools/records/DataTypes.h"

// Shift 1 + Ctrl 2 + Alt 4, as held now.
int16_t GetShiftState();
// Left 1 + right 2 + middle 4, as held now.
int16_t GetMouseButtons();
bool KeyIsDown(int virtualKey);

// False for "" and for folders; true for an existing file.
bool FileExists(std::u16string_view path);

// Zeroes the 33-byte face-name field and writes the name's GBK bytes, cut on
// a character boundary so the field keeps its terminating zero.
void SetFaceName(LogFont& font, std::u16string_view faceName);

// Zeroes bytes 0..lastIndex and writes the text's GBK bytes from byte 0;
// std::out_of_range when the bytes do not fit.
void AnsiToBytes(std::span<uint8_t> bytes, std::u16string_view text, int32_t lastIndex);

struct Rgb {
    int32_t red, green, blue;
};
// The red, green and blue bytes of a colour 0x00BBGGRR.
Rgb ColorToRGB(uint32_t colour);

// Fills the rectangle, its edges rounded half to even, with a solid colour
// 0x00BBGGRR.
void FillRectColor(plat::gdi::Dc& dc, float left, float top, float right, float bottom, uint32_t colour);
