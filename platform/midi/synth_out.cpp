/*
 * Plays short MIDI messages through the synthesizer library, live or into a WAV file. Both open
 * functions go through openStarted, which builds an output and hands it out only once its start
 * succeeds. Synth owns the settings and the synthesizer and decodes messages; the derived classes
 * add the audio driver or the file renderer that draws sound from it. Settings are stored before
 * load, since the synthesizer is created from them.
 */
#include "platform/midi/synth_out.h"

#include "platform/clock/clock.h"
#include "platform/midi/synth_library.h"

namespace plat {
namespace {

constexpr int SampleRate = 44100;
constexpr int64_t ReleaseMs = 2000;
constexpr int Period = 64;  // samples a block

// One synthesizer with the SoundFont loaded, taking short messages.
class Synth : public MidiOut {
  public:
    explicit Synth(const SynthLibrary& fl) : fl_(fl) {
        settings_ = fl_.new_fluid_settings();
        fl_.fluid_settings_setint(settings_, "synth.lock-memory", 0);
        fl_.fluid_settings_setnum(settings_, "synth.sample-rate", SampleRate);
    }
    // The derived destructor has already run here, so the driver or renderer is gone before the
    // synthesizer it draws from, and the settings go last.
    ~Synth() override {
        if (synth_) fl_.delete_fluid_synth(synth_);
        fl_.delete_fluid_settings(settings_);
    }
    bool load() {
        synth_ = fl_.new_fluid_synth(settings_);
        // A failed load leaves synth_ set, and the destructor frees it.
        return synth_ && fl_.fluid_synth_sfload(synth_, soundFontPath(), 1) != FLUID_FAILED;
    }
    void shortMsg(uint32_t message) override {
        const int channel = message & 0x0F;
        const int d1 = (message >> 8) & 0x7F;
        const int d2 = (message >> 16) & 0x7F;
        // The low byte holds kind and channel, the next two the data: 0x643C90 is note on, channel
        // 0, note 60, velocity 100.
        switch (message & 0xF0) {
            case 0x80: fl_.fluid_synth_noteoff(synth_, channel, d1); break;
            case 0x90: fl_.fluid_synth_noteon(synth_, channel, d1, d2); break;
            case 0xB0: fl_.fluid_synth_cc(synth_, channel, d1, d2); break;
            case 0xC0: fl_.fluid_synth_program_change(synth_, channel, d1); break;
            // Other kinds, pitch bend (0xE0) among them, are dropped.
            default: break;
        }
    }
    void reset() override { fl_.fluid_synth_system_reset(synth_); }

  protected:
    const SynthLibrary& fl_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

class AudioSynth : public Synth {
  public:
    using Synth::Synth;
    ~AudioSynth() override {
        if (driver_) fl_.delete_fluid_audio_driver(driver_);
    }
    bool start() {
        if (!load()) return false;
        driver_ = fl_.new_fluid_audio_driver(settings_, synth_);
        return driver_ != nullptr;
    }

  private:
    fluid_audio_driver_t* driver_ = nullptr;
};

// Sound up to the clock's time is rendered before each message applies.
class WavSynth : public Synth {
  public:
    using Synth::Synth;
    ~WavSynth() override {
        if (renderer_) {
            // This must run here, while the base class still holds the synthesizer.
            renderUntil(clock().nowMs() + ReleaseMs);
            fl_.delete_fluid_file_renderer(renderer_);
        }
    }
    bool start(const std::string& path) {
        fl_.fluid_settings_setstr(settings_, "audio.file.name", path.c_str());
        fl_.fluid_settings_setstr(settings_, "audio.file.type", "wav");
        fl_.fluid_settings_setstr(settings_, "audio.file.format", "s16");
        fl_.fluid_settings_setint(settings_, "audio.period-size", Period);
        fl_.fluid_settings_setstr(settings_, "player.timing-source", "sample");
        if (!load()) return false;
        renderer_ = fl_.new_fluid_file_renderer(synth_);
        start_ = clock().nowMs();
        return renderer_ != nullptr;
    }
    void shortMsg(uint32_t message) override {
        renderUntil(clock().nowMs());
        Synth::shortMsg(message);
    }
    void reset() override {
        renderUntil(clock().nowMs());
        Synth::reset();
    }

  private:
    void renderUntil(int64_t ms) {
        // Ten milliseconds after the start the target is 441 samples, reached by seven blocks of
        // 64, or 448. The surplus counts toward the next call, so rounding to blocks never adds
        // up. A target already passed renders nothing.
        const int64_t target = (ms - start_) * SampleRate / 1000;
        while (rendered_ < target) {
            if (fl_.fluid_file_renderer_process_block(renderer_) != FLUID_OK) return;
            rendered_ += Period;
        }
    }
    fluid_file_renderer_t* renderer_ = nullptr;
    int64_t start_ = 0;
    int64_t rendered_ = 0;
};

// An output of the kind, started with the arguments; nullptr when the
// library is missing or the synthesizer cannot start.
template <class Out, class... Args>
std::shared_ptr<MidiOut> openStarted(const Args&... args) {
    const SynthLibrary* library = synthLibrary();
    if (!library) return nullptr;
    auto out = std::make_shared<Out>(*library);
    // On failure the only reference is dropped, and the destructors free whatever start had made.
    return out->start(args...) ? out : nullptr;
}

}  // namespace

std::shared_ptr<MidiOut> openSynthToAudio() { return openStarted<AudioSynth>(); }

std::shared_ptr<MidiOut> openSynthToWav(const std::string& path) { return openStarted<WavSynth>(path); }

}  // namespace plat
