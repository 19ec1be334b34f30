// Key changes, custom and test marks, bar numbers, solfège digits, arpeggios
// and the pressed-string sliding vibrato.
#include "editor/layout/measure.h"
#include "editor/render/marks/mark_geometry.h"
#include "editor/support/mark_fixture.h"
#include "platform/gdiplus/font.h"

using mark_test::codes;
using mark_test::MarkTest;
using mark_test::repeated;

// Checks signs and short texts drawn over or beside one word: glyph codes, font heights, colours
// and exact positions. Each test sets a mark, draws the word through texts and compares the result
// with values worked out from the word's box and font. Distances given in steps grow with the font
// height, and the expected places are rounded to whole pixels as the last operation. Where a width
// or an ascent is needed, the mark's font has to be current in the view before it is measured.
TEST_F(MarkTest, AKeyChangeWithASignSetsPrefixSignAndLetterSideBySide) {
    mark(0, 85, 0, 13);  // flat A
    const auto drawn = texts(0);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].callerText, u"转1=");
    EXPECT_EQ(drawn[1].callerText, codes({98}));
    EXPECT_EQ(drawn[1].font.face, "sorvanum");
    EXPECT_EQ(drawn[2].callerText, "A");
    const mLogFont text = view.MakeSongTiFont(0, 0.7f);
    const float prefix = MeasureTextGdi(d, text, u"转1=").cx;
    view.MakeExtralFont(u"sorvanum", -11, 0, 0);
    const float sign = MeasureTextGdip(d, view.MarkLogFont, codes({98}).toStdU16String()).cx;
    const double left = word(0).Left;
    EXPECT_EQ(drawn[0].box.left(), plat::toInt32(left));
    EXPECT_EQ(drawn[1].box.left(), plat::toInt32(left + prefix));
    EXPECT_EQ(drawn[2].box.left(), plat::toInt32(left + prefix + sign));
}

// Codes 1 to 17 name keys. The values just outside, 0 and 18, and a negative one must leave the
// prefix alone instead of reading beyond the names.
TEST_F(MarkTest, AKeyChangeWithoutASignIsOneTextAndAnUnknownCodeThePrefixAlone) {
    const struct {
        int code;
        const char16_t* drawn;
    } cases[] = {{8, u"转1=F"}, {1, u"转1=C"}, {17, u"转1=B"}, {0, u"转1="}, {18, u"转1="}, {-4, u"转1="}};
    for (const auto& c : cases) {
        mark(0, 85, 0, c.code);
        const auto drawn = texts(0);
        ASSERT_EQ(drawn.size(), 1u) << c.code;
        EXPECT_EQ(drawn[0].callerText, QString::fromUtf16(c.drawn));
    }
}

TEST_F(MarkTest, KeyChangeAndCustomTextsTakeSevenTenthsOfTheHeight) {
    // Seven tenths of 27 is 18.9, so the height becomes -19; cutting off the fraction would give
    // -18.
    word(0).nLogFont.lfHeight = -27;
    mark(0, 85, 20, 3);
    const auto key = texts(0);
    for (const plat::TextOp& part : key) EXPECT_EQ(part.font.height, -19);
    // Raised by the text marks' room over the offset.
    EXPECT_EQ(key.at(0).box.top(), plat::toInt32(markBox(0).top() - steps(20 + TextRoomSteps, -27)));
    mark(0, 119, 0, 0, u"abc");
    EXPECT_EQ(texts(0).at(0).font.height, -19);
}

TEST_F(MarkTest, ACustomMarkShowsItsTextMovedByItsOffsets) {
    // Ten steps at a height of 16 are about 7.8 pixels, to the right for a positive offset and to
    // the left for a negative one.
    for (int h : {10, -10}) {
        mark(2, 119, 0, h, u"自定");
        const auto drawn = texts(2);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].callerText, u"自定");
        EXPECT_EQ(drawn[0].font.face, u"宋体");
        EXPECT_EQ(drawn[0].box.left(), plat::toInt32(word(2).Left + steps(h, -16))) << h;
    }
}

TEST_F(MarkTest, ATestMarkDrawsItsGlyphWhateverItsText) {
    word(0).UpSpace = 2;
    // An empty text and a real one must both give the same single glyph.
    for (const char16_t* text : {u"", u"测试"}) {
        mark(0, 120, 5, 5, text);
        const auto drawn = texts(0);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].callerText, codes({67}));
        // Its base line six steps over the line one font height above the raised word's bottom.
        view.MakeExtralFont(u"sorvanum", -16, 0, 0);
        // The measured cell height becomes the ascent by the fraction 2308/2988, about 0.77,
        // because the drawn point is the top of the cell and not the base line.
        const double ascent = MeasureTextGdi(d, view.MarkLogFont, codes({67}).toStdU16String()).cy * 2308 / 2988;
        // The terms are the word's raise of 2, one font height of 16 and six steps of about 4.7,
        // so the base line lies some 22.7 pixels above the word's bottom.
        const double baseline = word(0).Bottom - 2 - 16 - steps(6, -16);
        EXPECT_EQ(drawn[0].point.x(), plat::toInt32(word(0).Left));
        EXPECT_NEAR(drawn[0].point.y(), baseline - ascent, 1);
    }
}

TEST_F(MarkTest, ABarNumberStandsInAHairlineBoxAsLargeAsItsText) {
    mark(1, 131, 0, 0, u"12");
    for (bool printing : {false, true}) {
        view.IsPrinting = printing;
        const auto drawn = texts(1);
        const auto boxes = canvas.shapes();
        ASSERT_EQ(drawn.size(), 1u);
        ASSERT_EQ(boxes.size(), 1u);
        // Measured after the drawing, with the font the mark has left in MarkLogFont.
        const SIZEF size = MeasureTextGdi(d, view.MarkLogFont, u"12");
        const QRectF frame = boxes[0].rect;
        EXPECT_EQ(frame.width(), plat::toInt32(size.cx));
        EXPECT_EQ(frame.height(), plat::toInt32(size.cy));
        EXPECT_EQ(frame.left(), plat::toInt32(word(1).Left));
        // The box grows upwards from the word's bottom edge.
        EXPECT_EQ(frame.top() + frame.height(), plat::toInt32(word(1).Bottom));
        // The frame keeps its pen of 1 when printing too, unlike the rule of a time signature.
        EXPECT_EQ(boxes[0].pen->width, 1);
        EXPECT_EQ(boxes[0].pen->colour, QColor(0, 0, 0));
        // The width lies between two edges rounded separately, so it can differ by a pixel from
        // the rounded text width used for the frame.
        EXPECT_EQ(drawn[0].box.width(), plat::toInt32(word(1).Left + size.cx) - plat::toInt32(word(1).Left));
        EXPECT_NE(drawn[0].format & plat::gdi::DtCenter, 0u);
    }
}

// The height is the word's glyph height times the percentage times the pass scale: 30 at 50
// percent and scale 6.25 is 93.75, which gives 94. A percentage of 0 does not make the digit
// vanish but gives 16.
TEST_F(MarkTest, SolfegeDigitsTakeTheDocumentsShareOfTheGlyphHeightAtThePassScale) {
    word(0).WdSize.cy = 30;
    const struct {
        int16_t percent;
        float scale;
        int32_t height;  // the cell height of the digit
    } cases[] = {{100, 1, 30}, {50, 1, 15}, {0, 1, 16}, {100, 2, 60}, {50, 6.25f, 94}};
    for (const auto& c : cases) {
        d.FileInfo.CMScale = c.percent;
        d.PageInfo.nScale = c.scale;
        mark(0, 135, 0, 0);
        const auto drawn = texts(0);
        ASSERT_EQ(drawn.size(), 1u);
        plat::gdi::LogFont expected;
        // A positive lfHeight means the cell height, not the em height, so the expected em size
        // has to go through the same font conversion.
        expected.lfHeight = c.height;
        expected.lfFaceName = u"sorvanum";
        EXPECT_EQ(drawn[0].font.emPixels, plat::gdiplus::Font::fromLogFont(expected).specAt(96).emPixels)
            << c.percent << " at " << c.scale;
        EXPECT_EQ(drawn[0].source, plat::TextSource::DrawString);
    }
}

TEST_F(MarkTest, ASolfegeDigitIsTheWordsColourSeenThrough) {
    d.ColorTbl.push_back(0xFF3366CC);  // 0xAABBGGRR
    // The new colour is the fourth entry, which relies on the table holding three before it.
    word(0).cf = 3;
    word(0).WdSize.cy = 20;
    mark(0, 135, 0, 0);
    const auto drawn = texts(0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].callerText, "3");
    // Red, green and blue come from the table entry, but its alpha of FF is replaced by BB, about
    // 73 percent.
    EXPECT_EQ(drawn[0].colour, QColor(0xCC, 0x66, 0x33, 0xBB));
    // The box is as high as the word's glyph and stands on the word's bottom edge.
    EXPECT_EQ(drawn[0].box, QRectF(word(0).Left, word(0).Bottom - 20, 10, 20));
}

// The wavy piece is repeated once more than the count says and the end piece follows it: a count
// of 2 gives three waves. From -1 downwards no wave is left, and the end piece is still drawn.
TEST_F(MarkTest, ArpeggiosRunUpOrDownBesideTheNote) {
    word(0).WdSize.cx = 30;
    word(0).nLogFont.lfHeight = -30;
    word(0).UpSpace = 1;
    // The word's raise lifts the foot of the sign as well.
    const double base = word(0).Bottom - 1;
    // Type 117 starts at the foot and turns by 900 tenths of a degree, so it runs upwards. Type
    // 118 starts 45 pixels higher, one and a half font heights, and runs down at 2700.
    const struct {
        int type;
        int count;
        QString drawn;
        QPointF start;
        int escapement;
    } cases[] = {
        {117, 0, codes({0xF0DF, 0xF0E0}), {word(0).Left + 10, base}, 900},
        {118, 2, repeated(0xF0DF, 3) + codes({0xF0E0}), {word(0).Left + 24, base - 45}, 2700},
        {117, -1, codes({0xF0E0}), {word(0).Left + 10, base}, 900},
        {118, -9, codes({0xF0E0}), {word(0).Left + 24, base - 45}, 2700},
    };
    for (const auto& c : cases) {
        mark(0, c.type, 7, c.count);  // Val1 is not used
        const auto drawn = texts(0);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].callerText, c.drawn) << c.type << " " << c.count;
        EXPECT_EQ(drawn[0].point, QPointF(plat::toInt32(c.start.x()), plat::toInt32(c.start.y())));
        EXPECT_EQ(drawn[0].font.escapement, c.escapement);
    }
}

// The first sign stays at the top of the mark's box; only the second is raised, by the mark's 8
// steps plus the fixed room between the signs.
TEST_F(MarkTest, APressedSlidingVibratoStacksItsTwoSignsByTheOffsets) {
    mark(0, 142, 0, 8);
    const auto drawn = texts(0);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].callerText, codes({0xF0C0}));
    EXPECT_EQ(drawn[0].box.top(), plat::toInt32(markBox(0).top()));
    EXPECT_EQ(drawn[1].callerText, codes({0xF0BD}));
    EXPECT_EQ(drawn[1].box.top(), plat::toInt32(markBox(0).top() - steps(8 + PressOverSignSteps, -16)));
    // The sliding vibrato alone takes the same sign.
    mark(0, 107, 0, 0);
    EXPECT_EQ(texts(0).at(0).callerText, codes({0xF0C0}));
}
