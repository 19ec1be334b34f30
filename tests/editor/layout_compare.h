// The whole laid-out result of a document: its lines, its pages and every
// word's box. The random edit suites compare an incremental layout with a
// full one of the same words through it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "editor/document/document_state.h"

struct LaidOut {
    struct Box {
        float Left, Top, Right, Bottom;
        bool operator==(const Box&) const = default;
    };
    int32_t LineCount = 0;
    std::vector<aLineInfo> Lines;
    int32_t PageCount = 0;
    std::vector<aPageInfo> Pages;
    std::vector<Box> Boxes;
};

inline LaidOut laidOut(const DocumentState& d) {
    LaidOut out{d.LineCount, d.LineList, d.PageCount, d.PageList, {}};
    for (int32_t k = 0; k < d.FileInfo.WordCount; ++k) {
        const aWordInfo& w = d.WordInfo[static_cast<size_t>(k)];
        out.Boxes.push_back({w.Left, w.Top, w.Right, w.Bottom});
    }
    return out;
}

// Reports the first word whose box differs, not every word after it.
inline void ExpectSameLayout(const LaidOut& got, const LaidOut& want) {
    EXPECT_EQ(got.LineCount, want.LineCount);
    EXPECT_EQ(got.Lines, want.Lines);
    EXPECT_EQ(got.PageCount, want.PageCount);
    EXPECT_EQ(got.Pages, want.Pages);
    ASSERT_EQ(got.Boxes.size(), want.Boxes.size());
    for (size_t k = 0; k < got.Boxes.size(); ++k) {
        const LaidOut::Box& a = got.Boxes[k];
        const LaidOut::Box& b = want.Boxes[k];
        if (a == b) continue;
        ADD_FAILURE() << "word " << k << " box (" << a.Left << ", " << a.Top << ", " << a.Right << ", "
                      << a.Bottom << "), a full layout gives (" << b.Left << ", " << b.Top << ", " << b.Right
                      << ", " << b.Bottom << ")";
        return;
    }
}
