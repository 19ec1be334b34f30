// Single glyphs moved by their offsets, and the marks that repeat a glyph.
#include "editor/layout/measure.h"
#include "editor/render/marks/mark_geometry.h"
#include "editor/support/mark_fixture.h"

using mark_test::codes;
using mark_test::MarkTest;
using mark_test::repeated;

// The count covers the head: n segments are the head and n - 1 fills, and a tail, where the type
// has one, comes on top. Type 70 at n 4 gives 0xF09F, three times 0xF0A1, then 0xF0A0; at n 1 the
// fill drops out. The whole mark must arrive as one text call.
TEST_F(MarkTest, RepeatedGlyphMarksDrawTheirHeadFillAndTail) {
    const struct {
        int type;
        int head, fill, tail;  // tail 0: none
    } cases[] = {
        {8, 62, 63, 0},
        {34, 112, 86, 0},
        {35, 113, 86, 0},
        {70, 0xF09F, 0xF0A1, 0xF0A0},
        {71, 0xF0A0, 0xF0A1, 0xF0A2},
        {76, 0xF0A4, 0xF0A6, 0xF0A7},
        {77, 0xF0A4, 0xF0A6, 0xF0A5},
        {78, 0xF0A3, 0xF0A6, 0xF0A7},
        {79, 0xF0A3, 0xF0A6, 0xF0A5},
        {86, 0xF0A1, 0xF0A1, 0xF0A8},
        {109, 0xF0BE, 63, 0},
    };
    for (const auto& c : cases) {
        for (int n : {1, 4}) {
            SCOPED_TRACE(std::to_string(c.type) + " n " + std::to_string(n));
            mark(0, c.type, 0, n);
            const auto drawn = texts(0);
            ASSERT_EQ(drawn.size(), 1u);
            // A 0 must become an empty string, since codes({0}) would ask for a character of code
            // 0.
            const QString tail = c.tail ? codes({c.tail}) : QString();
            EXPECT_EQ(drawn[0].callerText, codes({c.head}) + repeated(c.fill, n - 1) + tail);
            EXPECT_EQ(drawn[0].format, mark_test::MarkTextFormat());
            EXPECT_EQ(drawn[0].box.right(), plat::toInt32(word(0).Right));
            // Type 71 hangs from the right edge, so its left edge depends on the width of its
            // text.
            if (c.type != 71) {
                EXPECT_EQ(drawn[0].box.left(), plat::toInt32(word(0).Left));
            }
        }
    }
}

TEST_F(MarkTest, ACountBelowOneDrawsOneSegmentAndTheStoredCountStays) {
    const struct {
        int type;
        int count;
        QString drawn;
    } cases[] = {
        {8, 0, codes({62})},
        {8, -7, codes({62})},
        {70, 0, codes({0xF09F, 0xF0A0})},
        {71, -1, codes({0xF0A0, 0xF0A2})},
        {86, 0, codes({0xF0A1, 0xF0A8})},
        {109, -3, codes({0xF0BE})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        mark(0, c.type, 0, c.count);
        // Copied after the mark is set and before drawing, so a draw that wrote the raised count
        // back into the word would show.
        const aWordInfo before = word(0);
        EXPECT_EQ(texts(0).at(0).callerText, c.drawn);
        EXPECT_EQ(word(0), before);
    }
}

// A count from a file that would run far past the page stops past its edge.
TEST_F(MarkTest, AHugeCountDrawsNoMoreThanCrossesThePage) {
    // The lower bound matters too: a huge count has to be cut to the page, not dropped to a single
    // segment.
    for (int type : {8, 76, 86, 117}) {
        mark(0, type, 0, 2'000'000'000);
        const auto drawn = texts(0);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_LE(drawn[0].callerText.size(), 200) << type;  // the page is 120 x 220
        EXPECT_GT(drawn[0].callerText.size(), 10) << type;
    }
}

TEST_F(MarkTest, TheRightFreeRepeatBracketEndsAtTheGlyphsRightEdgeAndGrowsLeft) {
    word(3).UpSpace = 2;
    mark(3, 71, 0, 6);
    const auto drawn = texts(3);
    ASSERT_EQ(drawn.size(), 1u);
    // Measured from the string actually drawn, so the expected left edge holds whatever the
    // glyphs' widths are.
    const double width = MeasureTextGdip(d, view.MarkLogFont, drawn[0].callerText.toStdU16String()).cx;
    const aWordInfo& w = word(3);
    EXPECT_EQ(drawn[0].box.left(), plat::toInt32(w.Left + w.WdSize.cx - plat::toInt32(width)));
    EXPECT_LT(drawn[0].box.left(), w.Left);
    EXPECT_EQ(drawn[0].box.bottom(), plat::toInt32(w.Bottom - 2));
    EXPECT_EQ(drawn[0].format & plat::gdi::DtCenter, 0u);
}

TEST_F(MarkTest, OffsetsAreStepsOfTheFontHeightOver20Point4WithEdgesRoundedHalfToEven) {
    EXPECT_NEAR(MarkSteps(10, -27), -13.24, 0.005);  // up
    EXPECT_NEAR(MarkSteps(5, -27), -6.62, 0.005);    // -h: left
    aWordInfo& w = word(0);
    w.nLogFont.lfHeight = -27;
    w.Left = 100.4f;
    view.DrawExtralCharXY(dc, 0, 59, -5, 10);
    plat::TextOp op = canvas.texts().back();
    EXPECT_EQ(op.box.left(), 94);                                   // 93.78
    EXPECT_EQ(op.box.top(), plat::toInt32(w.Top - 13.2353));        // lifted
    EXPECT_EQ(op.box.right(), plat::toInt32(100.4 + 10 - 6.6176));  // as wide as the word
    EXPECT_EQ(op.font.height, -27);

    // At a height of -102 one step is 5 px: the edges fall on halves.
    w.nLogFont.lfHeight = -102;
    // One step up takes 5 px off each top: 15.5 gives 16, 16.5 gives 16 and 17.5 gives 18.
    // Rounding halves up would turn the middle one into 17.
    for (const auto& [top, rounded] : {std::pair{20.5f, 16}, std::pair{21.5f, 16}, std::pair{22.5f, 18}}) {
        w.Top = top;
        view.DrawExtralChar(dc, 0, 59, 1);
        EXPECT_EQ(canvas.texts().back().box.top(), rounded) << top;
    }
}

TEST_F(MarkTest, OffsetsFromAFileThatOverflowNeitherThrowNorWrapOntoThePage) {
    // Only the low 16 bits count here: 65546 - 65536 leaves 10, so the string stands where a
    // stored 10 would put it.
    mark(0, 8, 65536 + 10, 1);  // read as a 16-bit value: 10
    const auto string = texts(0);
    EXPECT_EQ(string.at(0).box.top(), plat::toInt32(markBox(0).top() - steps(10, -16)));
    // Type 9 must not be cut that way: the low 16 bits of these values are -1 and 0, which would
    // put the glyph back beside its word. INT32_MIN also has no positive counterpart in 32 bits,
    // so negating it as an int32_t would overflow.
    for (int32_t huge : {INT32_MAX, INT32_MIN}) {
        mark(0, 9, huge, huge);
        const auto glyph = texts(0);
        ASSERT_EQ(glyph.size(), 1u);
        EXPECT_FALSE(glyph[0].box.intersects(QRectF(0, 0, d.PageWidthPx, d.PageHeightPx))) << huge;
    }
}
