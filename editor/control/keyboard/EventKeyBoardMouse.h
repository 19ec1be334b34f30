// The control's key and mouse handlers: they move the caret, extend the
// selection, edit the document at the caret, step raise and spacing, drag
// words, and keep the caret's line and column in notation and lyric input;
// in brace input the mouse picks, moves and resizes staff braces. The
// control's key and mouse routing calls them.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/gdi/gdi_types.h"
#include "platform/numeric/numeric.h"
#include "tools/records/DataTypes.h"
#include "tools/records/Enums.h"

class VOVudi;
struct DocumentState;

// What lies under the pointer: the word before which a caret there goes, its
// line and the area (an nMouseArea value; 0 while no document is ready).
struct aMouseHit {
    int32_t HitWord = 0;
    int32_t HitLine = 0;
    int32_t HitArea = 0;
};

class EventKeyBoardMouse {
  public:
    explicit EventKeyBoardMouse(VOVudi& control) : control_(control) {}

    // Backspace (8) deletes the selection, or the word or paragraph end
    // before the caret; Enter (13) breaks the paragraph at the caret, or
    // replaces the selection by a paragraph end. Other codes do nothing.
    void KeyPressEdit(int16_t& KeyAscii);

    // Navigation without modifiers; Length is the selection left after a move.
    void KeyMove(int16_t KeyCode, int32_t Length);
    // Shift+navigation: the anchor stays, the moving end follows the key.
    void KeyShiftSelect(int16_t KeyCode);
    // Ctrl+B, I, U, K toggle a style over the selection; Ctrl+Home and End.
    void KeyCtrl(int16_t KeyCode);
    // Ctrl+Shift+Home and End select to the document's ends.
    void KeyCtrlShiftSelect(int16_t KeyCode);
    // Ctrl+arrows on release: one step of raise, paragraph spacing or word
    // spacing, so a held key steps once; Ctrl+Tab pushes the caret's word to
    // the next alignment column.
    void KeyCtrlUp(int16_t KeyCode);

    // The column lists of a source line (align_columns.cpp): the centres of
    // its notes (lyric) or of its notes, dashes, bar lines and signs (bar),
    // then the writing area's right edge. False, with the list unchanged, for
    // a line without columns.
    bool MakeCpDqColumns(int32_t Line);
    bool MakeXjDqColumns(int32_t Line);
    // The bar step: the word before the caret takes the spacing that centres
    // the caret's word on its bar column.
    void XjDqTab();

    // Pointer positions are client pixels. Button: 1 left, 2 right, 4 middle
    // (held buttons for a move); Shift: 1 Shift, 2 Ctrl, 4 Alt.
    aMouseHit HitTest(int16_t Button, int16_t Shift, float X, float Y);
    void MouseDownText(int16_t Button, int16_t Shift, float X, float Y);
    void MouseMoveText(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUpText(int16_t Button, int16_t Shift, float X, float Y);

    aMouseHit MouseHit;  // of the last press or move; the release uses it
    bool MouseSelecting = false;
    bool MouseDragging = false;
    bool MouseOnWord = false;
    // The pointer shape the control shows after each move: 0 arrow, 3 I-beam,
    // and the brace handles' shapes 5 to 9 (see HwHitArea).
    int16_t EditMousePointer = 0;

    // Staff braces in brace input (mouse_braces.cpp). The handle code of the
    // point (x, y) for a rectangle: a column, 1 within one unit of the left
    // edge, 2 between the edges, 3 within one unit of the right edge, plus a
    // row, 10, 20 or 30 in the same way from the top; not positive outside.
    // Sets EditMousePointer to the handle's shape.
    int16_t HwHitArea(float x, float y, float left, float right, float top, float bottom);
    // A press picks the first brace on the pointer's page whose handle or
    // inside lies under it, or clears the focus; a left-button drag moves the
    // edges of the handle pressed; the release stores the brace as one undo
    // step when it changed.
    void MouseDownHw(int16_t Button, int16_t Shift, float X, float Y);
    void MouseMoveHw(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUpHw(int16_t Button, int16_t Shift, float X, float Y);

    // Frames the focused brace, as a press on it does; for a brace just
    // pasted or inserted. Nothing without a focused brace.
    void FrameFocusedBrace();

    aHwWordInfo HwWordAtDown;  // the focused brace as it was at the press
    // The focused brace's rectangle while it is moved or resized, in screen
    // pixels from its page's top-left corner: kept on the page rather than in
    // the window, so a drag that scrolls the view moves the brace with the
    // pointer and a click stores whole pixels of the page.
    plat::gdi::Rect HwFocusRect;
    int16_t HwHitCode = 0;  // the handle of the last test
    // The pointer at the last press or move, in whole screen pixels from the
    // focused brace's page.
    int32_t HwLastMouseX = 0;
    int32_t HwLastMouseY = 0;

  private:
    // The pointer's page and its position from the page's top-left corner.
    struct PagePoint {
        int32_t page;
        double x;
        double y;
    };
    PagePoint pagePoint(float X, float Y) const;
    // The same from the top-left corner of a given page.
    PagePoint pointOnPage(float X, float Y, int32_t page) const;
    // The client position of a page's top-left corner.
    std::pair<plat::Currency, plat::Currency> pageOrigin(int32_t page) const;
    // Shows HwFocusRect, on the focused brace's page, over the view.
    void showHwFocusRect();
    void hitWord(aMouseHit& hit, int16_t Button, double x) const;
    void hoverCaretWord(float X, float Y);
    void dropWords();
    // The common ends of the handlers.
    void keepX(int32_t word);
    void showMove(int32_t visibleWord);
    void stepTail();
    void alignStep();

    VOVudi& control_;
};
