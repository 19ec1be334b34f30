// The records of one character of a document: the character itself, its
// attached marks, its vertical stacking and its font, and the staff brace.
// Their in-memory layout is copied byte for byte by the undo log and the
// clipboard, so the sizes and offsets below are part of the interface.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// 16-bit Booleans of the records and interfaces.
constexpr int16_t VbTrue = -1;
constexpr int16_t VbFalse = 0;

struct SIZEF {
    float cx = 0;
    float cy = 0;
    bool operator==(const SIZEF&) const = default;
};

// Vertical stacking: 0 not stacked, 1/-1 the base of a stack built upward or
// downward, 2, 3 … above it, -2, -3 … below it.
struct aShuPai {
    float Space = 0;
    int16_t Number = 0;
    bool operator==(const aShuPai&) const = default;
};

// One attached mark; IndexType 0 is an empty slot.
struct aExtralWordInfo {
    int32_t IndexType = 0;
    int32_t ExtralWordVal1 = 0;
    int32_t ExtralWordVal2 = 0;
    std::array<uint8_t, 16> ExtralWordVal3{};  // GBK text, unused bytes 0
    bool operator==(const aExtralWordInfo&) const = default;
};

// A character's font; face name and character set come from the font table.
struct mLogFont {
    int16_t FontTblIndex = 0;
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    bool operator==(const mLogFont&) const = default;
};

// Number of attached-mark slots of a character.
constexpr int ExtralSlotCount = 8;

// Character kinds (IsJpGcCtl).
enum WordKind : uint8_t { KindText = 0, KindNote = 1, KindSymbol = 2, KindPartEnd = 3 };

// The code of a paragraph mark ("-").
constexpr int16_t PartEndCode = 45;

// One character ("word") of the document.
struct aWordInfo {
    int16_t WdAsc = 0;  // GBK code (kind 0) or notation glyph code (kinds 1, 2)
    SIZEF WdSize;
    float SelSize = 0;
    float WdSpace = 0;
    float UpSpace = 0;
    aShuPai ShuPai;
    uint8_t Yc = 0;
    uint8_t YG = 0;
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    std::array<aExtralWordInfo, ExtralSlotCount> ExtralWordInfo{};
    int16_t cf = 0;
    int16_t cb = 0;
    mLogFont nLogFont;
    uint8_t IsJpGcCtl = 0;
    bool operator==(const aWordInfo&) const = default;
};

// One staff brace placed on a page, in page pixels.
struct aHwWordInfo {
    int32_t iPage = 0;
    int16_t HwWordtype = 0;
    int16_t cf = 0;
    float X = 0;
    float Y = 0;
    float Height = 0;
    float Width = 0;
    bool operator==(const aHwWordInfo&) const = default;
};

static_assert(std::is_trivially_copyable_v<aWordInfo> && std::is_standard_layout_v<aWordInfo>);
static_assert(sizeof(aShuPai) == 8 && sizeof(mLogFont) == 32);
static_assert(sizeof(aExtralWordInfo) == 28);
static_assert(sizeof(aWordInfo) == 316);
static_assert(offsetof(aWordInfo, ShuPai) == 24 && offsetof(aWordInfo, Yc) == 32 &&
              offsetof(aWordInfo, Left) == 36 && offsetof(aWordInfo, ExtralWordInfo) == 52 &&
              offsetof(aWordInfo, cf) == 276 && offsetof(aWordInfo, nLogFont) == 280 &&
              offsetof(aWordInfo, IsJpGcCtl) == 312);
static_assert(std::is_trivially_copyable_v<aHwWordInfo> && sizeof(aHwWordInfo) == 24);
static_assert(offsetof(aHwWordInfo, cf) == 6 && offsetof(aHwWordInfo, X) == 8);
