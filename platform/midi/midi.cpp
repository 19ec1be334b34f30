/*
 * Hands out one shared MIDI output, opened on demand by an installed back end or else as the
 * environment chooses. A change of either takes effect only at the next opening, not on an output
 * still held.
 */
#include "platform/midi/midi.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/clock/clock.h"
#include "platform/midi/synth_out.h"

namespace plat {
namespace {

std::function<std::shared_ptr<MidiOut>()>& backend() {
    static std::function<std::shared_ptr<MidiOut>()> open;
    return open;
}

std::shared_ptr<MidiOut> openConfigured() {
    const char* env = std::getenv("SORVELA_MIDI_OUT");
    const std::string_view choice = env ? env : "";
    if (choice.starts_with("wav:")) return openSynthToWav(std::string(choice.substr(4)));
    return openSynthToAudio();
}

}  // namespace

std::shared_ptr<MidiOut> midiOutOpen() {
    // Being weak, this does not keep the output open. After a failed opening it stays empty, so
    // the next call tries again.
    static std::weak_ptr<MidiOut> shared;
    if (auto out = shared.lock()) return out;
    auto out = backend() ? backend()() : openConfigured();
    shared = out;
    return out;
}

const char* soundFontPath() {
    const char* env = std::getenv("SORVELA_SOUNDFONT");
    return env && *env ? env : "/usr/share/sounds/sf2/TimGM6mb.sf2";
}

void RecordingMidiOut::shortMsg(uint32_t message) { messages.push_back({clock().nowMs(), message}); }

// Scopes may nest, but must end in reverse order to restore the right back end.
ScopedMidiBackend::ScopedMidiBackend(std::function<std::shared_ptr<MidiOut>()> open)
    : previous_(std::exchange(backend(), std::move(open))) {}

ScopedMidiBackend::~ScopedMidiBackend() { backend() = std::move(previous_); }

}  // namespace plat
