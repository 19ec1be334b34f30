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
