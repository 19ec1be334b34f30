// The document header, page setup, font table entry and playback settings, and
// the eight items a document is loaded and saved as.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "tools/records/MusicRecords.h"
#include "tools/records/WordArray.h"
#include "tools/records/WordRecords.h"

struct RECT {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const RECT&) const = default;
};

struct size {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const size&) const = default;
};

// The document header and counts.
struct AboutFileInfo {
    uint8_t JpRtfVer = 0;
    int16_t deffFont = 0;
    int16_t CMScale = 0;
    int16_t BaseFontTblIndex = 0;
    int16_t m_cb = 0;
    int16_t FontTblCount = 0;
    int16_t ColorTblCount = 0;
    int32_t WordCount = 0;
    int32_t HwWordCount = 0;
    int32_t QiLuoBianHao = 0;
    int16_t XjCount = 0;
    bool operator==(const AboutFileInfo&) const = default;
};

// The page setup; margins in 0.1 mm, paper size in mm.
struct AboutPageInfo {
    uint8_t BackGroundType = 0;
    uint8_t PagePosIndexType = 0;
    int16_t PageNumberSize = 0;
    float nScale = 0;
    RECT PageMarginRect;
    uint8_t PaperType = 0;
    size PageSize;
    uint8_t PageFX = 0;
    bool operator==(const AboutPageInfo&) const = default;
};

// One font-table entry.
struct aFontTbl {
    std::u16string FontName;
    uint8_t fcharset = 0;
    float hYg = 0;
    float hYc = 0;
    bool operator==(const aFontTbl&) const = default;
};

// Character sets of the font table.
constexpr uint8_t SymbolCharset = 2;
constexpr uint8_t Gb2312Charset = 134;

// A colour-table entry, 0xAABBGGRR (alpha 255 opaque; 0 is no background).
using JpColor = uint32_t;

struct aPlayBlock {
    uint8_t BlockIndex = 0;
    int16_t IsPlay = 0;
    bool operator==(const aPlayBlock&) const = default;
};

constexpr int PlayOrderCount = 48;

// One playback track.
struct aTrackInfo {
    uint8_t Volume = 0;
    uint8_t ComSounds = 0;
    uint8_t SoundImage = 0;
    uint8_t Yd = 0;
    int16_t IsUser = 0;
    std::array<aPlayBlock, PlayOrderCount> tPlayOrder{};
    int16_t DelayTimer = 0;
    int16_t XjCount = 0;
    bool operator==(const aTrackInfo&) const = default;
};

// A document's playback settings; Track holds TotalTrack tracks.
struct aPlayInfo {
    std::vector<aTrackInfo> Track;
    uint8_t TotalTrack = 0;
    uint8_t MainTrack = 0;
    int16_t Bpm = 0;
    int16_t IsPlayDrum = 0;
    uint8_t DrumVolume = 0;
    uint8_t JiePai = 0;
    int16_t XjDrumCount = 0;
    bool operator==(const aPlayInfo&) const = default;
};

constexpr int MaxTrackCount = 24;

// The eight items a document is read into and written from. The readers'
// GetJpData and the writers' LetJpData take them together; a document model
// that derives from this struct keeps the items under their own names.
struct JpDocItems {
    AboutFileInfo FileInfo;
    AboutPageInfo PageInfo;
    aPlayInfo PlayInfo;
    std::vector<aFontTbl> FontTbl;
    std::vector<JpColor> ColorTbl;
    WordArray WordInfo;
    std::vector<aHwWordInfo> HwWordInfo;
    std::vector<XjDrumData> XjDrum;
    bool operator==(const JpDocItems&) const = default;
};

static_assert(std::is_trivially_copyable_v<AboutFileInfo> && sizeof(AboutFileInfo) == 32);
static_assert(offsetof(AboutFileInfo, WordCount) == 16 && offsetof(AboutFileInfo, XjCount) == 28);
static_assert(std::is_trivially_copyable_v<AboutPageInfo> && sizeof(AboutPageInfo) == 40);
static_assert(offsetof(AboutPageInfo, PageMarginRect) == 8 && offsetof(AboutPageInfo, PageSize) == 28 &&
              offsetof(AboutPageInfo, PageFX) == 36);
static_assert(sizeof(RECT) == 16);
