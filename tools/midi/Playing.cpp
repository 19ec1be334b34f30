/*
 * Plays note events or drum patterns from a timer: a tick sends its messages, then scheduleNext
 * moves due_ on by the length of that event or step and sets the timer again. Once the material is
 * set, 开始演奏 starts the run, and the tick that finds nothing left ends it through 关闭演奏. Notes
 * struck by a tick are recorded in sounding_ so that a pause or stop can switch them off. Ticks
 * yield to the event loop midway, so running_ is tested again after each yield.
 */
#include "tools/midi/Playing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/numeric/numeric.h"
#include "tools/midi/MidiChannels.h"
#include "tools/records/Enums.h"

namespace {

constexpr uint8_t NoteOffStatus = 0x80;
constexpr uint8_t NoteOnStatus = 0x90;
constexpr uint8_t ControllerStatus = 0xB0;
constexpr uint8_t ProgramStatus = 0xC0;
constexpr int BankSelect = 0;
constexpr int VolumeController = 7;
constexpr int PanController = 10;

// Returns the length of a step in milliseconds: 120 beats per minute give 60000 / 120 / 4 = 125.
// The negated test also turns away NaN.
float stepOfSpeed(float bpm) {
    if (!(bpm > 0)) throw PlaybackError("鼓点速度必须大于 0。");
    return 60000.0f / bpm / 4;
}

}  // namespace

Playing::Playing(const PlayShared& shared) : shared_(shared), timer_([this] { tick(); }) {}

void Playing::send(uint8_t status, int data1, int data2) {
    // A 7-bit field cannot carry more; such a message is not sent.
    if (data1 < 0 || data1 > 127 || data2 < 0 || data2 > 127) return;
    // The status is the low byte, the data bytes follow above it: note 38 at velocity 100 on
    // channel 9 gives 0x642699. Callers OR the channel into the status, so it must be 0 to 15.
    if (shared_.out) shared_.out->shortMsg(status | data1 << 8 | data2 << 16);
}

void Playing::noteOn(uint8_t channel, int note, int velocity) {
    send(NoteOnStatus | channel, note, velocity);
    // Velocity 0 has been sent, and MIDI reads it as a note off, so it is not recorded as
    // sounding.
    if (velocity <= 0 || velocity > 127 || note < 0 || note > 127) return;
    const auto same = [&](const Struck& s) { return s.channel == channel && s.note == note; };
    if (std::none_of(sounding_.begin(), sounding_.end(), same))
        sounding_.push_back({channel, static_cast<uint8_t>(note), static_cast<uint8_t>(velocity)});
}

void Playing::silence() {
    for (const Struck& s : sounding_) send(NoteOffStatus | s.channel, s.note, 0);
    sounding_.clear();
}

void Playing::report(uint32_t msg, intptr_t wParam) { plat::sendMessage(shared_.hwnd, msg, wParam, 0); }

void Playing::通道音量(uint8_t value) {
    volume_ = value;
    send(ControllerStatus | channel_, VolumeController, value);
}

void Playing::乐器改变(uint8_t value) {
    program_ = value;
    // The bank goes first because it takes effect with the next program change.
    send(ControllerStatus | channel_, BankSelect, 0);
    send(ProgramStatus | channel_, value, 0);
}

void Playing::声像(uint8_t value) {
    pan_ = value;
    send(ControllerStatus | channel_, PanController, value);
}

int16_t Playing::鼓点速度() const { return static_cast<int16_t>(plat::roundEven(stepMs_)); }

void Playing::鼓点速度(float bpm) { stepMs_ = stepOfSpeed(bpm); }

void Playing::小节鼓点区间(int16_t first, int16_t last) {
    first_ = first;
    current_ = first;
    last_ = last;
}

void Playing::暂停(bool value) {
    // A player that never started (nothing to play) or has ended stays off.
    if (!running_) {
        silence();
        timer_.Enabled(false);
    } else if (value && timer_.Enabled()) {
        // Pausing twice would overwrite paused_ with the list that the first pause emptied, hence
        // the test of the timer.
        pause();
    } else if (!value && !timer_.Enabled()) {
        resume();
    }
}

void Playing::pause() {
    pausedAt_ = plat::clock().nowMs();
    // Drums ring as struck; a track's note is struck again on resuming.
    paused_ = type_ == 0 ? sounding_ : std::vector<Struck>{};
    silence();
    timer_.Enabled(false);
}

void Playing::resume() {
    for (const Struck& s : std::exchange(paused_, {})) noteOn(s.channel, s.note, s.velocity);
    // What was left of the step or note when paused, then on as due.
    const int64_t now = plat::clock().nowMs();
    // Due at 1500.5, paused at 1200 and resumed at 5000, the next tick is due at 5300.5; one
    // already overdue is due at once.
    due_ = static_cast<double>(now) + std::max(due_ - static_cast<double>(pausedAt_), 0.0);
    timer_.Enabled(true);
    timer_.Interval(intervalFrom(now));
}

void Playing::PlayingListDrum(std::span<const XjDrumData> patterns, int16_t first, int16_t last) {
    if (first < 0 || last < first || static_cast<size_t>(last) >= patterns.size())
        throw PlaybackError("试听的鼓点超出了鼓点列表。");
    // Range and speed are checked before 关闭演奏, so a throw leaves the current playback as it was.
    const float step =
        stepOfSpeed(static_cast<float>(分析鼓点(patterns).SpeedShown(first, shared_.info.Bpm)));
    关闭演奏();
    patterns_.assign(patterns.begin(), patterns.end());
    delay_ = 0;
    channel_ = DrumChannelNo;
    小节鼓点区间(first, last);
    type_ = 2;
    通道音量(127);
    stepMs_ = step;
    开始演奏();
}

void Playing::SetDrumCodes(std::span<const XjDrumData> patterns, int16_t count) {
    const float step = stepOfSpeed(shared_.info.Bpm);
    patterns_.assign(patterns.begin(), patterns.begin() + std::clamp<ptrdiff_t>(count, 0, std::ssize(patterns)));
    channel_ = DrumChannelNo;
    通道音量(shared_.info.DrumVolume);
    delay_ = 0;
    type_ = 1;
    stepMs_ = step;
}

void Playing::SetTrackPlayNote(std::span<const aCodeEvent> events) { events_.assign(events.begin(), events.end()); }

void Playing::PlayOneDrum(int16_t note, uint8_t velocity) { send(NoteOnStatus | DrumChannelNo, note, velocity); }

void Playing::开始演奏() {
    if (type_ == 0) {
        index_ = 0;
        if (events_.empty()) return;
    } else {
        if (type_ == 1) 小节鼓点区间(0, static_cast<int16_t>(patterns_.size() - 1));
        step_ = 0;
        if (patterns_.empty()) return;  // no pattern: nothing to play
    }
    running_ = true;
    paused_.clear();
    due_ = static_cast<double>(plat::clock().nowMs() + delay_);
    timer_.Enabled(true);
    timer_.Interval(delay_);
    if (type_ == 2) report(EM_PlayDrumFrmInfo, -1);
}

void Playing::关闭演奏() {
    timer_.Enabled(false);
    silence();
    if (!running_) return;
    // Cleared before the reports, so that a handler calling back in finds the player stopped and
    // the end is not reported twice.
    running_ = false;
    if (type_ == 0) report(WM_ShowPlayPos, -1);
    if (type_ == 2) report(EM_PlayDrumFrmInfo, -2);
}

void Playing::tick() {
    ticking_ = true;
    if (type_ == 0)
        trackTick();
    else
        drumTick();
    ticking_ = false;
}

int32_t Playing::intervalFrom(int64_t now) const {
    // With due_ at 1000.75 and now at 998 this gives 2; a tick already late gives 0.
    return static_cast<int32_t>(std::max<int64_t>(static_cast<int64_t>(std::floor(due_)) - now, 0));
}

void Playing::scheduleNext(float lengthMs) {
    // From when this tick was due, not from when its timer fired: late timer
    // events and the handler's own time do not add up over the song.
    due_ += lengthMs;
    // A stop or pause while the tick yielded leaves the timer off; a resume goes on from due_.
    if (!running_ || !timer_.Enabled()) return;
    timer_.Interval(intervalFrom(plat::clock().nowMs()));
}

void Playing::trackTick() {
    // The end is found one tick after the last event, which therefore keeps its full length.
    if (index_ >= events_.size()) {
        关闭演奏();
        return;
    }
    const aCodeEvent e = events_[index_];
    // An event with Null set or without length strikes nothing and leaves the previous note
    // sounding; its length is still added below.
    if (e.DelayTimer != 0 && e.Null == 0) {
        silence();
        noteOn(channel_, e.Audio, e.Volume);
        plat::pumpNonInputEvents();
        if (!running_) return;
        if (main_) report(WM_ShowPlayPos, e.SelStart);
        if (!running_) return;
    }
    scheduleNext(e.DelayTimer);
    ++index_;
}

void Playing::drumTick() {
    分析鼓点 drums{std::span<const XjDrumData>(patterns_)};
    // Song drums and auditions alike keep to the song's bars.
    if (step_ >= drums.StepsInSong(current_, shared_.info.JiePai)) {
        // Step 0 of the next pattern plays in this same tick, so no gap opens between bars.
        step_ = 0;
        if (current_ >= last_) {
            关闭演奏();
            return;
        }
        ++current_;
        if (type_ == 2) report(EM_PlayDrumFrmInfo, current_);
        if (!running_) return;
    }
    // Drums ring on as struck; they are switched off at pause and stop.
    if (type_ == 1) {
        plat::pumpNonInputEvents();
        if (!running_) return;
    }
    for (int ch = 0; ch < 8; ++ch) {
        if (type_ == 2) {
            plat::pumpNonInputEvents();
            if (!running_) return;
        }
        if (!drums.DrumChannel(current_, ch) || !drums.DrumRhythms(current_, step_, ch)) continue;
        // The eight drum channels share one MIDI channel, so the pan of each sound is sent just
        // ahead of its note.
        send(ControllerStatus | channel_, PanController, drums.DrumSoundImage(current_, ch));
        // A pattern that does not sound in the song still runs its steps, at velocity 0, so the
        // bars keep their time.
        const bool audible = type_ == 2 || drums.SoundsInSong(current_);
        noteOn(channel_, drums.DrumSounds(current_, ch) + DrumNoteOffset, audible ? drums.DrumVolume(current_, ch) : 0);
    }
    scheduleNext(stepMs_);
    ++step_;
}
