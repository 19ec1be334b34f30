// A standard MIDI file rendered through the synthesizer with the General MIDI
// SoundFont into a 16-bit stereo WAV file, as a file player would play it.
#pragma once

#include <fluidsynth.h>

#include <QString>

#include "platform/midi/midi.h"

// Reverb and chorus as the synthesizer's defaults when effects is set, else off.
// False when the SoundFont or the renderer cannot be loaded.
inline bool renderMidiFile(const QString& midi, const QString& wav, int rate, bool effects) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setstr(settings, "audio.file.name", wav.toUtf8().constData());
    fluid_settings_setstr(settings, "audio.file.type", "wav");
    fluid_settings_setstr(settings, "audio.file.format", "s16");
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setnum(settings, "synth.sample-rate", rate);
    if (!effects) {
        fluid_settings_setint(settings, "synth.reverb.active", 0);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
    }
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = nullptr;
    fluid_file_renderer_t* renderer = nullptr;
    const bool ok = synth && fluid_synth_sfload(synth, plat::soundFontPath(), 1) != FLUID_FAILED &&
                    (player = new_fluid_player(synth)) && fluid_player_add(player, midi.toUtf8().constData()) == FLUID_OK &&
                    fluid_player_play(player) == FLUID_OK && (renderer = new_fluid_file_renderer(synth));
    if (ok) {
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING)
            if (fluid_file_renderer_process_block(renderer) != FLUID_OK) break;
        fluid_player_stop(player);
        fluid_player_join(player);
    }
    if (renderer) delete_fluid_file_renderer(renderer);
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return ok;
}
