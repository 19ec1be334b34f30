#include "editor/control/VOVudi.h"
#include "editor/control/edit_window_proc.h"
#include "platform/window/input.h"
#include "platform/window/messages.h"

namespace {

constexpr float DragScrollDivisor = 5;

}  // namespace

// The step grows with the distance past the edge; inside the window it is 0,
// which still lets the view settle on its pages.
void EditWindowProc::dragScroll(int y) {
    if (!plat::keyIsDown(plat::VK_LBUTTON) || plat::keyIsDown(plat::VK_RBUTTON) ||
        plat::keyIsDown(plat::VK_MBUTTON))
        return;
    MyScrollInfo& scroll = control_.document().ScrollInfo;
    float step = 0;
    if (y < 1)
        step = static_cast<float>(y - 1) / DragScrollDivisor;
    else if (y > scroll.ClientHeight())
        step = static_cast<float>(y - scroll.ClientHeight()) / DragScrollDivisor;
    scroll.ScrollByMouseMove(step);
    control_.Refresh(AutoRefresh);
}
