// One timed player of the live playback: a song track (play type 0), the
// song's drums, one pattern per bar at the song's tempo (1), or a run of
// listed patterns auditioned at the speed the drum editor shows the first one
// at (2), each pattern as long as its bar in the song. It sends short
// messages to the shared MIDI output from its timer's handler and reports
// where it stands to the notification window. Each tick is due one step or
// note after the previous one was due, kept to the fraction of a millisecond;
// its timer is set for the whole millisecond at or before that, so a timer
// that fires late or a slow handler delays one tick and not those after it.
//
// A player keeps its own copy of what it plays. It switches off what it
// sounds when it stops or pauses; a track resumed sounds its paused note again
// for the time that note had left, then goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/midi/midi.h"
#include "platform/window/window.h"
#include "tools/midi/DrumPatterns.h"
#include "tools/records/DocumentRecords.h"
#include "tools/records/MusicRecords.h"

// Playback that cannot start; what() is a message for the user (UTF-8).
class PlaybackError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What every player of one PlayNote reads: the output, the window told of the
// play position and the song's play settings.
struct PlayShared {
    std::shared_ptr<plat::MidiOut> out;
    plat::Hwnd hwnd = 0;
    aPlayInfo info;
};

class Playing {
  public:
    explicit Playing(const PlayShared& shared);
    Playing(const Playing&) = delete;
    Playing& operator=(const Playing&) = delete;

    // Auditions patterns first … last of the list (copied), all at the first
    // one's speed; a bar without a speed of its own gives the song's tempo.
    void PlayingListDrum(std::span<const XjDrumData> patterns, int16_t first, int16_t last);
    bool 暂停() const { return !timer_.Enabled(); }
    void 暂停(bool value);
    uint8_t 通道() const { return channel_; }
    void 通道(uint8_t value) { channel_ = value; }
    uint8_t 通道音量() const { return volume_; }
    void 通道音量(uint8_t value);
    uint8_t 乐器改变() const { return program_; }
    void 乐器改变(uint8_t value);
    int32_t 延迟时间() const { return delay_; }
    void 延迟时间(int32_t ms) { delay_ = ms; }
    int32_t 演奏类型() const { return type_; }
    void 演奏类型(int32_t value) { type_ = value; }
    uint8_t 声像() const { return pan_; }
    void 声像(uint8_t value);
    // Milliseconds per step, nearest, halves to even.
    int16_t 鼓点速度() const;
    // Takes beats per minute; a step is a quarter of a beat. Throws PlaybackError for 0 or less.
    void 鼓点速度(float bpm);
    bool 主音轨() const { return main_; }
    void 主音轨(bool value) { main_ = value; }
    void 小节鼓点区间(int16_t first, int16_t last);
    // Song drums: the first count patterns (those held, when fewer).
    void SetDrumCodes(std::span<const XjDrumData> patterns, int16_t count);
    void 开始演奏();
    void 关闭演奏();
    // Events with DelayTimer in milliseconds (copied).
    void SetTrackPlayNote(std::span<const aCodeEvent> events);
    void PlayOneDrum(int16_t note, uint8_t velocity);

    // Whether its timer's handler is on the stack.
    bool ticking() const { return ticking_; }
    bool running() const { return running_; }

  private:
    void tick();
    void trackTick();
    void drumTick();
    // The next tick is due lengthMs after this one was.
    void scheduleNext(float lengthMs);
    // Milliseconds from now to the whole millisecond the next tick is due, at least 0.
    int32_t intervalFrom(int64_t now) const;
    void send(uint8_t status, int data1, int data2);
    void noteOn(uint8_t channel, int note, int velocity);
    void silence();
    void pause();
    void resume();
    void report(uint32_t msg, intptr_t wParam);

    const PlayShared& shared_;
    plat::Timer timer_;
    std::vector<aCodeEvent> events_;
    std::vector<XjDrumData> patterns_;
    size_t index_ = 0;
    int32_t type_ = 0;
    int16_t first_ = 0, current_ = 0, last_ = 0;
    int16_t step_ = 0;
    uint8_t channel_ = 0, volume_ = 0, pan_ = 0, program_ = 0;
    int32_t delay_ = 0;  // a start delay may pass 32.767 s
    float stepMs_ = 0;
    bool main_ = false;
    bool running_ = false;
    bool ticking_ = false;
    // Clock time the next tick is due, and while paused the time of the pause.
    double due_ = 0;
    int64_t pausedAt_ = 0;
    struct Struck {
        uint8_t channel, note, velocity;
        bool operator==(const Struck&) const = default;
    };
    // Notes on by this player and not yet off, and those a pause cut short.
    std::vector<Struck> sounding_;
    std::vector<Struck> paused_;
};
