// The synthesizer library, loaded when the first output opens rather than at
// start: linking it makes every process load some sixty audio libraries,
// though most never play a note.
#pragma once

#include <fluidsynth.h>

namespace plat {

// The library's functions the synthesizer back ends call, under their own names.
#define SORVELA_SYNTH_FUNCTIONS(F)                                                                             \
    F(new_fluid_settings)                                                                                      \
    F(delete_fluid_settings)                                                                                   \
    F(fluid_settings_setint)                                                                                   \
    F(fluid_settings_setnum)                                                                                   \
    F(fluid_settings_setstr)                                                                                   \
    F(new_fluid_synth)                                                                                         \
    F(delete_fluid_synth)                                                                                      \
    F(fluid_synth_sfload)                                                                                      \
    F(fluid_synth_noteon)                                                                                      \
    F(fluid_synth_noteoff)                                                                                     \
    F(fluid_synth_cc)                                                                                          \
    F(fluid_synth_program_change)                                                                              \
    F(fluid_synth_system_reset)                                                                                \
    F(new_fluid_audio_driver)                                                                                  \
    F(delete_fluid_audio_driver)                                                                               \
    F(new_fluid_file_renderer)                                                                                 \
    F(delete_fluid_file_renderer)                                                                              \
    F(fluid_file_renderer_process_block)

struct SynthLibrary {
#define SORVELA_SYNTH_POINTER(name) decltype(&::name) name;
    SORVELA_SYNTH_FUNCTIONS(SORVELA_SYNTH_POINTER)
#undef SORVELA_SYNTH_POINTER
};

// The library, loaded on the first call and kept to the end of the process;
// nullptr when it is not installed or lacks a function, as when the
// synthesizer cannot start.
const SynthLibrary* synthLibrary();

}  // namespace plat
