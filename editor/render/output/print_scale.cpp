#include "editor/render/output/print_scale.h"

#include <algorithm>
#include <cmath>

#include "editor/document/document_state.h"
#include "platform/numeric/numeric.h"

namespace {

constexpr int16_t Blank = 32;

// value × scale − offset; a result that is not finite keeps the value.
void shiftField(float& field, float scale, int32_t offset = 0) {
    const float shifted = field * scale - static_cast<float>(offset);
    if (std::isfinite(shifted)) field = shifted;
}

// A font size scaled to the nearest whole number; one that does not fit keeps its value.
void scaleFontField(int32_t& field, float scale) {
    try {
        field = plat::toInt32(static_cast<double>(field) * static_cast<double>(scale));
    } catch (const plat::OverflowError&) {
    }
}

// Keeps a copy of the first count records.
template <class Records, class Record>
void keep(const Records& records, std::vector<Record>& kept, int32_t count) {
    kept.assign(records.begin(), records.begin() + count);
}

// Copies the kept records back when the copy is whole; the copy then shrinks
// to one empty record.
template <class Records, class Record>
void putBack(Records& records, std::vector<Record>& kept, int32_t count) {
    if (count > 0 && static_cast<int32_t>(kept.size()) == count)
        std::copy(kept.begin(), kept.end(), records.begin());
    kept.assign(1, Record{});
}

}  // namespace

void ShiftWordsForPrint(DocumentState& d, int32_t offsetX, int32_t offsetY) {
    const int32_t count = d.FileInfo.WordCount;
    if (count <= 0) return;
    keep(d.WordInfo, d.WordInfoBak, count);
    const float s = d.PageInfo.nScale;
    for (int32_t k = 0; k < count; ++k) {
        aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
        scaleFontField(w.nLogFont.lfHeight, s);
        scaleFontField(w.nLogFont.lfWidth, s);
        shiftField(w.Left, s, offsetX);
        shiftField(w.Right, s, offsetX);
        shiftField(w.Top, s, offsetY);
        shiftField(w.Bottom, s, offsetY);
        for (float* field : {&w.WdSpace, &w.UpSpace, &w.WdSize.cx}) shiftField(*field, s);
        if (w.IsJpGcCtl == KindPartEnd) w.WdAsc = Blank;
    }
}

void RestoreWordsAfterPrint(DocumentState& d) { putBack(d.WordInfo, d.WordInfoBak, d.FileInfo.WordCount); }

void ShiftHwWordsForPrint(DocumentState& d, int32_t offsetX, int32_t offsetY) {
    const int32_t count = d.FileInfo.HwWordCount;
    if (count <= 0) return;
    keep(d.HwWordInfo, d.HwWordInfoBak, count);
    const float s = d.PageInfo.nScale;
    for (int32_t i = 0; i < count; ++i) {
        aHwWordInfo& b = d.HwWordInfo[static_cast<size_t>(i)];
        shiftField(b.Height, s);
        shiftField(b.Width, s);
        shiftField(b.X, s, offsetX);
        shiftField(b.Y, s, offsetY);
    }
}

void RestoreHwWordsAfterPrint(DocumentState& d) {
    putBack(d.HwWordInfo, d.HwWordInfoBak, d.FileInfo.HwWordCount);
}
