// The control's key handlers: they edit the document at the caret and keep
// the caret's line and column. They act in notation and lyric input only; the
// control's key routing calls them.
#pragma once

#include <cstdint>

class VOVudi;

class EventKeyBoardMouse {
  public:
    explicit EventKeyBoardMouse(VOVudi& control) : control_(control) {}

    // Backspace (8) deletes the selection, or the word or paragraph end
    // before the caret; Enter (13) breaks the paragraph at the caret, or
    // replaces the selection by a paragraph end. Other codes do nothing.
    void KeyPressEdit(int16_t& KeyAscii);

  private:
    VOVudi& control_;
};
