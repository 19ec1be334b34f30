#include "platform/midi/synth_library.h"

#include <dlfcn.h>

namespace plat {
namespace {

// Only the installed library of the version the headers describe, by its
// fixed name: never a path that input or settings could choose.
constexpr char kSoname[] = "libfluidsynth.so.3";

const SynthLibrary* load() {
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    static SynthLibrary library;
    bool complete = true;
#define SORVELA_SYNTH_LOOKUP(name)                                                  \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    complete = complete && library.name;
    SORVELA_SYNTH_FUNCTIONS(SORVELA_SYNTH_LOOKUP)
#undef SORVELA_SYNTH_LOOKUP
    if (complete) return &library;
    dlclose(handle);
    return nullptr;
}

}  // namespace

const SynthLibrary* synthLibrary() {
    static const SynthLibrary* const library = load();
    return library;
}

}  // namespace plat
