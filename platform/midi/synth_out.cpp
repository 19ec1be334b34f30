#include "platform/midi/synth_out.h"

#include <fluidsynth.h>

#include "platform/clock/clock.h"

namespace plat {
namespace {

constexpr int SampleRate = 44100;
constexpr int64_t ReleaseMs = 2000;
constexpr int Period = 64;  // samples a block

// One synthesizer with the SoundFont loaded, taking short messages.
class Synth : public MidiOut {
  public:
    Synth() {
        settings_ = new_fluid_settings();
        fluid_settings_setint(settings_, "synth.lock-memory", 0);
        fluid_settings_setnum(settings_, "synth.sample-rate", SampleRate);
    }
    ~Synth() override {
        if (synth_) delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    bool load() {
        synth_ = new_fluid_synth(settings_);
        return synth_ && fluid_synth_sfload(synth_, soundFontPath(), 1) != FLUID_FAILED;
    }
    void shortMsg(uint32_t message) override {
        const int channel = message & 0x0F;
        const int d1 = (message >> 8) & 0x7F;
        const int d2 = (message >> 16) & 0x7F;
        switch (message & 0xF0) {
            case 0x80: fluid_synth_noteoff(synth_, channel, d1); break;
            case 0x90: fluid_synth_noteon(synth_, channel, d1, d2); break;
            case 0xB0: fluid_synth_cc(synth_, channel, d1, d2); break;
            case 0xC0: fluid_synth_program_change(synth_, channel, d1); break;
            default: break;
        }
    }
    void reset() override { fluid_synth_system_reset(synth_); }

  protected:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

class AudioSynth : public Synth {
  public:
    ~AudioSynth() override {
        if (driver_) delete_fluid_audio_driver(driver_);
    }
    bool start() {
        if (!load()) return false;
        driver_ = new_fluid_audio_driver(settings_, synth_);
        return driver_ != nullptr;
    }

  private:
    fluid_audio_driver_t* driver_ = nullptr;
};

// Sound up to the clock's time is rendered before each message applies.
class WavSynth : public Synth {
  public:
    ~WavSynth() override {
        if (renderer_) {
            renderUntil(clock().nowMs() + ReleaseMs);
            delete_fluid_file_renderer(renderer_);
        }
    }
    bool start(const std::string& path) {
        fluid_settings_setstr(settings_, "audio.file.name", path.c_str());
        fluid_settings_setstr(settings_, "audio.file.type", "wav");
        fluid_settings_setstr(settings_, "audio.file.format", "s16");
        fluid_settings_setint(settings_, "audio.period-size", Period);
        fluid_settings_setstr(settings_, "player.timing-source", "sample");
        if (!load()) return false;
        renderer_ = new_fluid_file_renderer(synth_);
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
        const int64_t target = (ms - start_) * SampleRate / 1000;
        while (rendered_ < target) {
            if (fluid_file_renderer_process_block(renderer_) != FLUID_OK) return;
            rendered_ += Period;
        }
    }
    fluid_file_renderer_t* renderer_ = nullptr;
    int64_t start_ = 0;
    int64_t rendered_ = 0;
};

}  // namespace

std::shared_ptr<MidiOut> openSynthToAudio() {
    auto out = std::make_shared<AudioSynth>();
    return out->start() ? out : nullptr;
}

std::shared_ptr<MidiOut> openSynthToWav(const std::string& path) {
    auto out = std::make_shared<WavSynth>();
    return out->start(path) ? out : nullptr;
}

}  // namespace plat
