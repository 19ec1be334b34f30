/*
 * Derives the caret's line and kept x from the selection and the current line layout.
 */
#include "editor/document/caret_memory.h"

#include "editor/document/clamp16.h"
#include "editor/document/document_state.h"
#include "editor/document/word_lookup.h"

void CaretFollowsWord(DocumentState& d) {
    // Cleared first, because the line lookup below reads it.
    d.CaretAtLineEnd = VbFalse;
    CaretLineFollowsLayout(d);
    d.CaretKeepX = clamp16(d.WordInfo.at(static_cast<size_t>(d.m_selstart)).Left);
}

void CaretLineFollowsLayout(DocumentState& d) {
    const int32_t end = d.m_selstart + d.m_sellength;
    const auto words = static_cast<int32_t>(d.WordInfo.size());
    const bool atLineEnd = d.m_sellength == 0 && d.CaretAtLineEnd != VbFalse && end >= 1 && end < words &&
                           d.WordInfo[static_cast<size_t>(end)].IsJpGcCtl != KindPartEnd;
    // Start 5 with length 3 looks up word 7; length -3 looks up word 2.
    d.CurrentLine = LineOfWord(d, d.m_sellength > 0 || atLineEnd ? end - 1 : end);
}
