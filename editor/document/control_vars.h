// The control's own variables that the document operations read and write:
// selection, window handles, the status record and the input buffers. The
// control owns them through its document state; they keep the control's names.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/window.h"
#include "tools/records/DataTypes.h"

struct ControlVars {
    int32_t m_selstart = 0;   // caret, equal to the selection start
    int32_t m_sellength = 0;  // signed: negative when selected backwards
    plat::Hwnd m_hWndParent = 0;
    plat::Hwnd EditHwnd = 0;
    aSendMsg SendMsgInfo;  // cInputState holds the current input state
    std::vector<aWordInfo> InputWords;
    int32_t PasteWordCount = 0;
    int16_t CaretKeepX = 0;
    int32_t CurrentLine = 0;
    int32_t EditFontIndex = 0;
    aHwWordInfo HwWordEdit;
    aHwWordInfo PasteHwWord;
    int32_t MenuX = 0;
    int32_t MenuY = 0;
    int32_t CpAlignSourceLine = -1;
    int32_t XjAlignSourceLine = -1;
};

// Set by the playback settings window and the drum editor; they count towards
// the document's modified state.
struct MusicFlags {
    int16_t PlayInfoChanged = VbFalse;
    int16_t XjDrumChanged = VbFalse;
};
