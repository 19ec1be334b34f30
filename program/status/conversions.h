// Small conversions the main window and its dialogs share: Chinese size names
// and points, OLE colours to ARGB, the digit filter of number boxes, and the
// screen's DPI.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/window.h"

// The size name for points ("五号" for 10.5); other sizes are rounded to whole
// points, half to even, before the lookup; "" when no name fits.
std::u16string FontSizeToName(float size);
// The points of a size name; any other text gives its leading number (0 when none).
float FontNameToSize(const std::u16string& text);
// Whether a letter can have the size: 1 to 512 points, as the font dialog's
// size field takes.
bool IsFontSize(double points);
// The size a size box's text names: a size name's points, else its leading
// number; none when the text names no size a letter can have.
std::optional<float> TypedFontSize(const std::u16string& text);
// 0xAARRGGBB from an alpha and an OLE colour 0x00BBGGRR (its top byte dropped).
int32_t RgbToArgb(uint8_t alpha, int32_t colour);
// ARGB to a colour-table entry (0xAABBGGRR) and back: red and blue exchanged,
// alpha kept.
uint32_t SwapRedBlue(uint32_t colour);
// Backspace and digits pass, "." passes while the text holds none, every
// other key gives 0 (discarded).
int16_t NumKeyFilter(int16_t KeyAscii, const std::u16string& text);
int32_t GetDpi(plat::Hwnd hWnd);

// The shortest text that reads back as the same single-precision value (1, 1.25).
std::u16string ShortestText(float value);

// The leading number of a number box's text: blanks skipped, then a sign,
// digits and one "." whatever the locale; none when the text starts with no
// number.
std::optional<double> BoxNumber(std::u16string_view text);
// A number box's value in tenths, rounded half to even; none when the text
// starts with no number.
std::optional<double> BoxTenths(std::u16string_view text);
// What a number box shows for a value in tenths: one decimal ("12.3", "-0.5").
std::u16string TenthsText(int32_t tenths);
