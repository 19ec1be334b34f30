// What the edit operations and undo and redo ask of the rest of the control:
// redrawing, scrolling a word into view, re-paging, and the clipboard. The
// control implements it; tests use a recording fake.
#pragma once

#include <cstdint>

#include "tools/records/Enums.h"

class EditHost {
  public:
    virtual ~EditHost() = default;

    virtual void RefreshEdit(int32_t selStart, int32_t selLength, RefreshType kind) = 0;
    virtual void EnsureWordVisible(int32_t word) = 0;
    // After a paper change: page size, margins, scroll ranges, surfaces, layout.
    virtual void RePageAndRefresh() = 0;
    // Puts the words (with their text) on the clipboard; true when copied.
    virtual bool CopyToClipboard(int32_t start, int32_t length) = 0;
    // Fills InputWords and PasteWordCount (or the brace paste buffer in brace
    // input) from the clipboard; false when it holds nothing usable.
    virtual bool ReadClipboard() = 0;
    virtual bool ClipboardHasText() = 0;
};
