// The control's own variables that the document operations read and write:
// selection, window handles, the status record and the input buffers. The
// control owns them through its document state; they keep the control's names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/align_source_lines.h"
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
    // What the last clipboard read found: the word or brace block's format
    // name, or "Text-Format".
    std::u16string PasteFormatName;
    int16_t CaretKeepX = 0;
    int32_t CurrentLine = 0;
    // The caret stands before the next line's first word but shows after the
    // last word of its own wrapped line.
    int16_t CaretAtLineEnd = VbFalse;
    // The status record as the host last received it; none before the first.
    std::optional<aSendMsg> LastSentStatus;
    // Toggled by the Insert key; the caret is one pixel wide while it is on.
    bool InsertKeyOn = false;
    int32_t EditFontIndex = 0;
    aHwWordInfo HwWordEdit;
    aHwWordInfo PasteHwWord;
    int32_t MenuX = 0;
    int32_t MenuY = 0;
    // The alignment source lines (-1 for none) and the column positions taken
    // from them when they were set, in page pixels at zoom 1, the writing
    // area's right edge last; empty while no source is set.
    int32_t CpAlignSourceLine = -1;
    int32_t XjAlignSourceLine = -1;
    std::vector<float> LyricAlignCols;
    std::vector<float> BarAlignCols;
    // The sources the last re-layout forgot because an edit deleted their
    // lines, until the undo log keeps them with that edit's step.
    AlignSources DeletedSources;
};

// Set by the playback settings window and the drum editor; they count towards
// the document's modified state.
struct MusicFlags {
    int16_t PlayInfoChanged = VbFalse;
    int16_t XjDrumChanged = VbFalse;
};
