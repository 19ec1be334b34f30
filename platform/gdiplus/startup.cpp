#include "platform/gdiplus/startup.h"

#include <QGuiApplication>
#include <mutex>
#include <set>

#include "platform/fonts/fonts.h"

namespace plat::gdiplus {
namespace {

// The live start-ups of the process; the back end itself needs no more than
// the GUI application, so this is bookkeeping for callers that pair them.
struct Startups {
    std::mutex mutex;
    std::set<uint32_t> live;
    uint32_t next = 1;
};

Startups& startups() {
    static Startups state;
    return state;
}

}  // namespace

Status startup(uint32_t* token, uint32_t version) {
    if (!token) return InvalidParameter;
    *token = 0;
    if (version != 1) return UnsupportedGdiplusVersion;
    if (!QGuiApplication::instance()) return GdiplusNotInitialized;
    ensureFontsRegistered();
    Startups& state = startups();
    std::lock_guard lock(state.mutex);
    *token = state.next++;
    state.live.insert(*token);
    return Ok;
}

void shutdown(uint32_t token) {
    Startups& state = startups();
    std::lock_guard lock(state.mutex);
    state.live.erase(token);
}

bool isStarted() {
    Startups& state = startups();
    std::lock_guard lock(state.mutex);
    return !state.live.empty();
}

}  // namespace plat::gdiplus
