// Which words open a bar: the bar-line symbols and a note that starts a volta.
// The bar list of the music code and the bar count of the readers both follow it.
#pragma once

#include "tools/records/MarkTypes.h"
#include "tools/records/WordRecords.h"

// The glyph codes of the bar-line symbols (特征小节线 … 前后段落反复号).
constexpr int16_t FirstBarLineCode = 87;
constexpr int16_t LastBarLineCode = 95;

constexpr bool isBarLineWord(const aWordInfo& w) {
    return w.IsJpGcCtl == KindSymbol && w.WdAsc >= FirstBarLineCode && w.WdAsc <= LastBarLineCode;
}

// The first slot holding a volta start (跳房子起点 or 开放跳房子起点), or nullptr.
constexpr const aExtralWordInfo* voltaStartOf(const aWordInfo& w) {
    for (const aExtralWordInfo& m : w.ExtralWordInfo)
        if (m.IndexType == VoltaStartMark || m.IndexType == OpenVoltaStartMark) return &m;
    return nullptr;
}

constexpr bool opensBar(const aWordInfo& w) {
    return isBarLineWord(w) || (w.IsJpGcCtl == KindNote && voltaStartOf(w) != nullptr);
}

// The bars a document has: every bar-opening word but the last opens one; a
// document with fewer than two such words is one bar.
template <class Words>
int64_t barCountOf(const Words& words) {
    int64_t openers = 0;
    for (const aWordInfo& w : words) openers += opensBar(w) ? 1 : 0;
    return openers >= 2 ? openers - 1 : 1;
}
