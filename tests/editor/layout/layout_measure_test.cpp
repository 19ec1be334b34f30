// Word measuring: font heights from point sizes, the anti-aliased measure with
// the screen scale factor, blanks, grace notes measured on the display, and
// fonts a file names outside its table.
#include <gtest/gtest.h>

#include "editor/layout/measure.h"
#include "editor/support/layout_fixture.h"
#include "platform/canvas/qt_canvas.h"
#include "platform/fonts/glyphs.h"
#include "platform/gdi/font.h"
#include "platform/gdiplus/graphics.h"
#include "platform/numeric/numeric.h"
#include "platform/text/text.h"

using namespace layout_test;

namespace {

// The box the graphics service gives for the text at an em size, unrounded.
plat::gdiplus::RectF directMeasure(std::u16string_view family, float em, int32_t style,
                                   std::u16string_view text) {
    // One pixel is enough, since nothing is drawn. The surface is declared before the graphics
    // that uses its canvas, so it is destroyed after it.
    plat::Surface surface(QSize(1, 1));
    plat::gdiplus::Graphics graphics(surface.canvas());
    plat::gdiplus::RectF box;
    graphics.measureString(text, plat::gdiplus::Font(family, em, style), {0, 1000, 0, 1000}, {}, &box);
    return box;
}

class Measuring : public testing::Test {
  protected:
    void SetUp() override { initDoc(d); }

    // A lyric character in the text font at the point size.
    mLogFont textFont(float points, int32_t weight = 400) {
        mLogFont f;
        f.FontTblIndex = 1;
        // Uses the ScreenDpi that d has at the time of the call, so a test that changes the
        // resolution must do so before it asks for a font.
        f.lfHeight = PointsToLogHeight(d, points);
        f.lfWeight = weight;
        return f;
    }

    DocumentState d;
};

}  // namespace

TEST_F(Measuring, PointsToFontHeightRoundsHalvesToEven) {
    struct Case {
        int32_t dpi;
        float points;
        int32_t height;
    };
    // The points are rounded before the resolution is applied: 10.5 becomes 10, and 10 × 96 / 72 =
    // 13.3 gives -13, where 10.5 unrounded would give -14. 11.5 becomes 12 and gives -16. The sign
    // is GDI's way of asking for an em height.
    for (const Case& c :
         {Case{96, 12, -16}, Case{96, 10.5f, -13}, Case{96, 11.5f, -16}, Case{120, 12, -20}}) {
        SCOPED_TRACE(c.points);
        d.ScreenDpi = c.dpi;
        EXPECT_EQ(PointsToLogHeight(d, c.points), c.height);
    }
}

TEST_F(Measuring, TwelvePointsMeasureWithAnEmOfTwelvePixels) {
    const SIZEF size = MeasureTextGdip(d, textFont(12), u"写");
    const auto box = directMeasure(u"宋体", 12, 0, u"写");
    // Without this, a font that measures nothing would let zero equal zero below.
    ASSERT_GT(box.Width, 0);
    EXPECT_FLOAT_EQ(size.cx, static_cast<float>(plat::roundTo(box.Width, 2)));
    EXPECT_FLOAT_EQ(size.cy, static_cast<float>(plat::roundTo(box.Height, 2)));
}

TEST_F(Measuring, ScreenScaleFactorWidensAndRoundsToTwoDecimals) {
    const auto box = directMeasure(u"宋体", 12, 0, u"谱");
    d.ZoomFactor = 1.25;
    const SIZEF size = MeasureTextGdip(d, textFont(12), u"谱");
    // The factor is applied to the unrounded width. A width of 12.346 gives 15.4325 and so 15.43;
    // rounding to 12.35 first would give 15.44.
    EXPECT_FLOAT_EQ(size.cx, static_cast<float>(plat::roundTo(box.Width * 1.25, 2)));
}

TEST_F(Measuring, StyleAndBlank) {
    // A blank takes the size of the digit 2.
    EXPECT_EQ(MeasureTextGdip(d, textFont(16), u" "), MeasureTextGdip(d, textFont(16), u"2"));
    mLogFont italic = textFont(16);
    italic.lfItalic = 1;
    // The slant is left out of the measure, so italic and upright words take the same room.
    EXPECT_EQ(MeasureTextGdip(d, italic, u"W"), MeasureTextGdip(d, textFont(16), u"W"));
    // At 96 dpi 16 points are stored as height -21, which is 15.75 points. The em expected here is
    // 16, so the way back from the height rounds to a whole number.
    const auto bold = directMeasure(u"宋体", 16, plat::gdiplus::FontStyleBold, u"W");
    EXPECT_FLOAT_EQ(MeasureTextGdip(d, textFont(16, 700), u"W").cx,
                    static_cast<float>(plat::roundTo(bold.Width, 2)));
}

TEST_F(Measuring, TextOfSeveralCharactersMeasuresAsAWhole) {
    // Measuring just the first letter would fail this. The factor is 3 for seven letters because
    // some of them are much narrower than S.
    EXPECT_GT(MeasureTextGdip(d, textFont(12), u"Sorvela").cx, MeasureTextGdip(d, textFont(12), u"S").cx * 3);
}

TEST_F(Measuring, AFaceIsMeasuredInTheFamilyItIsDrawnIn) {
    // Height 0 must give an empty size, although GDI itself reads it as a request for a default
    // height.
    EXPECT_EQ(MeasureTextGdip(d, textFont(0), u"写"), (SIZEF{0, 0}));  // em 0
    // A face served by a substitute, and one of no installed family at all.
    for (const std::u16string face : {u"楷体", u"no such face"}) {
        d.FontTbl[1].FontName = face;
        // Asks the drawing side which family it really ended up with, so the test does not depend
        // on the fonts installed.
        const plat::gdi::Font drawn(WordLogFont(d, textFont(12)));
        const QString family = drawn.spec().qfont.family();
        const auto box = directMeasure(family.toStdU16String(), 12, 0, u"写");
        ASSERT_GT(box.Width, 0);
        EXPECT_FLOAT_EQ(MeasureTextGdip(d, textFont(12), u"写").cx,
                        static_cast<float>(plat::roundTo(box.Width, 2)));
    }
}

TEST_F(Measuring, AllWords) {
    add(d, {.code = 49});  // notation "1"
    aWordInfo lyric = makeWord({});
    lyric.IsJpGcCtl = KindText;
    lyric.nLogFont.FontTblIndex = 1;
    lyric.WdAsc = plat::gbkCode(u'写');
    d.WordInfo.push_back(lyric);
    aWordInfo stray = lyric;
    stray.nLogFont.FontTblIndex = 9;  // outside the table: the notation font
    stray.WdAsc = 49;
    d.WordInfo.push_back(stray);
    add(d, {.lfHeight = -30, .grace = 1});
    aWordInfo bracket = lyric;  // no GBK character: measured as drawn, in the notation font
    bracket.WdAsc = static_cast<int16_t>(0xE009);
    addMark(d);
    d.WordInfo.push_back(bracket);
    // Words pushed straight into WordInfo need the count set by hand before MeasureAllWords runs.
    d.FileInfo.WordCount = static_cast<int32_t>(d.WordInfo.size());
    // The heights come from this size: 12 points become -16. The grace note gets it too but must
    // keep its -30.
    for (aWordInfo& w : d.WordInfo) w.SelSize = 12;
    d.ZoomFactor = 1.25;
    MeasureAllWords(d);

    const auto& w = d.WordInfo;
    EXPECT_EQ(w[0].nLogFont.lfHeight, -16);
    EXPECT_GT(w[0].WdSize.cx, 0);
    EXPECT_FLOAT_EQ(w[0].WdSize.cx, static_cast<float>(plat::roundTo(
                                        directMeasure(u"sorvanum", 12, 0, u"1").Width * 1.25, 2)));
    EXPECT_FLOAT_EQ(w[1].WdSize.cx, MeasureTextGdip(d, w[1].nLogFont, u"写").cx);
    // Entry 9 is outside the table, so the stray word falls back to the notation font and matches
    // the first word, which has the same code.
    EXPECT_EQ(w[2].WdSize, w[0].WdSize);

    // The grace note keeps its height and is measured on the display, unscaled.
    EXPECT_EQ(w[3].nLogFont.lfHeight, -30);
    const plat::gdi::Size extent =
        plat::gdi::Font(WordLogFont(d, w[3].nLogFont)).textExtent(WordText(d, w[3]));
    EXPECT_EQ(w[3].WdSize, (SIZEF{static_cast<float>(extent.cx), static_cast<float>(extent.cy)}));
    EXPECT_GT(w[4].WdSize.cx, 0);  // paragraph marks are measured like any word
    mLogFont notation = w[5].nLogFont;
    notation.FontTblIndex = d.FileInfo.BaseFontTblIndex;
    const int16_t code = w[5].WdAsc;
    // The entry is 1, which does exist; it is the code that sends this word to the notation font.
    EXPECT_EQ(DrawnFont(d, w[5]).FontTblIndex, d.FileInfo.BaseFontTblIndex);
    EXPECT_EQ(w[5].WdSize, MeasureTextGdip(d, notation, plat::glyphCodeText({&code, 1})));
}

namespace {

// A word of the code in the font-table entry, at the height, weight and slant.
aWordInfo wordOf(int16_t code, int16_t font, int32_t height, int32_t weight = 400, uint8_t italic = 0) {
    aWordInfo w = makeWord({.lfHeight = height, .code = code});
    w.nLogFont.FontTblIndex = font;
    w.nLogFont.lfWeight = weight;
    w.nLogFont.lfItalic = italic;
    return w;
}

SIZEF uncachedMeasure(DocumentState& d, const aWordInfo& w) {
    // Takes the same font and text as the word is drawn with but goes around d.WordSizes, which
    // makes it the reference for MeasureWordGdip.
    return MeasureTextGdip(d, DrawnFont(d, w), WordText(d, w));
}

}  // namespace

TEST_F(Measuring, RememberedSizesEqualFreshMeasures) {
    const int16_t xie = plat::gbkCode(u'写');
    std::vector<aWordInfo> words;
    for (const int16_t code : {int16_t(49), int16_t(55), int16_t(87), int16_t(' '), int16_t(0xF088), xie})
        for (const int16_t font : {int16_t(0), int16_t(1), int16_t(7)})
            for (const int32_t height : {-12, -16, -21, -40})
                for (const int32_t weight : {400, 700}) words.push_back(wordOf(code, font, height, weight));
    // Differs from a word of the loops by its slant alone, so it needs an entry of its own even
    // though italic does not change the size.
    words.push_back(wordOf(xie, 1, -16, 400, 1));
    for (const double zoom : {1.0, 1.25}) {
        d.ZoomFactor = zoom;
        for (int pass = 0; pass < 2; ++pass)  // the second pass answers from the cache
            for (const aWordInfo& w : words) {
                SCOPED_TRACE(testing::Message() << w.WdAsc << " font " << w.nLogFont.FontTblIndex
                                                << " height " << w.nLogFont.lfHeight << " zoom " << zoom);
                EXPECT_EQ(MeasureWordGdip(d, w), uncachedMeasure(d, w));
            }
        // 6 codes × 3 fonts × 4 heights × 2 weights + 1 = 145 entries. The count is the same at
        // both zooms, so sizes remembered at the old zoom are dropped and not kept beside the new
        // ones.
        EXPECT_EQ(d.WordSizes.size(), words.size());
    }
}

TEST_F(Measuring, AFontTableChangeForgetsRememberedSizes) {
    const aWordInfo w = wordOf(int16_t('W'), 1, -21);
    const SIZEF before = MeasureWordGdip(d, w);
    d.FontTbl[1].FontName = u"Courier New";
    const SIZEF after = MeasureWordGdip(d, w);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, uncachedMeasure(d, w));
    // One entry, not two: the size in the old face is gone.
    EXPECT_EQ(d.WordSizes.size(), 1u);

    // The base font serves words of entries outside the table.
    const aWordInfo stray = wordOf(49, 9, -21);
    // Remembers the stray word in the old base font, so the check after the change would catch a
    // stale answer.
    MeasureWordGdip(d, stray);
    d.FontTbl.push_back({u"Courier New", 0, 14, 2});
    d.FileInfo.BaseFontTblIndex = 2;
    EXPECT_EQ(MeasureWordGdip(d, stray), uncachedMeasure(d, stray));
    // Entry 0 keeps its own face; only words that fall back to the base font follow the new index.
    EXPECT_NE(MeasureWordGdip(d, stray), MeasureWordGdip(d, wordOf(49, 0, -21)));
}
