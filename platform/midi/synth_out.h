// The synthesizer back ends of the MIDI output.
#pragma once

#include <memory>
#include <string>

#include "platform/midi/midi.h"

namespace plat {

std::shared_ptr<MidiOut> openSynthToAudio();
// Renders into a 16-bit stereo WAV file at 44100 Hz; each message is applied
// at its clock time, and closing renders two seconds more for the release.
std::shared_ptr<MidiOut> openSynthToWav(const std::string& path);

}  // namespace plat
