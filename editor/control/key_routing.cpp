// The control's own procedure: keys go to the key handlers in the text input
// states and raise the key events in every state; key presses raise Change
// and SelectChange; the Insert key toggles the caret's width; mouse messages
// go to the mouse routing.
#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/general.h"
#include "platform/window/messages.h"

namespace {

constexpr plat::LParam RepeatBit = 0x40000000;

bool textInput(::InputState state) { return state == JpState || state == GcState; }

}  // namespace

plat::LResult VOVudi::UserControlProc(plat::Hwnd hwnd, uint32_t msg, plat::WParam wParam,
                                      plat::LParam lParam) {
    if (msg == plat::WM_CHAR) {
        auto KeyAscii = static_cast<int16_t>(wParam);
        UserControl_KeyPress(KeyAscii);
    } else if (msg == plat::WM_KEYDOWN) {
        if (wParam == plat::VK_INSERT && !(lParam & RepeatBit)) doc_.InsertKeyOn = !doc_.InsertKeyOn;
        UserControl_KeyDown(static_cast<int16_t>(wParam), GetShiftState());
    } else if (msg == plat::WM_KEYUP) {
        UserControl_KeyUp(static_cast<int16_t>(wParam), GetShiftState());
    } else {
        routeMouse(msg, wParam, lParam);
    }
    return plat::defWindowProc(hwnd, msg, wParam, lParam);
}

void VOVudi::UserControl_KeyPress(int16_t& KeyAscii) {
    if (textInput(doc_.SendMsgInfo.cInputState)) keyboard_->KeyPressEdit(KeyAscii);
    if (events.Change) events.Change();
    if (events.SelectChange) events.SelectChange();
}

// Any combination with Alt does nothing in the document.
void VOVudi::UserControl_KeyDown(int16_t KeyCode, int16_t Shift) {
    if (doc_.DocReady != VbFalse && textInput(doc_.SendMsgInfo.cInputState)) {
        switch (Shift) {
            case 0:
                keyboard_->KeyMove(KeyCode, 0);
                break;
            case 1:
                keyboard_->KeyShiftSelect(KeyCode);
                break;
            case 2:
                keyboard_->KeyCtrl(KeyCode);
                break;
            case 3:
                keyboard_->KeyCtrlShiftSelect(KeyCode);
                break;
            default:
                break;
        }
    }
    if (events.KeyDown) events.KeyDown(KeyCode, Shift);
}

void VOVudi::UserControl_KeyUp(int16_t KeyCode, int16_t Shift) {
    if (doc_.DocReady != VbFalse && textInput(doc_.SendMsgInfo.cInputState) && Shift == 2)
        keyboard_->KeyCtrlUp(KeyCode);
    if (events.KeyUp) events.KeyUp(KeyCode, Shift);
}

void VOVudi::InputState(::InputState value) {
    doc_.SendMsgInfo.cInputState = value;
    sendMsg_->SendSelStatusKeepState(doc_.m_selstart, doc_.m_sellength);
}
