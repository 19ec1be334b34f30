// The MIDI channel of each document track, the same for the exported file and
// for live playback. Channel 9 carries only the drums: tracks 1 to 9 take
// channels 0 to 8, tracks 10 to 15 channels 10 to 15, and from track 16 on the
// round starts again (16 shares channel 0 with track 1).
#pragma once

#include <cstdint>

constexpr uint8_t DrumChannelNo = 9;
// A pattern row's sound k is drum note k + DrumNoteOffset.
constexpr int DrumNoteOffset = 13;

constexpr uint8_t channelOfTrack(int32_t track) {
    const int32_t k = ((track - 1) % 15 + 15) % 15;
    return static_cast<uint8_t>(k < DrumChannelNo ? k : k + 1);
}
