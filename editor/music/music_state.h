// What the music code keeps with each control's document between calls: the
// bar list and the pitch table of the last build, the event list of the track
// being exported and the texts of a MIDI export, and the live playback.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <vector>

#include "tools/midi/PlayNote.h"
#include "tools/records/MusicRecords.h"

struct MusicState {
    // One record per bar-opening word; FileInfo.XjCount bars.
    std::vector<aXjInfo> XjInfo;
    // MIDI notes of the degrees 1 … 7, seven per octave position.
    std::array<int16_t, 49> NoteTable{};
    std::vector<aMidEvent> MidEvents;
    int16_t MidTrackNo = 0;  // 1-based
    aMidTxtInfo MidTxtInfo;
    // Live playback: the list of the track being built, the player while
    // playback exists, and −1 while it plays.
    std::vector<aCodeEvent> CodeEvents;
    std::unique_ptr<PlayNote> PlayNoteObj;
    int16_t IsPlaying = 0;
};
