/*
 * Overwrites one word's marks with another's, slot by slot; the index overload checks both indexes
 * through at(), then hands the records to the other.
 */
#include "editor/document/mark_copy.h"

#include "editor/document/document_state.h"

void CopyExtralWordInfo(DocumentState& d, int32_t target, int32_t source) {
    CopyExtralWordInfo(d.WordInfo.at(static_cast<size_t>(target)),
                       d.WordInfo.at(static_cast<size_t>(source)));
}

void CopyExtralWordInfo(aWordInfo& target, const aWordInfo& source) {
    // Empty source slots are copied too, which clears the target's type there.
    for (size_t i = 0; i < source.ExtralWordInfo.size(); ++i) {
        aExtralWordInfo& to = target.ExtralWordInfo[i];
        const aExtralWordInfo& from = source.ExtralWordInfo[i];
        to.IndexType = from.IndexType;
        to.ExtralWordVal1 = from.ExtralWordVal1;
        to.ExtralWordVal2 = from.ExtralWordVal2;
    }
}
