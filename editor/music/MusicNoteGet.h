// The song as music: the bar list and play blocks, the play-order walk, the
// pitch and length of a note word, and the event lists of a MIDI export. It
// reads the document's words and play settings and keeps its results in the
// control's MusicState.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "editor/music/music_state.h"
#include "platform/window/window.h"
#include "tools/records/DocumentRecords.h"

class MakeMid;

// Music that cannot be played or exported; what() is a message for the user (UTF-8).
class MusicError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class MusicNoteGet {
  public:
    MusicNoteGet(JpDocItems& doc, MusicState& music) : d_(doc), m_(music) {}

    // Rebuilds XjInfo and FileInfo.XjCount from the words. A document with
    // fewer than two bar-opening words is one bar of block 1. Throws
    // MusicError, leaving both as they were, past 32767 bars or blocks.
    void GetXjInfo();
    void InitNoteTable();
    // The MIDI note of a digit word "1" … "7" in the given key (aTrackInfo.Yd);
    // −1 when its octave position has no row of the table.
    int16_t GetNotePitch(int32_t word, uint8_t key) const;
    // The word's length in beats, from its note value.
    float GetNoteTimer(int32_t word) const;

    bool HasDCMark(int32_t word) const;
    bool HasDSMark(int32_t word) const;
    bool HasDSTargetMark(int32_t word) const;
    bool HasDCalFineMark(int32_t word) const;
    bool HasDCalCodaMark(int32_t word) const;
    bool HasFineMark(int32_t word) const;
    bool HasCodaMark(int32_t word) const;
    // A volta start; its text goes to the bar record when one is given.
    bool HasTFZMark(int32_t word, aXjInfo* bar = nullptr) const;
    bool IsHuXianStart(int32_t word) const;
    bool IsHuXianEnd(int32_t word) const;

    // The play-order walk of track t (1-based): visit(first, last, IsPlay) for
    // each bar of each block its play order names, in order. A bar closed by
    // a note that opens a volta ends before that note, which sounds in its own
    // bar only.
    template <class Visit>
    void ForEachPlayedBar(int32_t track, Visit visit) const;
    // The used tracks (1-based) whose play order names a bar that holds a note.
    std::vector<int32_t> TracksPlayingNotes() const;
    // Whether the song's drums strike a note that is heard.
    bool DrumsHeard() const;
    // notes[w]: the note words before word w, for w up to the word count.
    std::vector<int32_t> NotesBefore() const;
    // Throws MusicError, saying why, when no bar of the play order sounds, or
    // when every track that plays notes does so at volume 0 and no drum is heard.
    void RequirePlayableNotes() const;
    // The note count of the tuplet the word starts; 0 when it starts none.
    int32_t TupletNotes(int32_t word) const;
    // How many of its notes' time a tuplet of n notes takes: the largest power
    // of two below n (3 in the time of 2, 5 to 7 in that of 4, 9 to 15 in
    // that of 8); 2 for one or two notes.
    static int32_t TupletTime(int32_t n);

    // SaveMidFile: writes the song to path as a MIDI file and says so; a
    // failure is reported with the file and the reason, and leaves no file
    // behind and an existing one untouched. True on success.
    bool MakeMidFile(const std::u16string& path);
    // The export without the file: bars, every used track's events and the
    // drums handed to the writer. Throws MusicError or MidiExportError when
    // the song cannot be exported.
    void BuildMidFile(MakeMid& writer);

    // The event list of track MidTrackNo, and its parts.
    void GetTrackMidEvents();
    void GetXjMidEvents(int32_t first, int32_t last, bool IsPlay);
    void AddNoteOn(int32_t word, bool IsPlay);
    void AddNoteOff(int32_t word);
    void AddRestOn(int32_t word);
    void AddRestOff(int32_t word);
    // The last event of that type below count, or 0 (the track's first event).
    size_t FindLastMidEvent(size_t count, uint8_t type) const;
    void SetMidLinYing();
    void MergeMidHuXian();
    void SetMidYYInfo();
    // Whether event b starts a tuplet of n ≥ 1 notes, each of the given length.
    bool GetMidLinYingNum(size_t b, float& length, int32_t& n) const;

    // Live playback (播放音乐): every used track's events handed to a new
    // player, started after the host was told (EM_PlayInfo 0). A song that
    // cannot be played is refused with a message, nothing started. EditHwnd
    // receives the play position, host the start and stop.
    void PlayMusic(plat::Hwnd EditHwnd, plat::Hwnd host);
    // Pauses or resumes the player; nothing without one.
    void SetPause(bool flag);
    // Stops and releases the player, then tells the host (EM_PlayInfo 1).
    void CloseMusic(plat::Hwnd host);
    bool IsPlaying() const { return m_.IsPlaying != 0; }

    // The live event list of track t (1-based) into CodeEvents, and its parts.
    void GetTrackCodeEvents(int32_t t);
    void GetXjCodeEvents(int32_t t, int32_t first, int32_t last, bool IsPlay);
    void SetCodeLinYing();
    bool GetCodeLinYingNum(int32_t word, int32_t& n) const;
    void MergeCodeHuXian();
    void SetCodeYYInfo();
    void SetCodeLiDu();

  private:
    int32_t wordCount() const;
    const aWordInfo& word(int32_t w) const { return d_.WordInfo[static_cast<size_t>(w)]; }
    // The first slot of the word holding the mark type, or nullptr.
    const aExtralWordInfo* markOf(int32_t word, int32_t type) const;
    int32_t trackCount() const;
    const aTrackInfo& midTrack() const { return d_.PlayInfo.Track[static_cast<size_t>(m_.MidTrackNo - 1)]; }
    int16_t midPitch(int32_t word) const { return GetNotePitch(word, midTrack().Yd); }

    JpDocItems& d_;
    MusicState& m_;
};

template <class Visit>
void MusicNoteGet::ForEachPlayedBar(int32_t track, Visit visit) const {
    const auto& bars = m_.XjInfo;
    const size_t count = std::min(bars.size(), static_cast<size_t>(std::max<int16_t>(d_.FileInfo.XjCount, 0)));
    for (const aPlayBlock& entry : d_.PlayInfo.Track[static_cast<size_t>(track - 1)].tPlayOrder) {
        if (entry.BlockIndex == 0) continue;
        for (size_t j = 0; j < count; ++j) {
            if (bars[j].PlayBlock != entry.BlockIndex) continue;
            const bool voltaNext = j + 1 < bars.size() && bars[j + 1].OrderType == 'R';
            visit(bars[j].XjSelStart, bars[j].XjSelEnd - (voltaNext ? 1 : 0), entry.IsPlay != 0);
        }
    }
}
