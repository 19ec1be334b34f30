// Live playback of a song or of drum patterns through the shared MIDI output:
// one player per track, on that track's channel, and one drum player for the
// song's drums, pattern auditions and single drum sounds, started, paused and
// stopped together. Stop and pause leave no note sounding.
//
// Song playback: SetInfoForPlay, SetNoteCode for each track, SetDrumCodes when
// the song has drums, BeginPlay; later 暂停 and CloseMusic. Everything the
// calls are given is copied.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "tools/midi/Playing.h"

class PlayNote {
  public:
    // Opens the output. When it cannot, the first sound asked for (BeginPlay,
    // PlayingListDrum, PlayaOneDrumNote) tries again and, failing, says
    // "无法打开MIDI设备" once; the object plays on silently.
    PlayNote();
    ~PlayNote();
    PlayNote(const PlayNote&) = delete;
    PlayNote& operator=(const PlayNote&) = delete;

    // The window told of the play position, and the song's play settings.
    // Throws PlaybackError for a tempo of 0 or less.
    void SetInfoForPlay(plat::Hwnd Ctrlhwnd, const aPlayInfo& PlayInfo1);
    // Sets up a player for document track iTrack (1-based) with its events,
    // DelayTimer in beats.
    void SetNoteCode(std::span<const aCodeEvent> events, int16_t iTrack);
    void SetDrumCodes(std::span<const XjDrumData> patterns, int16_t DrumCount);
    void BeginPlay();
    // Stops every player, then all notes off on every channel used.
    void CloseMusic();
    void PlayingListDrum(std::span<const XjDrumData> patterns, int16_t StartIndex, int16_t EndIndex);
    void CloseListDrum();
    bool 暂停() const { return paused_; }
    void 暂停(bool value);
    void PlayaOneDrumNote(int16_t DrumSounds, uint8_t DrumVolume);

    // Whether a player's timer handler is on the stack.
    bool busy() const;
    // Deletes the object now, or from the event loop when a handler of its
    // players is still running.
    static void release(std::unique_ptr<PlayNote> player);

    size_t playerCount() const { return players_.size(); }
    bool deviceOpen() const { return deviceOpen_; }

  private:
    void open();
    // Tries the output again when a sound is asked for and it is not open,
    // until it has said it cannot; true when it has opened just now.
    bool openForSound();

    PlayShared shared_;
    bool deviceOpen_ = false;
    bool told_ = false;  // "无法打开MIDI设备" has been said
    std::vector<std::unique_ptr<Playing>> players_;
    std::vector<uint8_t> channels_;  // of players_
    std::unique_ptr<Playing> drums_;
    bool paused_ = false;
};
