// Ctrl keys: style toggles and jumps to the document's ends on press; raise,
// paragraph spacing, word spacing and alignment steps on release.
#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"
#include "editor/control/send_msg/AboutSendMsg.h"
#include "editor/document/UndoRedo.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/layout.h"
#include "editor/layout/part_info.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/messages.h"

namespace {

// A raise that differs between the selected words.
constexpr float MixedRaise = -10001;

struct StyleToggle {
    int16_t key;
    bool (UndoRedo::*get)(int32_t, int32_t) const;
    void (UndoRedo::*set)(int32_t, int32_t, bool);
};
constexpr StyleToggle kStyleToggles[] = {
    {'B', &UndoRedo::Bold, &UndoRedo::SetBold},
    {'I', &UndoRedo::Italic, &UndoRedo::SetItalic},
    {'U', &UndoRedo::Underline, &UndoRedo::SetUnderline},
    {'K', &UndoRedo::StrikeOut, &UndoRedo::SetStrikeOut},
};

}  // namespace

void EventKeyBoardMouse::KeyCtrl(int16_t KeyCode) {
    DocumentState& d = control_.document();
    UndoRedo& undoRedo = control_.undoRedo();
    for (const StyleToggle& toggle : kStyleToggles) {
        if (toggle.key != KeyCode) continue;
        const bool on = (undoRedo.*toggle.get)(d.m_selstart, d.m_sellength);
        (undoRedo.*toggle.set)(d.m_selstart, d.m_sellength, !on);
        // A bold or slanted word measures differently: lay its lines out again.
        FormatInput(d, d.InputDat);
        control_.Refresh(MainRefresh);
        control_.view().CheckAlignSources();
        // The host's style buttons show the new style; without a selection
        // nothing changed, and the input state the user chose stays.
        if (d.m_sellength != 0) control_.SendSelStatus();
        return;
    }
    if (KeyCode != plat::VK_HOME && KeyCode != plat::VK_END) return;
    const bool home = KeyCode == plat::VK_HOME;
    d.m_selstart = home ? 0 : d.FileInfo.WordCount - 1;
    d.m_sellength = 0;
    d.CurrentLine = home ? 0 : d.LineCount - 1;
    d.CaretAtLineEnd = VbFalse;
    keepX(d.m_selstart);
    showMove(d.m_selstart);
}

void EventKeyBoardMouse::KeyCtrlUp(int16_t KeyCode) {
    DocumentState& d = control_.document();
    UndoRedo& undoRedo = control_.undoRedo();
    switch (KeyCode) {
        case plat::VK_UP:
        case plat::VK_DOWN: {
            const int32_t step = KeyCode == plat::VK_UP ? 1 : -1;
            if (d.m_sellength != 0) {
                // Stepping the mixed marker would give every word the same
                // nonsense raise; mixed raises stay as they are.
                const float raise = undoRedo.UpSpace(d.m_selstart, d.m_sellength);
                if (raise == MixedRaise) {
                    plat::beep();
                    return;
                }
                undoRedo.SetUpSpace(d.m_selstart, d.m_sellength, raise + static_cast<float>(step));
            } else {
                // Spacing before grows downwards: Up takes one away.
                const int32_t before = undoRedo.SelSpacingBefore(d.m_selstart, 0);
                undoRedo.SetSelSpacingBefore(d.m_selstart, 0, before - step);
                MakePartList(d);
            }
            break;
        }
        case plat::VK_LEFT:
        case plat::VK_RIGHT:
            undoRedo.SetWordSpace(d.m_selstart, d.m_sellength, KeyCode == plat::VK_LEFT ? -1 : 1);
            break;
        case plat::VK_TAB:
            return alignStep();
        default:
            return;
    }
    FormatInput(d, d.InputDat);
    control_.view().EnsureWordVisible(d.m_selstart);
    control_.Refresh(MainExtralRefresh);
    control_.SendSelStatus();
    if (KeyCode == plat::VK_LEFT || KeyCode == plat::VK_RIGHT) control_.view().CheckAlignSources();
}

// Ctrl+Tab in a paragraph aligned to a source line: a lyric word moves on by
// a space word before it, a bar word by the spacing of the word before it.
void EventKeyBoardMouse::alignStep() {
    DocumentState& d = control_.document();
    UndoRedo& undoRedo = control_.undoRedo();
    DrawEditWin& view = control_.view();
    const int32_t alignment = undoRedo.Alignment(d.m_selstart, 0);
    if (alignment == AlignmentCpDq) {
        if (!view.CheckSetCpAlign(alignment)) return;
        d.InputWords.assign(1, control_.sendMsg().MakeAlignSpaceWord());
        if (undoRedo.InputWordCarryingArcs()) FormatInput(d, d.InputDat);
    } else if (alignment == AlignmentxjDq) {
        if (!view.CheckSetXjAlign(alignment)) return;
        XjDqTab();
    } else {
        plat::msgBox(u"请先设置当前行为小节相应的对齐属性。", plat::MbOk | plat::MbIconInformation);
        return;
    }
    // A word pushed past the line's end wrapped with the caret before it.
    d.CurrentLine = LineOfWord(d, d.m_selstart);
    view.EnsureWordVisible(d.m_selstart);
    control_.Refresh(OnePageRefresh);
}
