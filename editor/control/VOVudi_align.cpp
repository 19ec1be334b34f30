// The host's alignment source lines: the lyric source (CPdqLine) whose notes
// take the syllables of lyric-aligned paragraphs, and the bar source
// (XjdqLine) whose bars the lines of bar-aligned paragraphs follow.
#include "editor/control/VOVudi.h"
#include "editor/control/keyboard/EventKeyBoardMouse.h"

void VOVudi::CPdqLine(int32_t value) {
    setSourceLine(value, &EventKeyBoardMouse::MakeCpDqColumns, doc_.CpAlignSourceLine,
                  &DrawEditWin::ClearCpAlignSource);
}

void VOVudi::XjdqLine(int32_t value) {
    setSourceLine(value, &EventKeyBoardMouse::MakeXjDqColumns, doc_.XjAlignSourceLine,
                  &DrawEditWin::ClearXjAlignSource);
}

void VOVudi::setSourceLine(int32_t value, bool (EventKeyBoardMouse::*makeColumns)(int32_t), int32_t& source,
                           void (DrawEditWin::*clear)()) {
    if (value == -1)
        (view_.*clear)();
    else if (value >= 0 && (keyboard_.get()->*makeColumns)(value))
        source = value;
    else
        return;
    Refresh(MainExtralRefresh);
}
