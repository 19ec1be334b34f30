// The control window's procedure: every message to the control passes it
// first. It paints, scrolls with the scroll bars and the wheel and zooms with
// Ctrl+wheel; takes typed characters and input-method text, places the input
// method's window, inserts the host's symbols, undoes and redoes, opens the
// offset dialog, cuts, copies, pastes and deletes, and hides the caret when
// the host is deactivated. Everything else, and everything while a document
// loads, goes on to the procedure it replaced.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
    // While the left button alone is held, the view follows a pointer past
    // the top or bottom edge (edit_window_mouse.cpp).
    void dragScroll(int y);

    // Typing, the input method, symbols, undo and redo (edit_window_typing.cpp).
    void typedChar(int code);
    void imeChar(int code);
    void inputText(std::u16string_view text);
    void placeComposition();
    void insertSymbol(plat::WParam values, plat::LParam type);
    void undoOrRedo(bool redo);

    // Cut, copy, paste and delete, of words or in brace input of the focused
    // brace (edit_window_clipboard.cpp).
    void cut();
    void copy();
    void paste();
    void clear();
    // After a text edit: lay out its range, show the caret's word, redraw.
    void showAll();
    void keepCaret();

    VOVudi& control_;
    plat::Hwnd hwnd_;
    plat::WindowProcRef OldWndProc;
    std::optional<double> LastZoomTime;
    int wheelRest_ = 0;          // finer deltas (touchpads) not yet a whole notch
    std::u16string ImeInputStr;  // input-method characters not yet input
};
