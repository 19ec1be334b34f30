// Tempo terms, tempo changes, bar rests and time signatures.
#include "editor/layout/measure.h"
#include "editor/support/mark_fixture.h"

using mark_test::codes;
using mark_test::MarkTest;

// Checks marks that are mostly text: which strings and glyphs come out, in which face and height,
// and where their boxes start. Each test marks a word and draws it through texts, then compares
// the recorded operations with positions worked out from the word and from measured widths. Shapes
// read from the canvas afterwards belong to that same drawing.
TEST_F(MarkTest, ATempoTermIsTextInSongTiAtSevenTenthsOfTheHeight) {
    mark(2, 170, 0, 0);
    const auto drawn = texts(2);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].callerText, u"中板");
    EXPECT_EQ(drawn[0].font.face, u"宋体");
    EXPECT_EQ(drawn[0].font.height, -11);  // -16 x 0.7 = -11.2
    EXPECT_EQ(drawn[0].box.left(), plat::toInt32(word(2).Left));
    EXPECT_EQ(drawn[0].format & plat::gdi::DtCenter, 0u);
}

TEST_F(MarkTest, ATempoChangeIsTheNoteGlyphAndTheTextRightAfterIt) {
    mark(1, 37, 0, 0, u"96");
    const auto drawn = texts(1);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].callerText, codes({65}));
    EXPECT_EQ(drawn[0].font.face, "sorvanum");
    EXPECT_EQ(drawn[0].font.height, -13);  // -12.8
    EXPECT_EQ(drawn[0].box.left(), plat::toInt32(word(1).Left));
    // The text drawn last has its own font, so the note's font is set up again before its glyph is
    // measured.
    view.MakeExtralFont(u"sorvanum", -13, 0, 0);
    const float note = MeasureTextGdip(d, view.MarkLogFont, codes({65}).toStdU16String()).cx;
    EXPECT_EQ(drawn[1].callerText, "=96");
    EXPECT_EQ(drawn[1].font.face, u"宋体");
    // The measured width is added before rounding; rounding the two parts apart could miss by a
    // pixel.
    EXPECT_EQ(drawn[1].box.left(), plat::toInt32(word(1).Left + note));
}

TEST_F(MarkTest, ABarRestCountIsCentredOverTheWord) {
    // The size and the right edge are changed together so that the word stays consistent, with its
    // middle 15 pixels from its left.
    word(2).WdSize.cx = 30;
    word(2).Right = word(2).Left + 30;
    mark(2, 16, 12, 0);
    const auto drawn = texts(2);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].callerText, "12");
    const int32_t width = plat::toInt32(MeasureTextGdi(d, view.MarkLogFont, u"12").cx);
    // A count with hardly any width would start near the middle even if it were not centred, and
    // the next check would prove little.
    EXPECT_GT(width, 4);
    EXPECT_EQ(drawn[0].box.left(), plat::toInt32(word(2).Left + 15 - width / 2.0));
}

TEST_F(MarkTest, ADocumentInTheNotationFontAloneGainsSongTiForMarkText) {
    d.FontTbl.resize(1);
    // The count in the file information has to match the shortened table.
    d.FileInfo.FontTblCount = 1;
    mark(0, 16, 3, 0);
    EXPECT_EQ(texts(0).at(0).font.face, u"宋体");
    ASSERT_EQ(d.FontTbl.size(), 2u);
    EXPECT_EQ(d.FontTbl[1].FontName, u"宋体");
    mark(0, 16, 4, 0);
    texts(0);
    EXPECT_EQ(d.FontTbl.size(), 2u);  // found the second time
}

TEST_F(MarkTest, ATimeSignatureStandsHalfAFontHeightAboveAndBelowWithARuleBetween) {
    word(1).nLogFont.lfHeight = -32;
    mark(1, 33, 6, 8);
    // Printing changes only the rule's pen, from 2 to 6; the digits and the rule's place stay the
    // same.
    for (bool printing : {false, true}) {
        view.IsPrinting = printing;
        const auto drawn = texts(1);
        const auto rules = canvas.shapes();
        ASSERT_EQ(drawn.size(), 2u);
        const QRectF own = markBox(1);
        EXPECT_EQ(drawn[0].callerText, "6");
        // Half of the height 32 is 16, so the two digits' boxes stand 32 pixels apart.
        EXPECT_EQ(drawn[0].box.top(), plat::toInt32(own.top() - 16));
        EXPECT_EQ(drawn[1].callerText, "8");
        EXPECT_EQ(drawn[1].box.top(), plat::toInt32(own.top() + 16));
        EXPECT_NE(drawn[0].format & plat::gdi::DtCenter, 0u);
        ASSERT_EQ(rules.size(), 1u);
        const QPolygonF& rule = rules[0].points;
        EXPECT_EQ(rule[0].y(), rule[1].y());
        // In the gap between the numerator's base line and the top of the
        // denominator's digit (the notation font's digits are 1450/2040 em).
        const double numeratorBase = drawn[0].lines.at(0).baseline.y();
        // The digit's height, about 22.7 pixels at this size, is taken off the base line to find
        // its upper edge.
        const double denominatorTop = drawn[1].lines.at(0).baseline.y() - 32.0 * 1450 / 2040;
        EXPECT_GT(rule[0].y(), numeratorBase);
        EXPECT_LT(rule[0].y(), denominatorTop);
        EXPECT_EQ(rule[0].x(), plat::toInt32(own.left()));
        EXPECT_EQ(rule[1].x(), plat::toInt32(own.right()));
        EXPECT_EQ(rules[0].pen->width, printing ? 6 : 2);
    }
}
