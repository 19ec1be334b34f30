// Mark fonts, word centres and the suggested slur height.
#include "editor/support/render_fixture.h"

using render_test::RenderTest;

// Word 0 has no word before it to take a font from, so the face is found by name. The factor
// scales the height: 0.5 of -16 gives -8.
TEST_F(RenderTest, SongTiFontAtTheStartOfANotationOnlyDocument) {
    build({3});
    const mLogFont font = view.MakeSongTiFont(0, 0.5f);
    EXPECT_EQ(d.FontTbl.at(static_cast<size_t>(font.FontTblIndex)).FontName, u"宋体");
    EXPECT_EQ(font.lfHeight, -8);
    // After a lyric, its font is taken.
    word(1).nLogFont.FontTblIndex = 1;
    // The unusual weight shows which word the font was copied from.
    word(1).nLogFont.lfWeight = 700;
    EXPECT_EQ(view.MakeSongTiFont(2, 1.0f).lfWeight, 700);
}

TEST_F(RenderTest, ExtralFontAddsAnUnknownFace) {
    build({1});
    const int16_t before = d.FileInfo.FontTblCount;
    view.MakeExtralFont(u"SomeFace", -20, 3, 900);
    EXPECT_EQ(d.FileInfo.FontTblCount, before + 1);
    // The new face goes at the end of the table, so its index equals the old count.
    EXPECT_EQ(view.MarkLogFont.FontTblIndex, before);
    EXPECT_EQ(view.MarkLogFont.lfEscapement, 900);
    EXPECT_EQ(view.MarkLogFont.lfQuality, 2);
}

TEST_F(RenderTest, SlurHeightOverTheSelection) {
    build({12});
    for (int k = 0; k < 12; ++k) word(k).WdSize.cx = 10;
    const struct {
        int32_t start, length, lfHeight;
        // For two notes, 10 * 1.25 / (1 + 2 / 28) is about 11.67, and 20.4 * 27.67 / 16 gives
        // about 35.3. The font height is the divisor, so a height of 0 must give 0 early.
        float expected;
    } cases[] = {
        {0, 1, -16, 20.4f},  // one note
        {0, 2, -16, 20.4f * (-16 - 10 * (30.0f / 24) / (1 + 2.0f / 28)) / -16},
        {0, 6, -16, 0},   // more than 3.5 widths apart
        {3, -2, -16, 0},  // leftward
        {0, 0, -16, 0},   // nothing selected
        {0, 2, 0, 0},     // no font height
    };
    for (const auto& c : cases) {
        d.m_selstart = c.start;
        d.m_sellength = c.length;
        word(c.start).nLogFont.lfHeight = c.lfHeight;
        EXPECT_FLOAT_EQ(view.HuXianYPos(), c.expected) << c.start << "+" << c.length;
    }
}
