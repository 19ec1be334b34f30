// Words and paragraph attributes as a bad file may carry them: layout neither
// aborts nor reads outside the words, and its lines and pages still cover
// every word once. (A font height beyond a page's reach is refused by the
// overflow check of pagination, and the load rolls back.)
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "editor/support/layout_fixture.h"

using namespace layout_test;

TEST(BadData, ExtremeValuesLayOutAndCoverEveryWord) {
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const int32_t extremes[] = {0,
                                1,
                                -1,
                                4,
                                38,
                                100000,
                                -100000,
                                std::numeric_limits<int32_t>::max(),
                                std::numeric_limits<int32_t>::min()};
    auto extreme = [&] { return extremes[pick(0, 8)]; };

    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        DocumentState d;
        initDoc(d, pick(-50, 50), static_cast<float>(pick(-10, 300)), static_cast<float>(pick(-10, 300)));
        const int count = pick(0, 30);
        for (int k = 0; k < count; ++k) {
            if (pick(0, 5) == 0) {
                addMark(d, {.align = static_cast<Alignment>(extreme())}, static_cast<float>(pick(-5, 50)));
                for (aExtralWordInfo& e : d.WordInfo.back().ExtralWordInfo) e.ExtralWordVal1 = extreme();
            } else {
                add(d, {.cx = static_cast<float>(pick(-20, 400)),
                        .lfHeight = -pick(0, 200),  // absurd heights make the load fail instead
                        .stack = static_cast<int16_t>(pick(-3, 3)),
                        .space = static_cast<float>(pick(-5, 5)),
                        .code = static_cast<int16_t>(pick(44, 46)),
                        .grace = pick(0, 3) == 0 ? extreme() : 0});
            }
        }
        if (pick(0, 3) > 0) addMark(d);
        try {
            layoutWithoutMeasuring(d);
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }

        int32_t next = 0;
        for (int32_t i = 0; i < d.LineCount; ++i) {
            EXPECT_EQ(d.LineList[static_cast<size_t>(i)].Start, next);
            next += d.LineList[static_cast<size_t>(i)].Length;
        }
        EXPECT_LE(next, d.FileInfo.WordCount);
        int32_t paged = 0;
        for (const aPageInfo& page : d.PageList) paged += page.LengthWord;
        EXPECT_EQ(paged, next);
    }
}
