#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/clamp16.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"

namespace {

constexpr int16_t Backspace = 8;
constexpr int16_t Enter = 13;

}  // namespace

void EventKeyBoardMouse::KeyPressEdit(int16_t& KeyAscii) {
    if (KeyAscii != Backspace && KeyAscii != Enter) return;
    DocumentState& d = control_.document();
    UndoRedo& undoRedo = control_.undoRedo();
    if (KeyAscii == Backspace) {
        undoRedo.BackSpaceWord();
        FormatInput(d, d.InputDat);
        d.CurrentLine = LineOfWord(d, d.m_selstart + d.m_sellength);
        d.CaretKeepX = clamp16(d.WordInfo.at(static_cast<size_t>(d.m_selstart)).Left);
        control_.view().EnsureWordVisible(d.m_selstart);
        control_.Refresh(OnePageRefresh);
        control_.view().CheckAlignSources();
    } else {
        d.CaretAtLineEnd = VbFalse;
        control_.sendMsg().MakePartCtlWords(d.m_selstart, d.m_sellength, u"\r", d.InputWords);
        if (undoRedo.InputWord()) {
            FormatInput(d, d.InputDat);
            // The new paragraph's line; over a selection that is not the next one.
            d.CurrentLine = LineOfWord(d, d.m_selstart);
        }
        control_.view().CheckAlignSources();
        control_.view().EnsureWordVisible(d.m_selstart);
        control_.Refresh(MainExtralRefresh);
    }
    // The host's status bar follows the caret the edit moved; the input
    // state and font stay, so a note typed after Enter is still a note and a
    // lyric typed after Backspace keeps the lyric's font.
    control_.SendPlaceStatus();
}
