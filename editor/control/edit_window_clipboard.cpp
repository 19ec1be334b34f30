// The window procedure's clipboard rows. A paste reads the clipboard again
// right before it inserts, so it never inserts what typing left in the
// input buffer, and inserts nothing when the clipboard holds nothing usable.
// Whatever moved the caret tells the host the new status.
#include <string>

#include "editor/control/VOVudi.h"
#include "editor/control/clipboard/EventCopyPaste.h"
#include "editor/control/clipboard/clip_blocks.h"
#include "editor/control/edit_window_proc.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/caret_memory.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"

namespace {

bool inBraceInput(VOVudi& control) { return control.document().SendMsgInfo.cInputState == LpxState; }

}  // namespace

void EditWindowProc::cut() {
    UndoRedo& log = control_.undoRedo();
    if (inBraceInput(control_)) {
        log.CutHwWord();
        control_.Refresh(LpxRefresh);
    } else if (log.CanCut()) {
        log.CutWord();
        showAll();
    }
    control_.SendSelStatus();
}

void EditWindowProc::copy() {
    DocumentState& d = control_.document();
    ExtendSelToGroups(d);
    control_.copyPaste().CopyToClipboard(d.m_selstart, d.m_sellength);
}

bool EditWindowProc::canPaste() {
    if (control_.CanPaste()) return true;
    if (!inBraceInput(control_) && control_.copyPaste().ClipboardTooLong())
        plat::msgBox(u"剪贴板中的文字太长，无法粘贴：一次最多粘贴 " +
                         plat::utf16(std::to_string(MaxClipWords)) + u" 个字符。",
                     plat::MbIconExclamation);
    return false;
}

void EditWindowProc::paste() {
    if (!canPaste()) return;
    DocumentState& d = control_.document();
    UndoRedo& log = control_.undoRedo();
    if (inBraceInput(control_)) {
        log.PasteHwWord(120, 120);
        control_.ShowAddedBrace();
    } else {
        log.PasteWord(d.PasteFormatName);
        showAll();
    }
    control_.SendSelStatus();
}

void EditWindowProc::clear() {
    UndoRedo& log = control_.undoRedo();
    if (!log.CanDel()) return;
    if (inBraceInput(control_)) {
        log.DelHwWord();
        control_.Refresh(LpxRefresh);
    } else {
        log.DeleteWord();
        showAll();
    }
    control_.SendSelStatus();
}

void EditWindowProc::showAll(RefreshType kind) {
    DocumentState& d = control_.document();
    FormatInput(d, d.InputDat);
    CaretFollowsWord(d);
    control_.view().EnsureWordVisible(d.m_selstart);
    control_.Refresh(kind);
}
