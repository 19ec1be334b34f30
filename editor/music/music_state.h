// What the music code keeps with each control's document between calls: the
// bar list and the pitch table of the last build, the event list of the track
// being exported and the texts of a MIDI export, and the live playback.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "tools/midi/PlayNote.h"
#include "tools/records/MusicRecords.h"

class DrumEdit;

// What the drum-pattern editor keeps from one opening to the next (its
// clipboard, paste mode, pan mirror and the list shown), and the editor that
// is open now, to which the control hands the player's audition reports.
struct DrumEditorKeep {
    XjDrumData ClipDrum{};
    int PasteMode = 0;
    bool PanMirrored = false;
    int DrumListIndex = 0;
    DrumEdit* Open = nullptr;
};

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
    DrumEditorKeep DrumKeep;
};
