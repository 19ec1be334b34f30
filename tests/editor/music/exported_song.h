// A fixture song exported through the control: its notes as the export wrote
// them, and a drum accompaniment of one pattern a bar.
#pragma once

#include <vector>

#include "editor/control/VOVudi.h"
#include "tools/midi/DrumPatterns.h"

namespace music_test {

struct Note {
    double start, length;  // seconds
    int pitch;
};

struct ExportedNotes {
    std::vector<Note> notes;
    double beats = 0;  // the song's length
};

// The notes of the last export's events (MidEvents), at the song's tempo.
inline ExportedNotes exportedNotes(const DocumentState& d) {
    const double secondsPerBeat = 60.0 / d.PlayInfo.Bpm;
    ExportedNotes out;
    for (const aMidEvent& e : d.MidEvents) {
        out.beats += e.DeltaTime;
        const double at = out.beats * secondsPerBeat;
        if (e.EventType == 9 && e.vv > 0) out.notes.push_back({at, 0, e.cc});
        if (e.EventType == 8 && !out.notes.empty() && out.notes.back().pitch == e.cc && out.notes.back().length == 0)
            out.notes.back().length = at - out.notes.back().start;
    }
    return out;
}

// Bars of 2/4 that sound in the song: the bass drum on both beats, a closed
// hi-hat on the eighths between.
inline std::vector<XjDrumData> beatDrums(int bars) {
    分析鼓点 drums;
    for (int p = 0; p < bars; ++p) {
        drums.AddLastNullDrumData();
        drums.DrumTimeSignature(p, 1);
        drums.HaveDrum(p, 1);
        drums.DrumChannel(p, 0, true);
        drums.DrumChannel(p, 1, true);
        drums.DrumSounds(p, 0, 36 - 13);  // bass drum 1
        drums.DrumSounds(p, 1, 42 - 13);  // closed hi-hat
        for (int ch : {0, 1}) {
            drums.DrumVolume(p, ch, 110);
            drums.DrumSoundImage(p, ch, 64);
        }
        for (int X : {0, 4}) drums.DrumRhythms(p, X, 0, true);
        for (int X : {2, 6}) drums.DrumRhythms(p, X, 1, true);
    }
    return drums.DrumArrData();
}

}  // namespace music_test
