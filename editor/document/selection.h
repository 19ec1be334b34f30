// A selection of words as the document operations take it: a start and a
// signed length, negative when the user selected backwards.
#pragma once

#include <cstdint>

#include "editor/document/document_state.h"

// The same words as a forward selection.
inline void NormaliseSelection(int32_t& start, int32_t& length) {
    if (length < 0) {
        start += length;
        length = -length;
    }
}

// A forward selection whose words, or whose caret word, lie in the document.
inline bool SelectionInside(const DocumentState& d, int32_t start, int32_t length) {
    return start >= 0 && length >= 0 && start < d.FileInfo.WordCount &&
           start + length <= d.FileInfo.WordCount;
}

// Keeps the control's selection on the document: the caret at most on the
// final paragraph mark and the selected words before it.
inline void KeepSelectionInDocument(DocumentState& d) {
    const int32_t last = d.FileInfo.WordCount > 0 ? d.FileInfo.WordCount - 1 : 0;
    d.m_selstart = d.m_selstart < 0 ? 0 : d.m_selstart > last ? last : d.m_selstart;
    if (d.m_sellength > last - d.m_selstart) d.m_sellength = last - d.m_selstart;
    if (d.m_sellength < -d.m_selstart) d.m_sellength = -d.m_selstart;
}
