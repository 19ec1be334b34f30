// Records whose bytes are copied keep their layout; drum patterns are packed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tools/records/DataTypes.h"

TEST(Records, DrumPatternsFollowEachOtherWithoutGaps) {
    std::vector<XjDrumData> drums(2);
    auto* first = reinterpret_cast<const unsigned char*>(&drums[0]);
    auto* second = reinterpret_cast<const unsigned char*>(&drums[1]);
    // The odd distance of 103 bytes leaves no room for alignment padding; any padding would shift
    // every later pattern in a byte copy.
    EXPECT_EQ(second - first, 103);
}

TEST(Records, NewRecordsAreZeroAndCopyByBytes) {
    aWordInfo w;
    w.WdAsc = -12345;
    // Writing the last bytes of a nested array shows that the copy reaches deep members too.
    w.ExtralWordInfo[7].ExtralWordVal3[15] = 0xCE;
    w.nLogFont.lfPitchAndFamily = 9;
    w.IsJpGcCtl = 3;
    unsigned char bytes[sizeof(aWordInfo)];
    std::memcpy(bytes, &w, sizeof w);
    aWordInfo back;
    std::memcpy(&back, bytes, sizeof back);
    EXPECT_EQ(back, w);
    EXPECT_EQ(aWordInfo{}.ExtralWordInfo[3].IndexType, 0);
}

TEST(Records, SpanningPairsAreKnownByBothEnds) {
    // A pair is two neighbouring codes, the start at t and its end at t + 1, so renumbering one
    // without the other fails here.
    for (int32_t t = 1; t <= MaxMarkType; ++t) {
        bool start = isSpanStart(t), end = isSpanEnd(t);
        EXPECT_FALSE(start && end) << t;
        if (start) {
            EXPECT_TRUE(isSpanEnd(t + 1)) << t;
        }
    }
}

TEST(Records, FlagsThatSetBit15Only) {
    // Held in 32 bits the flag must be 32768; a sign-extended 16-bit constant would give -32768.
    for (int32_t flag : {int32_t{OFN_NOREADONLYRETURN}, int32_t{CF_WYSIWYG}, int32_t{PD_ENABLESETUPTEMPLATE},
                         int32_t{PSD_EnablePageSetupTemplate}, int32_t{Simulated_FontType}})
        EXPECT_EQ(flag, 1 << 15);
}
