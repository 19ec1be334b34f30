// The control window's procedure: every message to the control passes it
// first. It paints, scrolls with the scroll bars and the wheel and zooms with
// Ctrl+wheel; takes typed characters and input-method text, places the input
// method's window, inserts the host's symbols, undoes and redoes, opens the
// offset dialog, cuts, copies, pastes and deletes, and hides the caret when
// the host is deactivated; a right click opens the context menu, whose choice
// comes back as WM_COMMAND, and the host's colour answer recolours the
// focused brace. The host's commands insert marks and braces, format the
// selection and exchange page, paragraph and spacing records. Everything else, and everything while a
// document loads, goes on to the procedure it replaced.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/popup_menu.h"
#include "platform/window/window.h"
#include "tools/records/Enums.h"
#include "tools/records/LayoutRecords.h"

struct DocumentState;
class UndoRedo;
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

    // The context menu (edit_window_menu.cpp): made when the control starts
    // and destroyed when it ends; every opening rewrites all its items for
    // the input state of the moment.
    void BuildEditMenu();
    void DestroyEditMenu();
    // Opens the menu at the pointer; the chosen item arrives as WM_COMMAND.
    void ShowEditMenu();
    void DoEditMenuCommand(int16_t id);

  private:
    // A message as one user action, before any menu it opens.
    plat::LResult handle(plat::Hwnd hWnd, uint32_t msg, plat::WParam wParam, plat::LParam lParam);

    // One item of a menu layout: its text (none for a separator, unless
    // textOf gives one), when it is grey and what choosing it does. Commands
    // that only differ in the log operation they run name it in edit.
    struct MenuRow {
        std::u16string_view text;
        std::u16string (*textOf)(const DocumentState&) = nullptr;
        bool (*greyWhen)(VOVudi&) = nullptr;
        void (EditWindowProc::*command)(const MenuRow&, int16_t id) = nullptr;
        void (UndoRedo::*edit)() = nullptr;
        bool separator() const { return text.empty() && !textOf; }
    };
    static constexpr int16_t MenuItems = 15;
    using MenuLayout = std::array<MenuRow, MenuItems>;
    // The layouts of the text input states and of brace input.
    static const MenuLayout TextMenu;
    static const MenuLayout BraceMenu;
    const MenuLayout& menuLayout() const;
    plat::MenuItem menuItem(const MenuLayout& layout, int16_t id) const;

    // Commands of the text input states.
    void switchInput(const MenuRow&, int16_t);
    void textStep(const MenuRow& row, int16_t);
    void selectAll(const MenuRow&, int16_t);
    // Shared by both layouts.
    void copyItem(const MenuRow&, int16_t);
    void cutWords(const MenuRow&, int16_t);
    void pasteWords(const MenuRow&, int16_t);
    void deleteWords(const MenuRow&, int16_t);
    void afterWordEdit(RefreshType kind);
    void setLyricSource(const MenuRow&, int16_t);
    void clearLyricSource(const MenuRow&, int16_t);
    void askCustomMark(const MenuRow&, int16_t);
    // Commands of brace input.
    void insertBrace(const MenuRow&, int16_t id);
    void braceStep(const MenuRow& row, int16_t);
    void pasteBrace(const MenuRow&, int16_t);
    void askBraceColour(const MenuRow&, int16_t);
    // The host's colour for the focused brace.
    void setBraceColour(plat::LParam colour);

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

    // The host's command messages (edit_window_commands.cpp): a result for
    // those that answer one, none for those that pass on.
    std::optional<plat::LResult> hostCommand(uint32_t msg, plat::WParam wParam, plat::LParam lParam);
    void markCommand(uint32_t msg, plat::WParam wParam, plat::LParam lParam);
    void formatSpan(plat::WParam wParam, plat::LParam lParam);

    // Cut, copy, paste and delete, of words or in brace input of the focused
    // brace (edit_window_clipboard.cpp).
    void cut();
    void copy();
    void paste();
    // Whether the clipboard holds what a paste takes; a text too long for it is told of.
    bool canPaste();
    void clear();
    // After a text edit: lay out its range, set the caret's line and x from
    // its word, show that word, redraw.
    void showAll(RefreshType kind = AllRefresh);

    VOVudi& control_;
    plat::Hwnd hwnd_;
    plat::WindowProcRef OldWndProc;
    std::optional<double> LastZoomTime;
    int wheelRest_ = 0;          // finer deltas (touchpads) not yet a whole notch
    std::u16string ImeInputStr;  // input-method characters not yet input
    plat::Hmenu EditMenu = 0;
    // The records handed to the host by address, valid until it asks again.
    ::FontExInfo fontExOut_{};
    aPartInfo partOut_{};
};
