// The MIDI-file events of one track: its controllers and start delay, then a
// note-on and note-off for each note and rest of the bars its play order names.
#include "editor/music/MusicNoteGet.h"

namespace {

constexpr uint8_t NoteOff = 8;
constexpr uint8_t NoteOn = 9;
constexpr uint8_t Controller = 11;
constexpr uint8_t VolumeController = 7;
constexpr uint8_t PanController = 10;
constexpr uint8_t RestNote = 60;
constexpr int16_t DotCode = 68;  // 附点, a notation symbol

}  // namespace

void MusicNoteGet::GetTrackMidEvents() {
    const aTrackInfo& track = midTrack();
    auto& events = m_.MidEvents;
    events.clear();
    events.push_back({0, Controller, VolumeController, track.Volume, 0});
    events.push_back({0, Controller, PanController, track.SoundImage, 0});
    // The start delay, in eighths of a beat, as a silent note.
    if (track.DelayTimer >= 1) {
        events.push_back({0, NoteOn, RestNote, 0, 0});
        events.push_back({static_cast<float>(track.DelayTimer) / 8, NoteOff, RestNote, 0, 0});
    }
    ForEachPlayedBar(m_.MidTrackNo,
                     [this](int32_t first, int32_t last, bool IsPlay) { GetXjMidEvents(first, last, IsPlay); });
    SetMidLinYing();
    MergeMidHuXian();
    SetMidYYInfo();
}

void MusicNoteGet::GetXjMidEvents(int32_t first, int32_t last, bool IsPlay) {
    auto& events = m_.MidEvents;
    for (int32_t w = first; w <= last; ++w) {
        const aWordInfo& x = word(w);
        if (x.IsJpGcCtl == KindNote && x.WdAsc >= '1' && x.WdAsc <= '7') {
            if (midPitch(w) < 0) continue;  // no such octave: the note is left out
            AddNoteOn(w, IsPlay);
            AddNoteOff(w);
        } else if (x.IsJpGcCtl == KindNote && x.WdAsc == '0') {
            AddRestOn(w);
            AddRestOff(w);
        } else if (!events.empty() && x.IsJpGcCtl == KindNote && x.WdAsc == '-') {
            events[FindLastMidEvent(events.size(), NoteOff)].DeltaTime += 1;
        } else if (!events.empty() && x.IsJpGcCtl == KindSymbol && x.WdAsc == DotCode) {
            events[FindLastMidEvent(events.size(), NoteOff)].DeltaTime *= 1.5f;
        }
    }
}

void MusicNoteGet::AddNoteOn(int32_t w, bool IsPlay) {
    m_.MidEvents.push_back(
        {0, NoteOn, static_cast<uint8_t>(midPitch(w)), IsPlay ? midTrack().Volume : uint8_t{0}, w});
}

void MusicNoteGet::AddNoteOff(int32_t w) {
    m_.MidEvents.push_back({GetNoteTimer(w), NoteOff, static_cast<uint8_t>(midPitch(w)), 0, w});
}

void MusicNoteGet::AddRestOn(int32_t w) { m_.MidEvents.push_back({0, NoteOn, RestNote, 0, w}); }

void MusicNoteGet::AddRestOff(int32_t w) { m_.MidEvents.push_back({GetNoteTimer(w), NoteOff, RestNote, 0, w}); }

size_t MusicNoteGet::FindLastMidEvent(size_t count, uint8_t type) const {
    for (size_t k = std::min(count, m_.MidEvents.size()); k-- > 0;)
        if (m_.MidEvents[k].EventType == type) return k;
    return 0;
}
