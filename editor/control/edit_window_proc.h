// The control window's procedure: every message to the control passes it
// first. It paints, scrolls with the scroll bars and the wheel and zooms with
// Ctrl+wheel; everything else, and everything while a document loads, goes on
// to the procedure it replaced.
#pragma once

#include <functional>
#include <optional>

#include "platform/window/window.h"

class VOVudi;

class EditWindowProc {
  public:
    explicit EditWindowProc(VOVudi& control);
    ~EditWindowProc();
    EditWindowProc(const EditWindowProc&) = delete;
    EditWindowProc& operator=(const EditWindowProc&) = delete;

    plat::LResult operator()(plat::Hwnd hWnd, uint32_t msg, plat::WParam wParam, plat::LParam lParam);

    // Seconds on a monotonic clock; tests set their own.
    std::function<double()> clock;

  private:
    void wheel(int delta);
    void wheelZoom(int delta);

    VOVudi& control_;
    plat::Hwnd hwnd_;
    plat::WindowProcRef OldWndProc;
    std::optional<double> LastZoomTime;
    int wheelRest_ = 0;  // finer deltas (touchpads) not yet a whole notch
};
