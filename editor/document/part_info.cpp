/*
 * Reads paragraph attributes from the marks on paragraph-end words and relates words to
 * paragraphs. MakePartList stores one entry per such word in document order, so the index
 * PartIndexOfWord counts out is the one PartAt takes. PartList is a copy of the marks: after an
 * edit it must be rebuilt before lines are laid out, as the formatting functions do.
 */
#include "editor/document/part_info.h"

#include "editor/document/clamp16.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"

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

void MakePartList(DocumentState& d) {
    d.PartList.clear();
    for (int32_t w = 0; w < d.FileInfo.WordCount; ++w)
        if (IsPartCtlWord(d, w)) d.PartList.push_back(GetPartInfoFromCtlWord(d, w));
    d.PartCount = static_cast<int32_t>(d.PartList.size());
}

bool IsPartCtlWord(const DocumentState& d, int32_t word) {
    return d.WordInfo.at(static_cast<size_t>(word)).IsJpGcCtl == KindPartEnd;
}

int32_t PartIndexOfWord(const DocumentState& d, int32_t word) {
    int32_t marks = 0;
    for (int32_t w = 0; w < d.FileInfo.WordCount; ++w) {
        if (!IsPartCtlWord(d, w)) continue;
        // Tested before counting, so a mark falls in the paragraph it ends. With marks at words 4
        // and 9, word 4 gives 0 and word 5 gives 1.
        if (w >= word) return marks;
        ++marks;
    }
    return 0;
}

const aPartInfo& PartAt(const DocumentState& d, int32_t part) {
    // Static, so the returned reference outlives the call. A reference into PartList holds only
    // until the list is next rebuilt.
    static const aPartInfo none;
    return part >= 0 && part < d.PartCount ? d.PartList[static_cast<size_t>(part)] : none;
}
