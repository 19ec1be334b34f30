// The whole laid-out result of a document: its paragraph list, lines, pages
// and every word record with its box. The random edit tests compare an
// incremental layout with a full one of the same words through it, and a
// layout restored by redo with the one the edits left.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "editor/document/document_state.h"
#include "editor/layout/layout.h"
#include "editor/layout/pagination.h"
#include "editor/layout/part_info.h"

struct LaidOut {
    std::vector<aPartInfo> Parts;
    int32_t PartCount = 0;
    std::vector<aLineInfo> Lines;
    int32_t LineCount = 0;
    std::vector<aPageInfo> Pages;
    int32_t PageCount = 0;
    std::vector<aWordInfo> Words;
};

inline LaidOut laidOut(const DocumentState& d) {
    LaidOut out{d.PartList, d.PartCount, d.LineList, d.LineCount, d.PageList, d.PageCount, {}};
    for (int32_t k = 0; k < d.FileInfo.WordCount; ++k)
        out.Words.push_back(d.WordInfo.at(static_cast<size_t>(k)));
    return out;
}

// Names the first word that differs, not every word after it.
inline void ExpectSameLayout(const LaidOut& got, const LaidOut& want) {
    EXPECT_EQ(got.Parts, want.Parts);
    EXPECT_EQ(got.PartCount, want.PartCount);
    EXPECT_EQ(got.Lines, want.Lines);
    EXPECT_EQ(got.LineCount, want.LineCount);
    EXPECT_EQ(got.Pages, want.Pages);
    EXPECT_EQ(got.PageCount, want.PageCount);
    ASSERT_EQ(got.Words.size(), want.Words.size());
    for (size_t k = 0; k < got.Words.size(); ++k) {
        const aWordInfo& a = got.Words[k];
        const aWordInfo& b = want.Words[k];
        if (a == b) continue;
        ADD_FAILURE() << "word " << k << " box (" << a.Left << ", " << a.Top << ", " << a.Right << ", "
                      << a.Bottom << "), expected (" << b.Left << ", " << b.Top << ", " << b.Right << ", "
                      << b.Bottom << ")";
        return;
    }
}

// The layout an edit, undo or redo left equals a full layout of the same
// words in the same writing area.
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
    ExpectSameLayout(laidOut(d), laidOut(full));
}
