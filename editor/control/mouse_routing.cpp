// The control's mouse events: nothing at all before a document is ready; then,
// when no modifier key is held, the text handlers in notation and lyric input
// or the brace handlers in brace input; and the events raised to the host in
// every case. A left release reports the status; another button's release
// only when the caret or the selection moved since its press.
#include <array>

#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/document/general.h"
#include "platform/window/cursor.h"
#include "platform/window/messages.h"

namespace {

enum class MouseAction { Down, Move, Up };

struct MouseMessage {
    uint32_t msg;
    MouseAction action;
    int16_t button;  // 0: the held buttons, from the message's flags
};
constexpr MouseMessage kMouseMessages[] = {
    {plat::WM_LBUTTONDOWN, MouseAction::Down, 1}, {plat::WM_LBUTTONUP, MouseAction::Up, 1},
    {plat::WM_RBUTTONDOWN, MouseAction::Down, 2}, {plat::WM_RBUTTONUP, MouseAction::Up, 2},
    {plat::WM_MBUTTONDOWN, MouseAction::Down, 4}, {plat::WM_MBUTTONUP, MouseAction::Up, 4},
    {plat::WM_MOUSEMOVE, MouseAction::Move, 0},
};

// The handlers of one input state, in the order of MouseAction.
using MouseHandler = void (EventKeyBoardMouse::*)(int16_t, int16_t, float, float);
using MouseHandlers = std::array<MouseHandler, 3>;
constexpr MouseHandlers kTextHandlers{&EventKeyBoardMouse::MouseDownText, &EventKeyBoardMouse::MouseMoveText,
                                      &EventKeyBoardMouse::MouseUpText};
constexpr MouseHandlers kBraceHandlers{&EventKeyBoardMouse::MouseDownHw, &EventKeyBoardMouse::MouseMoveHw,
                                       &EventKeyBoardMouse::MouseUpHw};

const MouseHandlers* handlersOf(::InputState state) {
    if (state == JpState || state == GcState) return &kTextHandlers;
    if (state == LpxState) return &kBraceHandlers;
    return nullptr;
}

int16_t heldButtons(plat::WParam flags) {
    return static_cast<int16_t>(((flags & plat::MK_LBUTTON) ? 1 : 0) | ((flags & plat::MK_RBUTTON) ? 2 : 0) |
                                ((flags & plat::MK_MBUTTON) ? 4 : 0));
}

}  // namespace

void VOVudi::routeMouse(uint32_t msg, plat::WParam wParam, plat::LParam lParam) {
    const MouseMessage* found = nullptr;
    for (const MouseMessage& m : kMouseMessages) {
        if (m.msg == msg) found = &m;
    }
    if (!found || doc_.DocReady == VbFalse) return;
    const int16_t Button = found->button != 0 ? found->button : heldButtons(wParam);
    const int16_t Shift = GetShiftState();
    const auto x = static_cast<float>(plat::lowWord(lParam));
    const auto y = static_cast<float>(plat::highWord(lParam));
    const ::InputState state = doc_.SendMsgInfo.cInputState;
    const MouseHandlers* handlers = Shift == 0 ? handlersOf(state) : nullptr;
    if (found->action == MouseAction::Down) placeAtPress_ = caretPlace();
    if (handlers) (keyboard_.get()->*(*handlers)[static_cast<size_t>(found->action)])(Button, Shift, x, y);
    switch (found->action) {
        case MouseAction::Down:
            if (events.MouseDown) events.MouseDown(Button, Shift, x, y);
            break;
        case MouseAction::Move:
            plat::setCursorShape(doc_.EditHwnd, keyboard_->EditMousePointer);
            if (events.MouseMove) events.MouseMove(Button, Shift, x, y);
            break;
        case MouseAction::Up: {
            const bool moved = placeAtPress_ && *placeAtPress_ != caretPlace();
            placeAtPress_.reset();
            if ((Button == 1 || moved) && Shift == 0 && state >= JpState && state <= LpxState)
                SendSelStatus();
            if (events.SelectChange) events.SelectChange();
            if (events.MouseUp) events.MouseUp(Button, Shift, x, y);
            if (Button == 1 && events.Click) events.Click();
            break;
        }
    }
}

VOVudi::CaretPlace VOVudi::caretPlace() const {
    return {doc_.m_selstart, doc_.m_sellength, doc_.CurrentLine};
}
