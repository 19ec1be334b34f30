// Whether the edit commands are available, and the caret test that keeps
// typing and pasting from splitting a grace-note group.
#include <array>
#include <utility>

#include "editor/document/UndoRedo.h"
#include "editor/document/document_state.h"
#include "editor/document/edit_host.h"
#include "editor/document/mark_slots.h"
#include "platform/window/window.h"

namespace {

// The grace-note group code of a word: its group kind followed by its place
// in the group (21 is the first of a two-note group); 0 for no group.
int32_t groupCode(const DocumentState& d, int32_t word) {
    const aExtralWordInfo e = GetExtralByType(d, word, GraceMark);
    if (e.IndexType != GraceMark || e.ExtralWordVal1 < 1 || e.ExtralWordVal1 > 9 || e.ExtralWordVal2 < 0 ||
        e.ExtralWordVal2 > 9)
        return 0;
    return e.ExtralWordVal1 * 10 + e.ExtralWordVal2;
}

// Neighbouring notes of one group: a caret between them would split it.
constexpr std::array<std::pair<int32_t, int32_t>, 6> groupNeighbours{
    {{21, 22}, {31, 32}, {32, 33}, {51, 52}, {61, 62}, {62, 63}}};

}  // namespace

bool UndoRedo::CanCut() const {
    if (d.SendMsgInfo.cInputState == LpxState) return hasBraceFocus();
    return d.m_sellength != 0;
}

bool UndoRedo::CanDel() const {
    if (d.SendMsgInfo.cInputState == LpxState) return hasBraceFocus();
    return d.m_selstart < d.FileInfo.WordCount - 1 && d.FileInfo.WordCount > 1;
}

bool UndoRedo::CanPaste() { return host_ && host_->ReadClipboard(); }

bool UndoRedo::ClipboardWord() const { return arrays_.ClipboardWord(host_ && host_->ClipboardHasText()); }

bool UndoRedo::CanInputAtCaret() const {
    const int32_t c = d.m_selstart;
    // From the second word on: a group may start the document.
    if (c < 1) return true;
    const std::pair<int32_t, int32_t> around{groupCode(d, c - 1), groupCode(d, c)};
    for (const auto& pair : groupNeighbours) {
        if (pair == around) {
            plat::beep();
            return false;
        }
    }
    return true;
}
