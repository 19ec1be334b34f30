/*
 * Reads paragraph attributes out of the slots of paragraph marks and keeps them in PartList, in
 * word order. The list is either built from all words or has a stretch swapped after an edit, and
 * both ways set PartCount from the new size. PartAt checks against PartCount, so list and count
 * have to change together.
 */
#include "editor/layout/part_info.h"

#include <vector>

#include "editor/document/clamp16.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/document/splice.h"

aPartInfo GetPartInfoFromCtlWord(const DocumentState& d, int32_t word) {
    aPartInfo info;
    for (const aExtralWordInfo& e : d.WordInfo.at(static_cast<size_t>(word)).ExtralWordInfo) {
        const int16_t v = clamp16(e.ExtralWordVal1);
        switch (e.IndexType) {
            case LeftIndentMark:
                info.LeftIndentation = v;
                break;
            case RightIndentMark:
                info.RightIndentation = v;
                break;
            case FirstLineIndentMark:
                info.FirstLineIndentation = v;
                break;
            case SpacingBeforeMark:
                info.SpacingBefore = v;
                break;
            case SpacingAfterMark:
                info.SpacingAfter = v;
                break;
            case LineSpaceMark:
                info.LineSpace = v;
                break;
            case AlignmentMark:
                info.AlignmentMethod = static_cast<Alignment>(e.ExtralWordVal1);
                break;
            default:
                break;
        }
    }
    return info;
}

namespace {

std::vector<aPartInfo> partsOf(const DocumentState& d, int32_t firstWord, int32_t lastWord) {
    std::vector<aPartInfo> parts;
    // A document without words asks for 0 to -1 and gets an empty list.
    for (int32_t w = firstWord; w <= lastWord; ++w)
        if (IsPartCtlWord(d, w)) parts.push_back(GetPartInfoFromCtlWord(d, w));
    return parts;
}

}  // namespace

void MakePartList(DocumentState& d) {
    d.PartList = partsOf(d, 0, d.FileInfo.WordCount - 1);
    d.PartCount = static_cast<int32_t>(d.PartList.size());
}

int32_t SplicePartList(DocumentState& d, int32_t first, int32_t count, int32_t firstWord, int32_t lastWord) {
    // The words must already be the edited ones, while first and count still number the old
    // entries. Three old entries and two marks among the words give a return of -1.
    const std::vector<aPartInfo> parts = partsOf(d, firstWord, lastWord);
    Splice(d.PartList, first, count, parts.begin(), parts.end());
    d.PartCount = static_cast<int32_t>(d.PartList.size());
    return static_cast<int32_t>(parts.size()) - count;
}

bool IsPartCtlWord(const DocumentState& d, int32_t word) {
    return d.WordInfo.at(static_cast<size_t>(word)).IsJpGcCtl == KindPartEnd;
}

int32_t ParagraphStart(const DocumentState& d, int32_t word) {
    // The search starts one word back, so a mark counts with the paragraph it ends: with marks at
    // 4 and 9, words 7 and 9 both give 5.
    for (int32_t k = word - 1; k >= 0; --k)
        if (IsPartCtlWord(d, k)) return k + 1;
    return 0;
}

const aPartInfo& PartAt(const DocumentState& d, int32_t part) {
    // Static, because the returned reference has to outlive the call.
    static const aPartInfo none;
    return part >= 0 && part < d.PartCount ? d.PartList[static_cast<size_t>(part)] : none;
}
