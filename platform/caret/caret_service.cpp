/*
 * Keeps the state of the one caret and routes the free caret functions to the service in force.
 * Each call changes state_ only if it succeeds, then passes through done(), which reports it to
 * the called() hook, failures included. A RecordingCaret puts itself in front of the Qt caret
 * while it lives.
 */
#include "platform/caret/caret_service.h"

#include "platform/caret/qt_caret.h"

namespace plat {
namespace {

RecordingCaret* recording = nullptr;

}  // namespace

bool CaretService::done(CaretCall call) {
    // Runs after state_ has changed, so an override of called() already sees the new state.
    called(call);
    return call.ok;
}

bool CaretService::create(Hwnd hwnd, int width, int height) {
    const bool ok = isWindow(hwnd);
    // The hide count starts at 1, so one show() brings it to 0 and the caret appears. For an
    // unknown window the earlier caret stays.
    if (ok) state_ = {hwnd, {0, 0, width, height}, 1};
    return done({CaretCall::Create, hwnd, width, height, ok});
}

bool CaretService::destroy() {
    const bool ok = state_.owner != 0;
    state_ = {};
    return done({CaretCall::Destroy, 0, 0, 0, ok});
}

bool CaretService::setPos(int x, int y) {
    const bool ok = state_.owner != 0;
    if (ok) {
        state_.box.x = x;
        state_.box.y = y;
    }
    return done({CaretCall::SetPos, 0, x, y, ok});
}

bool CaretService::show(Hwnd hwnd) {
    // The test against 0 keeps a call with window 0 from matching the ownerless state.
    const bool ok = state_.owner != 0 && state_.owner == hwnd;
    if (ok && state_.hidden > 0) --state_.hidden;
    return done({CaretCall::Show, hwnd, 0, 0, ok});
}

bool CaretService::hide(Hwnd hwnd) {
    const bool ok = state_.owner != 0 && state_.owner == hwnd;
    if (ok) ++state_.hidden;
    return done({CaretCall::Hide, hwnd, 0, 0, ok});
}

std::optional<CaretBox> CaretService::shownOn(Hwnd hwnd) const {
    if (state_.owner == 0 || state_.owner != hwnd || state_.hidden > 0 || !isWindow(hwnd))
        return std::nullopt;
    return state_.box;
}

CaretService& activeCaret() {
    if (recording) return *recording;
    return qtCaret();
}

// Recorders form a chain through previous_, so they must go in reverse order of their creation.
RecordingCaret::RecordingCaret() : previous_(recording) { recording = this; }

RecordingCaret::~RecordingCaret() { recording = previous_; }

bool createCaret(Hwnd hwnd, int width, int height) { return activeCaret().create(hwnd, width, height); }
bool destroyCaret() { return activeCaret().destroy(); }
bool setCaretPos(int x, int y) { return activeCaret().setPos(x, y); }
bool showCaret(Hwnd hwnd) { return activeCaret().show(hwnd); }
bool hideCaret(Hwnd hwnd) { return activeCaret().hide(hwnd); }
std::optional<CaretBox> caretToDraw(Hwnd hwnd) { return activeCaret().toDraw(hwnd); }

}  // namespace plat
