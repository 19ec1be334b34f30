// What each mark type does in the mark layer, and the key, tempo and time
// signature that drawing takes from the marks into the playback settings.
#include <vector>

#include "editor/support/mark_fixture.h"

using mark_test::codes;
using mark_test::MarkTest;
using mark_test::repeated;

namespace {

// Nothing and Settings pass the same check in the table test, an untouched canvas; what a Settings
// type changes is left to the key, tempo and time signature tests further down. Span also leaves
// the canvas empty, but the type must turn up in view.spanned.
enum class Does { Nothing, Settings, Glyph, GlyphXY, Drawn, Span };

// One expectation for the types first to last, both ends included. A type with an outcome of its
// own has first equal to last.
struct Row {
    int first;
    int last;
    Does does;
    int glyph = 0;       // glyph rows: the code of the first type, rising by one per type
    QString texts = {};  // drawn rows: the texts drawn, joined by "|"
    int shapes = 0;      // drawn rows: the lines and boxes drawn
};

// Keeps the order of drawing, so a row fixes the sequence of its texts as well as their content.
// No texts give an empty string, which is what types 81 to 84 expect beside their two shapes.
QString joined(const std::vector<plat::TextOp>& texts) {
    QStringList parts;
    for (const plat::TextOp& t : texts) parts << t.callerText;
    return parts.join('|');
}

// Indexed by type minus 163, so the order is part of the expectation: the fourteen terms belong to
// types 163 to 176 one by one.
const char16_t* const kTempoTerms[] = {u"庄板", u"广板",   u"慢板", u"柔板",   u"小广板", u"行板", u"小行板",
                                       u"中板", u"小快板", u"快板", u"小速板", u"速板",   u"急板", u"极急"};

}  // namespace

// Every type with Val1 0, Val2 3 and the text "7".
TEST_F(MarkTest, EachMarkTypeDrawsItsGlyphCallsItsDrawerReadsASettingOrDrawsNothing) {
    // Builds one text from a head, two fill glyphs and an optional tail, where a tail of 0 means
    // none. string(62, 63, 0) gives the codes 62, 63, 63.
    const auto string = [](int head, int fill, int tail) {
        return codes({head}) + repeated(fill, 2) + (tail ? codes({tail}) : QString());
    };
    // In a glyph row the code rises with the type: {24, 32, GlyphXY, 103} expects code 106 for
    // type 27. A range may therefore be merged only where the codes run on without a gap.
    const std::vector<Row> rows = {
        {0, 0, Does::Nothing},
        {1, 1, Does::Glyph, 59},
        {2, 2, Does::Glyph, 81},
        {3, 3, Does::Glyph, 82},
        {4, 4, Does::Glyph, 64},
        {5, 5, Does::Glyph, 73},
        {6, 6, Does::Glyph, 74},
        {7, 7, Does::Glyph, 75},
        {8, 8, Does::Drawn, 0, string(62, 63, 0)},
        {9, 9, Does::GlyphXY, 0xF088},
        {10, 10, Does::GlyphXY, 0xF089},
        {11, 11, Does::GlyphXY, 0xF086},
        {12, 12, Does::GlyphXY, 0xF08E},
        {13, 13, Does::GlyphXY, 0xF08D},
        {14, 14, Does::GlyphXY, 0xF087},
        {15, 15, Does::GlyphXY, 0xF085},
        {16, 16, Does::Drawn, 0, "0"},
        {17, 17, Does::Glyph, 76},
        {18, 18, Does::Glyph, 78},
        {19, 19, Does::Glyph, 79},
        {20, 20, Does::Glyph, 80},
        {21, 21, Does::Glyph, 77},
        {22, 22, Does::Glyph, 0xF0AD},
        {23, 23, Does::Glyph, 0xF0AC},
        {24, 32, Does::GlyphXY, 103},
        {33, 33, Does::Drawn, 0, "0|3", 1},
        {34, 34, Does::Drawn, 0, string(112, 86, 0)},
        {35, 35, Does::Drawn, 0, string(113, 86, 0)},
        {36, 36, Does::Glyph, 114},
        {37, 37, Does::Drawn, 0, codes({65}) + "|=7"},
        {38, 38, Does::Span},
        {39, 48, Does::Nothing},
        {49, 61, Does::Settings},
        {62, 67, Does::Nothing},
        {68, 68, Does::GlyphXY, 102},
        {69, 69, Does::Nothing},
        {70, 70, Does::Drawn, 0, string(0xF09F, 0xF0A1, 0xF0A0)},
        {71, 71, Does::Drawn, 0, string(0xF0A0, 0xF0A1, 0xF0A2)},
        {72, 75, Does::Span},
        {76, 76, Does::Drawn, 0, string(0xF0A4, 0xF0A6, 0xF0A7)},
        {77, 77, Does::Drawn, 0, string(0xF0A4, 0xF0A6, 0xF0A5)},
        {78, 78, Does::Drawn, 0, string(0xF0A3, 0xF0A6, 0xF0A7)},
        {79, 79, Does::Drawn, 0, string(0xF0A3, 0xF0A6, 0xF0A5)},
        {80, 80, Does::Nothing},
        {81, 84, Does::Drawn, 0, "", 2},
        {85, 85, Does::Drawn, 0, QString::fromUtf16(u"转1=|b|D")},  // key code 3: flat D
        {86, 86, Does::Drawn, 0, repeated(0xF0A1, 3) + codes({0xF0A8})},
        {87, 88, Does::Nothing},
        {89, 92, Does::Span},
        {93, 93, Does::Settings},
        {94, 104, Does::Glyph, 0xF0B0},
        {105, 106, Does::Nothing},
        {107, 107, Does::GlyphXY, 0xF0C0},
        {108, 108, Does::GlyphXY, 0xF0BD},
        {109, 109, Does::Drawn, 0, string(0xF0BE, 63, 0)},
        {110, 110, Does::Glyph, 0xF0BF},
        {111, 111, Does::Glyph, 0xF0BB},
        {112, 112, Does::Glyph, 0xF0BC},
        {113, 113, Does::Glyph, 0xF0E1},
        {114, 114, Does::Glyph, 0xF0E2},
        {115, 115, Does::Glyph, 0xF0DD},
        {116, 116, Does::Glyph, 0xF0DE},
        {117, 118, Does::Drawn, 0, repeated(0xF0DF, 4) + codes({0xF0E0})},
        {119, 119, Does::Drawn, 0, "7"},
        {120, 120, Does::Drawn, 0, codes({67})},
        {121, 122, Does::Span},
        {123, 123, Does::Glyph, 76},
        {124, 125, Does::Nothing},
        {126, 126, Does::Glyph, 80},
        {127, 130, Does::Nothing},
        {131, 131, Does::Drawn, 0, "7", 1},
        {132, 132, Does::Nothing},
        // 133 to 139 and 163 to 176 below
        {140, 141, Does::Nothing},
        {142, 142, Does::Drawn, 0, codes({0xF0C0}) + "|" + codes({0xF0BD})},
        {143, 143, Does::Nothing},
        {144, 144, Does::Span},
        {145, 145, Does::Nothing},
        {146, 153, Does::Span},
        {154, 154, Does::Settings},
        {155, 162, Does::Nothing},
        {177, 181, Does::Nothing},
    };
    std::vector<Row> all = rows;
    // These types draw a digit that rises with them, from "1" for type 133 to "7" for type 139, so
    // each needs a row of its own.
    for (int t = 133; t <= 139; ++t) all.push_back({t, t, Does::Drawn, 0, QString::number(t - 132)});
    for (int t = 163; t <= 176; ++t)
        all.push_back({t, t, Does::Drawn, 0, QString::fromUtf16(kTempoTerms[t - 163])});

    // Counts the types visited, not the rows, so that the check after the loop notices a range
    // that was left out or cut short.
    int covered = 0;
    for (const Row& row : all) {
        for (int t = row.first; t <= row.last; ++t, ++covered) {
            SCOPED_TRACE("type " + std::to_string(t));
            mark(0, t, 0, 3, u"7");
            // Has to come before texts(0), which does the drawing: a spanning type recorded for
            // the previous round would otherwise count for this one. The shapes are read after it
            // for the same reason, as they belong to that drawing.
            view.spanned.clear();
            const auto drawn = texts(0);
            const auto lines = canvas.shapes();
            // A spanning type must be handed on exactly once, and no other type may be handed on
            // at all.
            EXPECT_EQ(view.spanned,
                      row.does == Does::Span ? std::vector<int32_t>{t} : std::vector<int32_t>{});
            switch (row.does) {
                case Does::Nothing:
                case Does::Settings:
                case Does::Span:
                    EXPECT_TRUE(canvas.calls().empty());
                    break;
                case Does::Glyph:
                case Does::GlyphXY: {
                    ASSERT_EQ(drawn.size(), 1u);
                    // The offset within the row is added to its first code, so type 96 in the row
                    // from 94 expects 0xF0B2.
                    EXPECT_EQ(drawn[0].callerText, codes({row.glyph + t - row.first}));
                    EXPECT_EQ(drawn[0].font.face, "sorvanum");
                    // Val2 moves two-offset glyphs right by 3 steps.
                    const double dx = row.does == Does::GlyphXY ? steps(3, -16) : 0;
                    EXPECT_EQ(drawn[0].box.left(), plat::toInt32(word(0).Left + dx));
                    EXPECT_EQ(drawn[0].box.top(), plat::toInt32(markBox(0).top()));
                    EXPECT_NE(drawn[0].format & plat::gdi::DtCenter, 0u);
                    break;
                }
                case Does::Drawn:
                    // Drawn rows compare the texts and the number of shapes only; positions are
                    // not checked here.
                    EXPECT_EQ(joined(drawn), row.texts);
                    EXPECT_EQ(lines.size(), size_t(row.shapes));
                    break;
            }
        }
    }
    // Types 0 to 181 make 182. A new type needs a row and a higher count.
    EXPECT_EQ(covered, 182);
}

TEST_F(MarkTest, AWordWithoutMarksOrWithATypeBeyondTheNumberingDrawsNothingAndKeepsTheState) {
    clearMarks();
    mark(1, 54);
    // Word 0 has no marks and word 1 leaves a half-read key, "1", in DiaoHaoStr. That string is
    // the state the marks on word 2 must not disturb.
    draw(0);
    draw(1);
    EXPECT_EQ(view.DiaoHaoStr, u"1");
    mark(2, 181);
    // -5 lies below the numbering and 40000 far above it, beyond a signed 16-bit number. They sit
    // in separate slots, so one drawing of word 2 meets both along with type 181.
    mark(2, -5, 0, 0, {}, 1);
    mark(2, 40000, 0, 0, {}, 7);
    EXPECT_TRUE(draw(2).empty());
    EXPECT_EQ(view.DiaoHaoStr, u"1");
}

namespace {

// The inner index is the slot within the word. {{54, 154, 61}} puts three marks on one word, while
// {{54}, {154}, {56}} spreads them over three.
struct Marks {
    std::vector<std::vector<int32_t>> words;  // the marks of consecutive words, from word 0
};

}  // namespace

TEST_F(MarkTest, KeySignatureMarksOnConsecutiveWordsOrOneWordSetTheMainTracksKey) {
    d.PlayInfo.Track.resize(2);
    d.PlayInfo.TotalTrack = 2;
    const struct {
        Marks marks;
        uint8_t mainTrack;
        // The keys count semitones up from C: D is 2 and flat A is 8. This is not the numbering of
        // type 85 in the table above, where 3 stands for flat D.
        int expected;  // -1: unchanged
    } cases[] = {
        {{{{54}, {154}, {56}}}, 1, 2},         // 1=D
        {{{{54}, {154}, {50}, {60}}}, 1, 8},   // 1=bA
        {{{{54}, {154}, {49}, {57}}}, 1, -1},  // a sharp E is no key
        {{{{54}, {154}, {52}, {55}}}, 1, -1},  // a double flat breaks it off
        {{{{54, 154, 61}}}, 2, 11},            // on one word, into the second track
        {{{{54}, {54}, {154}, {56}}}, 1, -1},  // two key digits cancel
        {{{{54}, {154}, {56}}}, 0, -1},        // no main track
        {{{{54}, {154}, {56}}}, 3, -1},        // a main track beyond the tracks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marks.words.size());
        clearMarks();
        // 77 is none of the expected keys, so a track still holding it was not written. It is set
        // again for each case because an earlier one may have changed it.
        for (auto& track : d.PlayInfo.Track) track.Yd = 77;
        d.PlayInfo.MainTrack = c.mainTrack;
        for (size_t w = 0; w < c.marks.words.size(); ++w)
            for (size_t s = 0; s < c.marks.words[w].size(); ++s)
                mark(int32_t(w), c.marks.words[w][s], 0, 0, {}, int16_t(s));
        // The key is gathered from word to word, so the words must be drawn in order. The marks
        // only feed the setting and put no text on the page.
        for (size_t w = 0; w < c.marks.words.size(); ++w) EXPECT_TRUE(draw(int32_t(w)).empty());
        for (size_t t = 0; t < 2; ++t) {
            // MainTrack counts from 1 and 0 means none, so main track 2 is Track[1]. The other
            // track must keep its 77 even when a key is read.
            const bool main = c.mainTrack == t + 1;
            EXPECT_EQ(d.PlayInfo.Track[t].Yd, main && c.expected >= 0 ? c.expected : 77) << t;
        }
        // Nothing may be left over, whether the key was completed, broken off or had no track to
        // go to; a remainder would run into the next key read.
        EXPECT_EQ(view.DiaoHaoStr, u"");
    }
}

TEST_F(MarkTest, TempoMarksReadUpToThreeDigitsAfterTheEquals) {
    const struct {
        Marks marks;
        const char16_t* after;  // the characters of the words after the marks
        int expected;           // -1: unchanged
    } cases[] = {
        {{{{93}, {154}}}, u"1208", 120},
        {{{{93, 154}}}, u"96-", 96},
        {{{{93}, {93}, {154}}}, u"120", -1},  // two tempo notes cancel
        {{{{93}, {154}}}, u"-12", -1},        // no digit keeps the tempo
        {{{{93}, {154}}}, u"000", -1},        // nor does a tempo of 0
        {{{{154}}}, u"88", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.after).toStdString());
        clearMarks();
        // 66 is no expected tempo, so it shows that a case left the setting alone.
        d.PlayInfo.Bpm = 66;
        const auto n = int32_t(c.marks.words.size());
        for (int32_t w = 0; w < n; ++w)
            for (size_t s = 0; s < c.marks.words[size_t(w)].size(); ++s)
                mark(w, c.marks.words[size_t(w)][s], 0, 0, {}, int16_t(s));
        // The digits are ordinary characters of the words after the marks, not marks. With two
        // marked words, "1208" goes into words 2 to 5, and the tempo takes 120 and ignores the 8.
        for (int32_t k = 0; c.after[k]; ++k) word(n + k).WdAsc = static_cast<int16_t>(c.after[k]);
        // Only the marked words are drawn. The digits are therefore looked up ahead from the mark
        // and need no drawing of their own.
        for (int32_t w = 0; w < n; ++w) draw(w);
        EXPECT_EQ(d.PlayInfo.Bpm, c.expected >= 0 ? c.expected : 66);
        EXPECT_EQ(view.SpeedStr, u"");
    }
}

TEST_F(MarkTest, AKeyLeftHalfReadDoesNotCompleteWithTheMarksOfAnotherPassOrDocument) {
    d.PlayInfo.Track.resize(1);
    d.PlayInfo.TotalTrack = 1;
    d.PlayInfo.MainTrack = 1;
    d.PlayInfo.Track[0].Yd = 77;
    clearMarks();
    mark(6, 54);
    mark(7, 154);
    mark(0, 56);  // "D" at the start of the page
    for (int32_t w = 6; w <= 7; ++w) draw(w);
    EXPECT_EQ(view.DiaoHaoStr, u"1=");
    // If the "1=" from words 6 and 7 were still held, the D on word 0 would complete it and set
    // the track to 2 in place of 77.
    draw(0);  // the page drawn again
    EXPECT_EQ(d.PlayInfo.Track[0].Yd, 77);

    // Builds the half-read key afresh. Getting "1=" again also shows that nothing of the first
    // pass was kept in front of it.
    for (int32_t w = 6; w <= 7; ++w) draw(w);
    EXPECT_EQ(view.DiaoHaoStr, u"1=");
    // Another document, which starts with the letter, is loaded and drawn.
    mark(6, 0);
    mark(7, 0);
    // With words 6 and 7 cleared, only the D on word 0 remains. The refresh must drop the held
    // "1=" before that letter is read, or the new document would get a key it does not contain.
    view.AfterFormatRefresh();
    EXPECT_EQ(view.DiaoHaoStr, u"");
    EXPECT_EQ(d.PlayInfo.Track[0].Yd, 77);
}

TEST_F(MarkTest, ATimeSignatureInTheMetersSetsThePlaybackTimeSignatureAndOthersKeepIt) {
    d.PlayInfo.JiePai = 2;
    clearMarks();
    mark(0, 33, 6, 8);
    draw(0);
    EXPECT_EQ(d.PlayInfo.JiePai, 6);
    // 5/8 has no playback setting, so the 6 taken from 6/8 stays, while the mark still draws its
    // two numbers.
    mark(0, 33, 5, 8);
    EXPECT_EQ(texts(0).size(), 2u);  // drawn all the same
    EXPECT_EQ(d.PlayInfo.JiePai, 6);
}

TEST_F(MarkTest, ThePlaybackTimeSignatureGoesIntoTheFirstTimeSignatureMarkOnly) {
    clearMarks();
    // The first mark sits on word 1 in slot 2, so the search has to look past word 0 and past the
    // first slot.
    mark(1, 33, 3, 4, {}, 2);
    mark(3, 33, 2, 4);
    // A copy of the whole word, so the later comparison notices a change to any of its fields, not
    // just to the two values of its mark.
    const auto before = word(3);
    d.PlayInfo.JiePai = 9;
    view.ApplyJiePaiToExtralWord();
    // JiePai is a code and not the upper number: 9 stands for 12/8. The unknown code 10 below must
    // leave that 12 in place.
    EXPECT_EQ(word(1).ExtralWordInfo[2].ExtralWordVal1, 12);
    EXPECT_EQ(word(1).ExtralWordInfo[2].ExtralWordVal2, 8);
    EXPECT_EQ(word(3), before);
    d.PlayInfo.JiePai = 10;  // no such time signature
    view.ApplyJiePaiToExtralWord();
    EXPECT_EQ(word(1).ExtralWordInfo[2].ExtralWordVal1, 12);
}
