// The main character of a word with its octave dots and duration lines, and
// the staff braces, as drawing calls.
#include <cmath>

#include "editor/document/open_file.h"
#include "editor/support/fake_layout_host.h"
#include "editor/support/render_fixture.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"

using render_test::RenderTest;

namespace {

// Every test lays out one line of notes, changes single fields of the finished words and then
// draws one word or brace. Nothing is laid out again after such a change, so Left, Top and WdSize
// keep the values they got from line() unless a test sets them itself.
class WordTest : public render_test::RecordingTest {
  protected:
    // One line of notes; the fixture's notation font has hYg 14 and hYc 4.
    void line(int words) {
        // The notes are followed by the paragraph mark and then by one default entry, so after
        // line(4) the mark is word 4 and a word still exists behind it.
        layout_test::add(d, {}, words);
        layout_test::addMark(d);
        d.WordInfo.push_back({});
        layout_test::layoutWithoutMeasuring(d);
    }
    std::vector<plat::TextOp> draw(int32_t w) {
        // Clearing first makes the indexes meaningful: the word's own glyph, if drawn, is text 0,
        // its duration lines come next and the octave dots are last.
        canvas.clear();
        view.DrawJpWord(dc, w, 0);
        return canvas.texts();
    }
    // HwWordCount has to be set along with the vector, since the loop runs by that count. The
    // texts of all the braces end up in one list, in the order of the braces.
    std::vector<plat::TextOp> drawBraces(std::vector<aHwWordInfo> braces) {
        d.HwWordInfo = std::move(braces);
        d.FileInfo.HwWordCount = static_cast<int32_t>(d.HwWordInfo.size());
        canvas.clear();
        for (int32_t i = 0; i < d.FileInfo.HwWordCount; ++i) view.DrawHwWord(dc, i);
        return canvas.texts();
    }
    // A font height divided by 20.4: the unit of the offsets.
    static double unit(int32_t lfHeight) { return -lfHeight / 20.4; }
};

QString glyphText(int code) { return QString(QChar(static_cast<char16_t>(code))); }

}  // namespace

TEST_F(WordTest, OctaveDotsAboveAndBelowTheNote) {
    line(2);
    // In each row the glyph code is 35 + YG. For {6, 3} the offset is hYc 4, plus 12, plus 2 for
    // each of the 3 duration lines: 22 units, or about 17.3 pixels below Top.
    const struct {
        uint8_t yg, yc;
        int glyph;
        double units;  // negative is above
    } cases[] = {
        {2, 0, 37, -14},     // hYg above
        {5, 0, 40, 4 + 12},  // hYc and 12 below
        {5, 1, 40, 4 + 14},  // 2 units lower for each duration line
        {6, 3, 41, 4 + 18},
    };
    for (const auto& c : cases) {
        word(0).YG = c.yg;
        word(0).Yc = c.yc;
        const auto texts = draw(0);
        ASSERT_FALSE(texts.empty());
        // The dots are taken from the back because their index changes: duration lines, when Yc is
        // not 0, come between the glyph and the dots.
        const plat::TextOp& dots = texts.back();
        EXPECT_EQ(dots.callerText, glyphText(c.glyph)) << int(c.yg);
        // The sum is converted once, as a whole. Converting Top and the offset separately could
        // come out a pixel away.
        EXPECT_EQ(dots.box.top(), plat::toInt32(word(0).Top + c.units * unit(-16)))
            << int(c.yg) << " " << int(c.yc);
        EXPECT_EQ(dots.font.face, "sorvanum");
    }
    word(0).YG = 0;
    word(0).Yc = 0;
    EXPECT_EQ(draw(0).size(), 1u);  // the glyph alone
}

TEST_F(WordTest, DurationLinesRunOnUnderConsecutiveNotesAndStopAtTheirOwnEdgeOtherwise) {
    line(4);
    // Text 0 is the glyph and text 1 the run of lines. If a word draws no lines, at(1) throws and
    // the test fails there.
    auto lineRight = [&](int32_t w) {
        const auto texts = draw(w);
        return plat::toInt32(texts.at(1).box.right());
    };
    // Word 0 has a neighbour with a line and runs on to word 1's Left. Word 1 is followed by a
    // word without one and ends at its own Left plus width.
    word(0).Yc = 1;
    word(1).Yc = 1;
    word(2).Yc = 0;
    word(3).Yc = 1;
    EXPECT_EQ(lineRight(0), plat::toInt32(word(1).Left));                      // eighth before eighth
    EXPECT_EQ(lineRight(1), plat::toInt32(word(1).Left + word(1).WdSize.cx));  // eighth before quarter
    // Words 2 and 3 now both have a line, so without the equal ShuPai.Number, word 2's line would
    // run on to word 3. That leaves the stacking as the reason it stops.
    word(2).Yc = 1;
    word(3).ShuPai.Number = 2;
    word(2).ShuPai.Number = 2;
    EXPECT_EQ(lineRight(2), plat::toInt32(word(2).Left + word(2).WdSize.cx));  // stacked
    // The last word of the line has no neighbour within it to run on to, so its own right edge is
    // expected even though it has a line.
    const int32_t last = d.LineList[0].Start + d.LineList[0].Length - 1;
    word(last).Yc = 1;
    EXPECT_EQ(view.YcLineRight(last, 0), word(last).Left + word(last).WdSize.cx);  // line's end
    const auto texts = draw(0);
    // The lines are a fixed run of ten glyphs, code 33 for one line and 34 for two. The box cuts
    // the run to length, which works only while DtNoClip is not set.
    EXPECT_EQ(texts.at(1).callerText, QString(10, QChar(33)));
    EXPECT_EQ(texts.at(1).format & plat::gdi::DtNoClip, 0u);
}

TEST_F(WordTest, GraceWordDrawsOnlyItsLinesAtTheMainNotesHeight) {
    line(3);
    word(0).ExtralWordInfo[0] = {GraceMark, 1, 1, {}};
    word(0).Yc = 2;
    word(1).nLogFont.lfHeight = -32;  // the main note after the group
    const auto texts = draw(0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].callerText, QString(10, QChar(34)));
    EXPECT_EQ(texts[0].box.top(), plat::toInt32(word(0).Top + 4 * unit(-32)));
}

TEST_F(WordTest, SymbolLinesTakeTheHeightOfTheNearestNoteInTheirDirection) {
    line(5);
    // Words 1 and 3 keep height 16 and the outer ones get 32 and 48. A search that went past the
    // nearest note would give 6.3 or 9.4 instead of 3.1.
    word(0).nLogFont.lfHeight = -32;
    word(4).nLogFont.lfHeight = -48;
    word(2).IsJpGcCtl = KindSymbol;
    const struct {
        char16_t symbol;
        int32_t noteHeight;
    } cases[] = {{u'*', -16}, {u'H', -16}, {u'a', -16}, {u'f', -16}};
    for (const auto& c : cases) {
        word(2).WdAsc = static_cast<int16_t>(c.symbol);
        EXPECT_FLOAT_EQ(view.SpecialYcLineOffset(2), static_cast<float>(4 * unit(c.noteHeight)));
    }
    // With no note that way, the base font and the symbol's own height.
    for (int k : {0, 1}) word(k).IsJpGcCtl = KindText;
    // Words 3 and 4 are still notes, so the fallback also shows that '*' looks to the left only.
    // The value changes from 4 to 6 to show that it is read from FontTbl[0]: 6 * 20 / 20.4 is
    // 5.88, less the UpSpace of 1 gives 4.88.
    d.FontTbl[0].hYc = 6;
    word(2).WdAsc = u'*';
    word(2).nLogFont.lfHeight = -20;
    word(2).UpSpace = 1;
    EXPECT_FLOAT_EQ(view.SpecialYcLineOffset(2), static_cast<float>(6 * unit(-20)) - 1);
    // A character outside the handled ones gets plain 0; the UpSpace of 1, still set, is not
    // subtracted either.
    word(2).WdAsc = u'Z';
    EXPECT_EQ(view.SpecialYcLineOffset(2), 0);
}

TEST_F(WordTest, RaisedWordMovesGlyphDotsAndLinesTogether) {
    line(2);
    word(0).YG = 1;
    word(0).Yc = 1;
    const auto flat = draw(0);
    // With YG and Yc both 1 the word draws three texts: glyph, line and dots. UpSpace counts
    // upwards while y grows downwards, so each top gets smaller by 5.
    word(0).UpSpace = 5;
    const auto raised = draw(0);
    ASSERT_EQ(flat.size(), 3u);
    ASSERT_EQ(raised.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(raised[k].box.top(), flat[k].box.top() - 5) << k;
}

TEST_F(WordTest, CodeThatIsNoGbkCharacterInATextFontDrawsFromTheNotationFont) {
    line(1);
    word(0).nLogFont.FontTblIndex = 1;  // the text font
    word(0).IsJpGcCtl = KindText;
    // The code does not fit a signed 16-bit value and is stored as -8183. The drawer has to turn
    // it back into an unsigned code, or the text would not be 0xE009.
    word(0).WdAsc = static_cast<int16_t>(0xE009);
    const auto texts = draw(0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font.face, "sorvanum");
    EXPECT_TRUE(texts[0].glyphCodes);
    EXPECT_EQ(texts[0].lines.at(0).text, QString(QChar(0xE009)));
}

TEST_F(WordTest, ParagraphMarksAreLightGreyAndKeepTheirCodeAndWidth) {
    line(1);  // a note and the paragraph mark
    // Both words have the same colour index, so the grey can only come from the second one being a
    // paragraph mark.
    word(0).cf = 1;
    word(1).cf = 1;
    // A width set by hand, so that the box shows whether WdSize is used or the glyph is measured
    // again.
    word(1).WdSize.cx = 7;
    const QColor black(0, 0, 0);
    EXPECT_EQ(draw(0).at(0).colour, black);
    const auto mark = draw(1);
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_EQ(mark[0].callerText, glyphText(PartEndCode));
    EXPECT_EQ(mark[0].colour, QColor(200, 200, 200));
    EXPECT_EQ(mark[0].box.width(), 7);
    EXPECT_EQ(draw(0).at(0).colour, black);  // the word after a mark sets its own colour again
}

// Each word is drawn in its own font whatever the word before it selected.
TEST_F(WordTest, AWordDifferingOnlyInWidthOrEscapementGetsItsOwnFont) {
    line(2);
    word(0).nLogFont.lfEscapement = 900;
    word(1).nLogFont.lfWidth = 30;
    // Drawing word 1 first leaves its font selected when word 0 is drawn, so both changes are
    // covered: from width 30 to escapement 900, and back.
    draw(1);
    const plat::FontSpec first = draw(0).at(0).font;
    EXPECT_EQ(first.escapement, 900);
    EXPECT_EQ(first.width, 0);
    const plat::FontSpec second = draw(1).at(0).font;
    EXPECT_EQ(second.escapement, 0);
    EXPECT_EQ(second.width, 30);
}

TEST_F(WordTest, ABraceTwiceAsTallIsTheSameGlyphTwiceAsLong) {
    line(1);
    // The second value of a brace is its type, the sixth its height and the seventh its width;
    // only the height differs here.
    const auto texts = drawBraces({{0, 1, 1, 20, 20, 100, 12}, {0, 1, 1, 20, 20, 200, 12}});
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].callerText, "x");
    EXPECT_EQ(texts[1].callerText, "x");
    EXPECT_EQ(texts[0].font.height, texts[1].font.height);
    EXPECT_EQ(texts[0].font.escapement, 900);
    // At escapement 900 the glyph is turned by a quarter, so the font's width runs along the brace
    // and its height across it. A doubled brace therefore doubles the width alone.
    EXPECT_NEAR(double(texts[1].font.width) / texts[0].font.width, 2.0, 0.1);
}

TEST_F(WordTest, ABraceOfNoSizeOrUnknownTypeEndsAtOnce) {
    // The count is for both braces together: two go in and a single text comes out.
    line(1);
    // A zero width and a huge height; a type of no brace.
    EXPECT_EQ(drawBraces({{0, 1, 1, 20, 20, 1e9f, 0}, {0, 9, 1, 20, 20, 100, 12}}).size(), 1u);
}

TEST_F(RenderTest, TheFirstWordOfEveryPageSetsItsColour) {
    d.ColorTbl.push_back(0xFF0000FF);  // red
    build(std::vector<int>(40, 6));
    // All words share one colour, so it changes only at the first word drawn. If a page relied on
    // the colour left from the page before, it would show no red.
    for (auto& w : d.WordInfo) {
        w.cf = 3;
        w.nLogFont.FontTblIndex = 1;
        w.IsJpGcCtl = KindText;
        w.WdAsc = u'M';
    }
    view.RefreshEdit(0, 0, AllRefresh);
    // The limits are loose because smoothed glyph edges mix the red with the white page; one
    // clearly red pixel is enough.
    auto hasRed = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100) return true;
            }
        return false;
    };
    EXPECT_TRUE(hasRed(view.PageLayerDC().layer(0, Layer::Main).image()));
    EXPECT_TRUE(hasRed(view.PageLayerDC().layer(1, Layer::Main).image()));
}

// Lyrics and titles in faces that are not installed: each character is drawn
// within the room the layout measured for it, so none overlaps the next.
TEST(WordFaces, CharactersOfEveryFaceStandSideBySide) {
    const struct {
        const char16_t* lyrics;
        const char16_t* title;
    } cases[] = {
        {u"楷体", u"simhei"},            // served by substitutes
        {u"方正舒体", u"no such face"},  // no substitute: the nearest family of their script
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.lyrics).toStdString());
        FakeLayoutHost host;
        DocumentState d;
        d.Host = &host;
        plat::DialogScript answers;  // the reader reports faces with no substitute
        for (int i = 0; i < 3; ++i) answers.then(plat::IdOk);
        OpenJpFile(d, 0,
                   QStringLiteral(SORVELA_FIXTURES "/display/molihua_kaiti_simhei.JpRtf").toStdU16String());
        // The faces are exchanged after reading and before FormatAll, so the layout measures the
        // characters in the same faces they are drawn with.
        d.FontTbl.at(1).FontName = c.lyrics;
        d.FontTbl.at(2).FontName = c.title;
        FormatAll(d);

        DrawEditWin view(d);
        plat::RecordingCanvas canvas(QSize(900, 1200));
        plat::gdi::Dc dc(canvas);
        int checked = 0;
        for (int32_t line = 0; line < d.LineCount; ++line) {
            const aLineInfo& l = d.LineList[static_cast<size_t>(line)];
            // Starts empty on every line, since the last character of one line and the first of
            // the next do not stand side by side.
            std::optional<plat::TextOp> previous;
            for (int32_t w = l.Start; w < l.Start + l.Length; ++w) {
                canvas.clear();
                view.DrawJpWord(dc, w, line);
                if (d.WordInfo[static_cast<size_t>(w)].IsJpGcCtl != KindText) continue;
                const plat::TextOp op = canvas.texts().at(0);
                if (previous) {
                    // One pixel of overlap is allowed for rounding: a cell of 20 at x 100 lets the
                    // next character start at 119 or later.
                    EXPECT_LE(previous->point.x() + previous->cell.width(), op.point.x() + 1)
                        << "word " << w << " on line " << line;
                    ++checked;
                }
                previous = op;
            }
        }
        // Without this the test would also pass if no two neighbouring text words had been found.
        EXPECT_GT(checked, 40);
    }
}
