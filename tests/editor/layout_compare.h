// The check of every random edit test: the layout an edit, undo or redo left
// equals a full layout of the same words in the same writing area.
#pragma once

#include <gtest/gtest.h>

#include "editor/document/document_state.h"
#include "editor/document/layout.h"
#include "editor/document/pagination.h"
#include "editor/document/part_info.h"

// Compares the paragraph list, every line and page, and every word with its
// box; a word that differs is named by its index.
inline void ExpectLayoutEqualsFull(const DocumentState& d) {
    DocumentState full;
    static_cast<JpDocItems&>(full) = d;
    full.PxPerTenthMm = d.PxPerTenthMm;
    full.WriteLeftPx = d.WriteLeftPx;
    full.WriteTopPx = d.WriteTopPx;
    full.WriteRightPx = d.WriteRightPx;
    full.WriteBottomPx = d.WriteBottomPx;
    full.WriteWidth = d.WriteWidth;
    full.WriteHeight = d.WriteHeight;
    MakePartList(full);
    FormatAllLines(full);
    FormatPages(full);
    EXPECT_EQ(d.PartList, full.PartList);
    EXPECT_EQ(d.PartCount, full.PartCount);
    EXPECT_EQ(d.LineList, full.LineList);
    EXPECT_EQ(d.LineCount, full.LineCount);
    EXPECT_EQ(d.PageList, full.PageList);
    EXPECT_EQ(d.PageCount, full.PageCount);
    for (int32_t k = 0; k < d.FileInfo.WordCount; ++k) {
        const aWordInfo& now = d.WordInfo.at(static_cast<size_t>(k));
        const aWordInfo& fresh = full.WordInfo.at(static_cast<size_t>(k));
        if (now == fresh) continue;
        ADD_FAILURE() << "word " << k << " box (" << now.Left << ", " << now.Top << ", " << now.Right << ", "
                      << now.Bottom << "), fully laid out (" << fresh.Left << ", " << fresh.Top << ", "
                      << fresh.Right << ", " << fresh.Bottom << ")";
        return;
    }
}
