// The records of playback and MIDI export: drum patterns, bars, note events
// and the texts of an exported file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// One drum pattern; byte-packed, 103 bytes, as in the template file and .JpDoc.
struct XjDrumData {
    uint8_t DrumVer = 0;
    std::array<uint8_t, 32> DrumName{};  // GBK, unused bytes 0
    uint8_t DrumChannel = 0;             // channel c on when bit 7 - c is set
    std::array<uint8_t, 8> DrumVolume{};
    std::array<uint8_t, 8> DrumSounds{};
    uint8_t DrumTrack = 0;
    uint8_t DrumTimeSignature = 0;
    uint8_t DrumSpeed = 0;
    std::array<uint8_t, 32> DrumRhythms{};
    std::array<uint8_t, 8> DrumSoundImage{};
    uint8_t BarsOfSong = 0;
    uint8_t HaveDrum = 0;
    std::array<uint8_t, 4> XJLong{};
    std::array<uint8_t, 2> BeginSelStart{};
    std::array<uint8_t, 2> sTimetmp2{};
    bool operator==(const XjDrumData&) const = default;
};

static_assert(std::is_trivially_copyable_v<XjDrumData> && sizeof(XjDrumData) == 103);
static_assert(offsetof(XjDrumData, DrumChannel) == 33 && offsetof(XjDrumData, DrumTrack) == 50 &&
              offsetof(XjDrumData, DrumRhythms) == 53 && offsetof(XjDrumData, BarsOfSong) == 93 &&
              offsetof(XjDrumData, sTimetmp2) == 101);

// One bar of the song.
struct aXjInfo {
    int32_t XjSelStart = 0;
    int32_t XjSelEnd = 0;
    int16_t PlayBlock = 0;
    int16_t WdAsc = 0;
    int16_t OrderType = 0;
    std::array<uint8_t, 16> ExtralWord{};  // volta text, GBK
    double Timer = 0;
};

// One note event of live playback.
struct aCodeEvent {
    float DelayTimer = 0;
    int16_t Audio = 0;
    uint8_t Volume = 0;
    int32_t State = 0;
    int32_t SelStart = 0;
    int16_t Null = 0;
};

// One event of a MIDI-file track.
struct aMidEvent {
    float DeltaTime = 0;
    uint8_t EventType = 0;
    uint8_t cc = 0;
    uint8_t vv = 0;
    int32_t SelStart = 0;
};

// The ten texts of a MIDI export, in this order.
struct aMidTxtInfo {
    std::u16string 歌曲备注;
    std::u16string 音轨文本;
    std::u16string 歌曲版权;
    std::u16string 歌曲标题;
    std::u16string 音轨名称;
    std::u16string 乐器名称;
    std::u16string 歌词;
    std::u16string 文本标记;
    std::u16string 歌曲文件名;
    std::u16string 设备名称;
};
