// The MIDI output: short messages (status | data1 << 8 | data2 << 16) to the
// default output. One output is shared by every opener and closed when the
// last handle goes.
//
// Back ends, chosen when the output opens: a software synthesizer with the
// General MIDI SoundFont playing on the system's audio (default); the same
// synthesizer rendering into a WAV file, each message at its clock time
// (SORVELA_MIDI_OUT=wav:path); or an output a test installs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

class MidiOut {
  public:
    virtual ~MidiOut() = default;
    virtual void shortMsg(uint32_t message) = 0;
    // Every note off and every controller to its default.
    virtual void reset() = 0;
};

// The shared output; nullptr when it cannot be opened (no SoundFont, no
// audio device, a file that cannot be written).
std::shared_ptr<MidiOut> midiOutOpen();

// The SoundFont the synthesizer loads: $SORVELA_SOUNDFONT or the system's General MIDI one.
const char* soundFontPath();

// A test's output: keeps each message with its clock time.
class RecordingMidiOut : public MidiOut {
  public:
    struct Message {
        int64_t ms;
        uint32_t message;
        bool operator==(const Message&) const = default;
    };
    void shortMsg(uint32_t message) override;
    void reset() override { ++resets; }
    std::vector<Message> messages;
    int resets = 0;
};

// While installed, midiOutOpen answers with what open returns (nullptr: the
// device cannot be opened). Restores the previous back end when it goes.
class ScopedMidiBackend {
  public:
    explicit ScopedMidiBackend(std::function<std::shared_ptr<MidiOut>()> open);
    ~ScopedMidiBackend();
    ScopedMidiBackend(const ScopedMidiBackend&) = delete;
    ScopedMidiBackend& operator=(const ScopedMidiBackend&) = delete;

  private:
    std::function<std::shared_ptr<MidiOut>()> previous_;
};

}  // namespace plat
