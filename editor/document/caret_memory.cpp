#include "editor/document/caret_memory.h"

#include "editor/document/clamp16.h"
#include "editor/document/document_state.h"
#include "editor/document/word_lookup.h"

void CaretFollowsWord(DocumentState& d) {
    d.CurrentLine = LineOfWord(d, d.m_selstart + d.m_sellength);
    d.CaretKeepX = clamp16(d.WordInfo.at(static_cast<size_t>(d.m_selstart)).Left);
    d.CaretAtLineEnd = VbFalse;
}
