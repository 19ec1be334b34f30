// Volta brackets whole and split, the big glissando's arrow and its room on
// the unzoomed page, and grace notes with their group's beam and slur.
#include <cmath>
#include <cstring>

#include "editor/document/word_lookup.h"
#include "editor/layout/measure.h"
#include "editor/render/marks/mark_geometry.h"
#include "span_fixture.h"

namespace {

using span_test::codes;

// Puts numbered marks on the words of a laid-out document, draws one word at a time and checks the
// text and shape operations that come out. A span is a start mark and an end mark on two words,
// and the tests pin down which of the two draws which piece. Volta pieces are text, told apart by
// the first glyph code of each run, while the glissando is drawn as shapes. Marks must be set
// before the drawing call that is to show them, and fonts are measured after it.
constexpr int Corner = 0xF0A9, Line = 0xF0AA, Hook = 0xF0AB;

class VoltaTest : public span_test::SpanTest {
  protected:
    double right(const plat::TextOp& t) { return t.box.left() + t.box.width(); }
    std::vector<plat::TextOp> lines(int32_t w) { return textsStartingWith(w, Line); }
};

}  // namespace

// The end mark alone decides the shape: 90 closes the bracket and 92 leaves it open, whichever of
// 89 and 91 starts it.
TEST_F(VoltaTest, AOneLineBracketEndsByTheKindOfItsEnd) {
    const struct {
        int start, end;
        bool closed;
    } cases[] = {{89, 90, true}, {89, 92, false}, {91, 90, true}, {91, 92, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start * 100 + c.end);
        mark(1, c.start, 0, 0, u"1.");
        mark(5, c.end);
        const auto drawn = texts(1);
        ASSERT_TRUE(hasText(drawn, "1."));
        // The label begins 10 pixels in, just past the corner piece, which is 10 wide.
        EXPECT_EQ(drawn[0].box.left(), word(1).Left + 10);
        const auto corner = textsStartingWith(1, Corner);
        ASSERT_EQ(corner.size(), 1u);
        // Its box reaches up to the top of the font's cell, taller than the band.
        EXPECT_EQ(corner[0].box.left(), word(1).Left);
        EXPECT_EQ(corner[0].box.width(), 10);
        // Raised by the volta's room over an offset of 0.
        EXPECT_EQ(corner[0].box.bottom(), plat::toInt32(word(1).Bottom - steps(VoltaRoomSteps, -16)));
        EXPECT_LE(corner[0].box.top(), word(1).Top);
        const auto line = lines(1);
        ASSERT_EQ(line.size(), 1u);
        // A closed bracket stops at the end word's left edge, where its hook stands; an open one
        // runs 5 pixels further and has no hook.
        EXPECT_EQ(right(line[0]), c.closed ? word(5).Left : word(5).Left + 5);
        EXPECT_EQ(textsStartingWith(1, Hook).size(), c.closed ? 1u : 0u);
        // With both ends on one line the start word draws the whole bracket, so the end word must
        // add nothing.
        EXPECT_TRUE(draw(5).empty());
    }
}

// Word 15 draws from itself to the left edge of word 19. Words 20 to 29 draw nothing. Word 35, the
// end, draws the last piece back from word 30, and only that piece has a hook.
TEST_F(VoltaTest, OverThreeLinesOnlyTheFirstAndLastLinesShowPieces) {
    mark(15, 89, 0, 0, u" 2 ");
    mark(35, 90);
    const auto start = texts(15);
    EXPECT_TRUE(hasText(start, " 2 "));  // spaces kept when the bracket goes on
    ASSERT_EQ(lines(15).size(), 1u);
    EXPECT_EQ(right(lines(15)[0]), word(19).Left);
    EXPECT_TRUE(textsStartingWith(15, Hook).empty());
    const auto end = lines(35);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].box.left(), word(30).Left);
    EXPECT_EQ(right(end[0]), word(35).Left);
    EXPECT_EQ(textsStartingWith(35, Hook).size(), 1u);
    for (int w = 20; w < 30; ++w) EXPECT_TRUE(draw(w).empty());
    // On one line the label is trimmed.
    mark(35, 0);
    // An end at word 18 brings the bracket back onto the line of word 15.
    mark(18, 90);
    EXPECT_TRUE(hasText(texts(15), "2"));
}

// Two brackets on one line must not run together: the first stops at word 3, although word 8 also
// carries an end.
TEST_F(VoltaTest, EachStartTakesTheFirstEndAfterIt) {
    mark(1, 89, 0, 0, u"1.");
    mark(3, 90);
    mark(5, 89, 0, 0, u"2.");
    mark(8, 90);
    EXPECT_EQ(right(lines(1)[0]), word(3).Left);
    EXPECT_EQ(right(lines(5)[0]), word(8).Left);
    EXPECT_TRUE(draw(8).empty());
}

TEST_F(VoltaTest, AnOffsetLiftsTheBandAndAWideBracketReachesItsEnd) {
    word(1).nLogFont.lfHeight = -27;
    mark(1, 89, 18, 0, u"1.");
    mark(5, 90);
    // The menu's offset and the volta's room: 24 steps, 31.8 pixels.
    EXPECT_EQ(textsStartingWith(1, Corner)[0].box.bottom(), word(1).Bottom - 32);

    // Moving only the end word's left edge stretches the bracket to about 3000 pixels without a
    // new layout, so the line needs more than 80 glyphs.
    word(5).Left = word(1).Left + 3000;
    const auto line = lines(1);
    ASSERT_EQ(line.size(), 1u);
    // Measured after the bracket is drawn, because MarkLogFont is read as that drawing leaves it.
    const double advance = MeasureTextGdi(d, view.MarkLogFont, codes({Line}).toStdU16String()).cx;
    EXPECT_GT(line[0].callerText.size(), 80);
    // Glyph count times advance must cover the whole box, or the line would stop short of its end.
    EXPECT_GE(line[0].callerText.size() * advance, line[0].box.width());
}

namespace {

class GlissandoTest : public span_test::SpanTest {
  protected:
    // One long paragraph, so that the document runs over more than one page; the page-break test
    // asserts this first.
    std::vector<int> paragraphs() const override { return {400}; }

    std::vector<aWordInfo> words() const { return {d.WordInfo.begin(), d.WordInfo.end()}; }
    // Compares bytes, so even a tiny rounding error left in a float by scaling and restoring
    // counts as a change.
    bool unchanged(const std::vector<aWordInfo>& before) const {
        for (size_t k = 0; k < before.size(); ++k)
            if (std::memcmp(&before[k], &d.WordInfo[k], sizeof(aWordInfo)) != 0) return false;
        return before.size() == d.WordInfo.size();
    }
    // The shapes the word's marks draw during a pass of its page at the zoom.
    std::vector<plat::ShapeOp> zoomedShapes(int32_t w, float zoom) {
        // The page scale and the word positions have to change together and be put back together.
        // The shapes are taken in between, while the words still stand at their zoomed places.
        d.PageInfo.nScale = zoom;
        view.ScalePageWords(0, zoom);
        auto drawn = shapes(w);
        view.RestorePageWords(0);
        d.PageInfo.nScale = 1;
        return drawn;
    }
};

}  // namespace

// The room is measured from 10 pixels right of the start word's left edge. A gap of 24 draws
// nothing and 24.5 draws the head and the line. At zoom 2 these gaps are 48 and 49 pixels on the
// surface, yet the answers stay the same.
TEST_F(GlissandoTest, EndsTwentyFourPagePixelsApartAreNotDrawnAtAnyZoom) {
    mark(1, 144, 0, 6);
    mark(4, 145, 0, 6);
    for (const float gap : {24.0f, 24.5f}) {
        word(4).Left = word(1).Left + 10 + gap;
        // Taken after the end word has been moved, so the comparison sees only what the zoomed
        // pass leaves behind.
        const auto stored = words();
        for (const float zoom : {1.0f, 2.0f}) {
            SCOPED_TRACE(gap * zoom);
            EXPECT_EQ(zoomedShapes(1, zoom).size(), gap > 24 ? 2u : 0u);
            EXPECT_TRUE(unchanged(stored));
        }
    }
}

TEST_F(GlissandoTest, TheArrowPointsAtTheEndWithAFifteenDegreeHead) {
    mark(1, 144, 0, 6);
    mark(14, 145, 0, 6);  // on the next line
    // The shaft starts 10 pixels into the start word and ends at the end word's left edge, both 8
    // pixels above the words' bottoms.
    const QPointF p1(word(1).Left + 10, word(1).Bottom - 8), p2(word(14).Left, word(14).Bottom - 8);
    const auto drawn = shapes(1);
    ASSERT_EQ(drawn.size(), 2u);
    const plat::ShapeOp& head = drawn[0];
    ASSERT_EQ(head.kind, plat::ShapeKind::Polygon);
    EXPECT_EQ(head.points[0], p2);
    // The tip is the first point, so the middle of the other two is the foot of the head, 20
    // pixels behind it.
    const QPointF base = (head.points[1] + head.points[2]) / 2;
    const QLineF shaft(p1, p2);
    EXPECT_NEAR(QLineF(base, p2).length(), 20, 1e-3);
    // Half the base over the length is tan 15°, about 0.268, so the base reaches some 5.4 pixels
    // to each side.
    EXPECT_NEAR(QLineF(base, head.points[1]).length() / 20, std::tan(15 * M_PI / 180), 1e-5);
    EXPECT_NEAR(QLineF(base, p2).angleTo(shaft), 0, 1e-2);
    const plat::ShapeOp& line = drawn[1];
    ASSERT_EQ(line.kind, plat::ShapeKind::Line);
    EXPECT_EQ(line.points[0], p1);
    // The line stops at the foot of the head, not at its tip.
    EXPECT_NEAR(QLineF(line.points[1], base).length(), 0, 1e-3);
    EXPECT_EQ(line.pen->width, 1.0);
}

TEST_F(GlissandoTest, AnEndOnTheNextPageDrawsNothing) {
    ASSERT_GT(d.PageCount, 1);
    // The start goes on the last word of the first page, so the end three words into the next page
    // is close by in word order but out of reach.
    const int32_t next = d.PageList[1].StartWord;
    mark(next - 1, 144, 0, 6);
    mark(next + 3, 145, 0, 6);
    EXPECT_TRUE(shapes(next - 1).empty());
    mark(next + 3, 0);
    mark(next - 5, 145, 0, 6);  // before the start: no end
    EXPECT_TRUE(shapes(next - 1).empty());
}

namespace {

class GraceTest : public span_test::SpanTest {
  protected:
    void SetUp() override {
        SpanTest::SetUp();
        // A word's cf is an index into this table: 0 is black, 1 red and 2 blue.
        d.ColorTbl = {plat::gdi::rgb(0, 0, 0), plat::gdi::rgb(255, 0, 0), plat::gdi::rgb(0, 0, 255)};
    }
    double hYc() { return FontEntryOf(d, word(1).nLogFont.FontTblIndex).hYc; }
    // The raise of every piece of a grace word.
    double raise(int32_t w) { return 32 * -16 / 20.4 - word(w).UpSpace; }
};

}  // namespace

TEST_F(GraceTest, AGroupBeforeItsNoteHangsItsBeamAndSlurByItsLowestDot) {
    // The last value is 1 on the group's first word and 2 on the words that continue it.
    for (int w = 1; w <= 3; ++w) mark(w, 38, 3, w == 1 ? 1 : 2);
    // The dot is on word 2, while word 1 draws the beam and slur for the whole group.
    word(2).YG = 4;
    // The note follows the group, and all three pieces take its red.
    word(4).cf = 1;
    word(1).UpSpace = 2;
    const auto drawn = texts(1);
    ASSERT_EQ(drawn.size(), 3u);  // digit, beam, slur
    const double r = raise(1);
    EXPECT_NEAR(drawn[0].box.top(), word(1).Top + r, 0.5);
    EXPECT_EQ(drawn[1].callerText, "SSSS");
    // The slur hangs two steps below the beam, about 1.6 pixels at this height of 16.
    EXPECT_NEAR(drawn[1].box.top(), word(1).Top + r + (hYc() + 15) * 16 / 20.4, 0.5);
    EXPECT_EQ(drawn[1].box.left() + drawn[1].box.width(), word(3).Right);
    EXPECT_EQ(drawn[2].callerText, "U");
    EXPECT_NEAR(drawn[2].box.top(), word(1).Top + r + (hYc() + 17) * 16 / 20.4, 0.5);
    for (const auto& t : drawn) EXPECT_EQ(t.colour, QColor(255, 0, 0));
    // A middle word: its digit and its dot, no group piece.
    const auto middle = texts(2);
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[1].callerText, codes({'\''}));
}

// Here the note is word 4, before the group: the pieces turn blue and the slur is T instead of U.
TEST_F(GraceTest, AGroupAfterItsNoteTakesThatNotesColourAndTheOtherSlur) {
    word(4).cf = 2;
    mark(5, 38, 5, 1);
    mark(6, 38, 5, 2);
    const auto drawn = texts(5);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[2].callerText, "T");
    EXPECT_EQ(drawn[2].colour, QColor(0, 0, 255));
}

TEST_F(GraceTest, GroupsWithoutANoteOrOfNoKindDrawTheirDigitsAlone) {
    const struct {
        int word, G;
        bool groupPieces;
    } cases[] = {{0, 4, true}, {1, 7, false}, {1, 0, false}, {48, 3, false}, {49, 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word * 10 + c.G);
        clearMarks();
        // Set anew for each case, as a colour no table entry has, so that any colour taken from a
        // word would show.
        dc.setTextColor(plat::gdi::rgb(0, 128, 0));
        mark(c.word, 38, c.G, 1);
        const auto drawn = texts(c.word);
        EXPECT_EQ(drawn.size(), c.groupPieces ? 3u : 1u);
        // No colour is taken: the one set before stays.
        for (const auto& t : drawn) EXPECT_EQ(t.colour, QColor(0, 128, 0));
    }
}
