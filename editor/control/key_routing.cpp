// The control's own procedure: key presses go to the key handlers in the
// text input states and raise Change and SelectChange in every state; the
// Insert key toggles the caret's width.
#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "platform/window/messages.h"

namespace {

constexpr plat::LParam RepeatBit = 0x40000000;

}  // namespace

plat::LResult VOVudi::UserControlProc(plat::Hwnd hwnd, uint32_t msg, plat::WParam wParam,
                                      plat::LParam lParam) {
    if (msg == plat::WM_CHAR) {
        auto KeyAscii = static_cast<int16_t>(wParam);
        UserControl_KeyPress(KeyAscii);
    } else if (msg == plat::WM_KEYDOWN && wParam == plat::VK_INSERT && !(lParam & RepeatBit)) {
        doc_.InsertKeyOn = !doc_.InsertKeyOn;
    }
    return plat::defWindowProc(hwnd, msg, wParam, lParam);
}

void VOVudi::UserControl_KeyPress(int16_t& KeyAscii) {
    const ::InputState state = doc_.SendMsgInfo.cInputState;
    if (state == JpState || state == GcState) keyboard_->KeyPressEdit(KeyAscii);
    if (events.Change) events.Change();
    if (events.SelectChange) events.SelectChange();
}

void VOVudi::InputState(::InputState value) {
    doc_.SendMsgInfo.cInputState = value;
    sendMsg_->SendSelStatusKeepState(doc_.m_selstart, doc_.m_sellength);
}
