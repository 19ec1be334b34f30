/*
 * Takes over the control's window procedure and routes its messages to the members that scroll,
 * type, edit, run the menu and answer the host. Each message goes through handle first; a
 * right-button release then opens the context menu. While the document is not ready, handle passes
 * messages straight to the previous procedure, and most handled messages reach it afterwards too.
 * Wheel input is gathered into whole notches, which scroll the view or, with Ctrl, change the
 * document's scale at a limited rate.
 */
#include "editor/control/edit_window_proc.h"

#include <chrono>
#include <cstdlib>

#include "editor/control/VOVudi.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/music/drums/DrumEdit.h"
#include "platform/caret/caret.h"
#include "platform/numeric/numeric.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"

namespace {

constexpr int Notch = 120;
constexpr double ZoomPause = 0.4;  // seconds between accepted zoom steps
constexpr float ZoomStep = 0.05f;
constexpr float ZoomMax = 2.5f;
constexpr float ZoomMin = 0.5f;

// A steady clock never runs backwards, so a change of the system time cannot stretch or cut short
// the zoom pause.
double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Packs the keys into bits: Shift 1, Ctrl 2, Alt 4. Ctrl with Shift gives 3, so a test for 2
// matches Ctrl alone.
int shiftState() {
    return (plat::keyIsDown(plat::VK_SHIFT) ? 1 : 0) | (plat::keyIsDown(plat::VK_CONTROL) ? 2 : 0) |
           (plat::keyIsDown(plat::VK_MENU) ? 4 : 0);
}

}  // namespace

EditWindowProc::EditWindowProc(VOVudi& control)
    : clock(monotonicSeconds), control_(control), hwnd_(control.hwnd()) {
    // The installed procedure captures this object's address, so the object must stay where it is
    // until the destructor puts the previous procedure back.
    OldWndProc = plat::setWindowProc(hwnd_, [this](plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
        return (*this)(h, m, w, l);
    });
}

EditWindowProc::~EditWindowProc() {
    if (OldWndProc) plat::setWindowProc(hwnd_, OldWndProc);
}

plat::LResult EditWindowProc::operator()(plat::Hwnd hWnd, uint32_t msg, plat::WParam wParam,
                                         plat::LParam lParam) {
    const plat::LResult result = handle(hWnd, msg, wParam, lParam);
    // The context menu opens once the release has placed the caret and
    // reported it, so it shows the input state its commands run in.
    if (msg == plat::WM_RBUTTONUP && control_.document().DocReady != VbFalse) {
        DocumentState& d = control_.document();
        const plat::Point at = plat::screenToClient(hwnd_, plat::cursorPos());
        // Kept in client coordinates because the brace commands run later, from WM_COMMAND, and
        // place their brace at this point.
        d.MenuX = at.x;
        d.MenuY = at.y;
        ShowEditMenu();
    }
    return result;
}

plat::LResult EditWindowProc::handle(plat::Hwnd hWnd, uint32_t msg, plat::WParam wParam,
                                     plat::LParam lParam) {
    DocumentState& d = control_.document();
    // Each message is one user action: the host hears its status once.
    const AboutSendMsg::Action action(control_.sendMsg());
    if (d.DocReady != VbFalse) {
        switch (msg) {
            case plat::WM_PAINT:
                control_.PaintNow();
                return 0;
            case plat::WM_HSCROLL:
                d.ScrollInfo.HandleScrollMessage(static_cast<int32_t>(wParam), false);
                control_.Refresh(SelColorRefresh);
                break;
            case plat::WM_VSCROLL:
                d.ScrollInfo.HandleScrollMessage(static_cast<int32_t>(wParam), true);
                control_.Refresh(AutoRefresh);
                break;
            case plat::WM_MOUSEMOVE:
                dragScroll(plat::highWord(lParam));
                break;
            case plat::WM_MOUSEWHEEL:
                wheel(plat::highWord(wParam));
                break;
            case EM_KillCaret:
                plat::hideCaret(hwnd_);
                plat::destroyCaret();
                break;
            case EM_UNDO:
            case EM_REDO:
                undoOrRedo(msg == EM_REDO);
                break;
            case plat::WM_CHAR:
                typedChar(static_cast<int>(wParam));
                break;
            case plat::WM_IME_CHAR:
                imeChar(static_cast<int>(wParam));
                break;
            case plat::WM_IME_COMPOSITION:
                placeComposition();
                break;
            case WM_ShowPlayPos:
                control_.ShowPlayPos(wParam);
                break;
            case EM_PlayDrumFrmInfo:
                // Only an open drum editor has an audition to follow.
                if (d.DrumKeep.Open) d.DrumKeep.Open->PlayDrumFrmInfo(wParam);
                break;
            case EM_InstrMainAndExtralStr:
                insertSymbol(wParam, lParam);
                break;
            case plat::WM_COMMAND:
                DoEditMenuCommand(static_cast<int16_t>(plat::lowWord(wParam)));
                break;
            case EM_SetHwColor:
                setBraceColour(lParam);
                break;
            case plat::WM_CUT:
                cut();
                break;
            case plat::WM_COPY:
                copy();
                break;
            case plat::WM_PASTE:
                paste();
                break;
            case plat::WM_CLEAR:
                clear();
                break;
            case EM_ShowFormSetYcYgPos:
                control_.ShowFormSetYcYgPos();
                return 0;
            default:
                // Commands that hand out a record's address or a flag end here with that result;
                // the rest return nothing and go on to the previous procedure, as do messages that
                // no command table knows.
                if (const std::optional<plat::LResult> result = hostCommand(msg, wParam, lParam)) return *result;
                break;
        }
    }
    return plat::callWindowProc(OldWndProc, hWnd, msg, wParam, lParam);
}

void EditWindowProc::wheel(int delta) {
    // A touchpad sends fractions of a notch; they count once they add up.
    if (std::abs(delta) < Notch) {
        // Three deltas of 50 add up to 150: one notch of 120 is passed on and 30 stays for the
        // next. Both terms are under a notch, so at most one comes out at a time. A turn the other
        // way reduces the rest.
        wheelRest_ += delta;
        if (std::abs(wheelRest_) < Notch) return;
        delta = wheelRest_ > 0 ? Notch : -Notch;
        wheelRest_ -= delta;
    }
    const int modifier = shiftState();
    if (modifier == 2) {
        wheelZoom(delta);
    } else if (modifier == 0 && (delta == Notch || delta == -Notch)) {
        // A negative delta, the wheel turned towards the user, passes true.
        control_.document().ScrollInfo.ScrollByMouseWheel(delta == -Notch);
        control_.Refresh(AutoRefresh);
    }
}

void EditWindowProc::wheelZoom(int delta) {
    const double now = clock();
    // A step inside the pause is dropped without renewing it, so steady turning still zooms about
    // every 0.4 seconds. The first step finds no earlier time and passes.
    if (LastZoomTime && now - *LastZoomTime < ZoomPause) return;
    if (delta == Notch || delta == -Notch) {
        float& nScale = control_.document().PageInfo.nScale;
        // Two decimals, so the steps land on the bounds exactly.
        nScale = static_cast<float>(plat::roundTo(nScale + (delta > 0 ? ZoomStep : -ZoomStep), 2));
        // Reaching the bound already beeps: 2.45 becomes 2.5 and sounds. A further step gives
        // 2.55, is set back to 2.5 and sounds again.
        if (delta > 0 && nScale >= ZoomMax) {
            nScale = ZoomMax;
            plat::beep();
        } else if (delta < 0 && nScale <= ZoomMin) {
            nScale = ZoomMin;
            plat::beep();
        }
        control_.ApplyZoom();
        control_.SendSelStatus();
    }
    LastZoomTime = now;
}
