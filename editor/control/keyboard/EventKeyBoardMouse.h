// The control's key and mouse handlers: they move the caret, extend the
// selection, edit the document at the caret, step raise and spacing, drag
// words, and keep the caret's line and column. They act in notation and lyric
// input only; the control's key and mouse routing calls them.
#pragma once

#include <cstdint>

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
    // spacing, so a held key steps once.
    void KeyCtrlUp(int16_t KeyCode);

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
    int16_t EditMousePointer = 0;  // 0 arrow, 3 I-beam

  private:
    // The pointer's page and its position from the page's top-left corner.
    struct PagePoint {
        int32_t page;
        double x;
        double y;
    };
    PagePoint pagePoint(float X, float Y) const;
    void hitWord(aMouseHit& hit, int16_t Button, double x) const;
    void hoverCaretWord(float X, float Y);
    void dropWords();
    // The common ends of the handlers.
    void keepX(int32_t word);
    void showMove(int32_t visibleWord);
    void stepTail();

    VOVudi& control_;
};
