// The window procedure's typing rows: typed characters and input-method text
// become input words at the caret, the host's symbol commands one symbol
// word, and undo and redo report the new status.
#include <utility>

#include "editor/control/VOVudi.h"
#include "editor/control/edit_window_proc.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/caret_memory.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"
#include "platform/ime/ime.h"
#include "platform/numeric/numeric.h"
#include "platform/text/text.h"

namespace {

constexpr int FirstPrintable = 32;
constexpr int LastPrintable = 126;  // 127 (Ctrl+Backspace) is no character
constexpr int16_t NoSymbol = -1;

}  // namespace

// Collected input-method text goes in whole at the next typed character,
// which is not input itself; notation input beeps first, as the text then
// turns lyric input on.
void EditWindowProc::typedChar(int code) {
    if (control_.document().SendMsgInfo.cInputState == LpxState) return;
    if (!ImeInputStr.empty()) {
        if (control_.document().SendMsgInfo.cInputState == JpState) plat::beep();
        inputText(std::exchange(ImeInputStr, {}));
    } else if (code >= FirstPrintable && code <= LastPrintable) {
        inputText(std::u16string(1, static_cast<char16_t>(code)));
    }
}

// Every character of a commit is collected, its ASCII ones too, so the
// committed text is input whole.
void EditWindowProc::imeChar(int code) {
    if (control_.document().SendMsgInfo.cInputState == LpxState) return;
    if (code < FirstPrintable || code == LastPrintable + 1) return;
    ImeInputStr += plat::charOfGbkCode(static_cast<int16_t>(code));
}

void EditWindowProc::inputText(std::u16string_view text) {
    DocumentState& d = control_.document();
    // Typing on a source line makes its columns stale.
    if (d.CpAlignSourceLine == d.CurrentLine) control_.view().CheckCpAlignSource();
    if (d.XjAlignSourceLine == d.CurrentLine) control_.view().CheckXjAlignSource();
    control_.sendMsg().TextToInputWords(text, d.InputWords);
    if (control_.undoRedo().InputWord()) FormatInput(d, d.InputDat);
    // The caret's line, also when the typing wrapped it onto the next one.
    d.CurrentLine = LineOfWord(d, d.m_selstart);
    control_.view().EnsureWordVisible(d.m_selstart);
    control_.Refresh(OnePageRefresh);
    control_.SendSelStatus();
}

// The composition window opens just below the caret, at (X, Y + H); the text
// being composed is shown at the caret.
void EditWindowProc::placeComposition() {
    const aPosXy& caret = control_.view().CaretPos;
    const int32_t top = plat::toInt32(caret.Y);
    plat::setCompositionWindow(hwnd_, plat::toInt32(caret.X), top, plat::toInt32(caret.W),
                               plat::toInt32(caret.Y + caret.H) - top);
    control_.Refresh();
}

// Mark type -1 only switches to notation input.
void EditWindowProc::insertSymbol(plat::WParam values, plat::LParam type) {
    const auto indexType = static_cast<int16_t>(type);
    control_.sendMsg().MakeSymbolInput(indexType, static_cast<int32_t>(values));
    if (indexType == NoSymbol) return;
    DocumentState& d = control_.document();
    if (control_.undoRedo().InputWord()) FormatInput(d, d.InputDat);
    CaretFollowsWord(d);
    control_.view().EnsureWordVisible(d.m_selstart);
    control_.Refresh(MainExtralRefresh);
    control_.view().CheckAlignSources();
    control_.SendSelStatus();
}

// Undo and redo lay out and redraw themselves.
void EditWindowProc::undoOrRedo(bool redo) {
    if (redo)
        control_.undoRedo().UserRedo();
    else
        control_.undoRedo().UserUndo();
    control_.SendSelStatus();
}
