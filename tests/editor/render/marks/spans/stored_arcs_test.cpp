// Ties and glides in songs saved earlier, or written by other programs, with
// the values their users left there, read off the drawn page at 96 DPI: each
// stands over its notes as the song was made to show it, whatever spacing its
// notes carry and however its paragraph is aligned, and none reaches its notes.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/word_lookup.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/page_surfaces.h"
#include "editor/support/drawn_page.h"
#include "editor/support/hosted_control.h"
#include "platform/numeric/numeric.h"
#include "tools/records/Enums.h"

namespace {

constexpr const char* Header =
    "\\jprtfver2\\deff0\\basejpf0{\\fonttbl{\\f0\\fnil\\fcharset2\\hyg14\\hyc4 sorvanum;}"
    "{\\f1\\fnil\\fcharset134\\hyg14\\hyc2 \\'cb\\'ce\\'cc\\'e5;}}\n"
    "\\jpcolor\\pcb0{\\colortbl\\alpha255\\red255\\green255\\blue255;\\alpha255\\red0\\green0\\blue0;"
    "\\alpha0\\red0\\green0\\blue0;}\n"
    "\\jppaper\\margltw200\\margttw200\\margrtw200\\margbtw200\\papertype0\\pagecx210\\pagecy297"
    "\\cmscale70\\backgroundtype0\\pagepostype1\\pagenumbersize1\\scale1\n";

// A stored song of one 16 pt paragraph: its notes, each with the word
// spacing given (twips), a tie from the first note over `tied` notes with the
// stored value, high dots over the notes or not, and the paragraph's alignment.
struct Song {
    std::string notes;
    std::vector<int> twips;  // per note; the last entry repeats
    int tied;                // notes under the tie, the first included
    int value;
    bool high = false;
    int alignment = AlignmentNear;
    int size = 16;       // points
    int startType = 72;  // the arc's kind: its end is the next type

    int spacing(size_t k) const { return twips[std::min(k, twips.size() - 1)]; }
    std::string text() const {
        std::string out = Header;
        out += "\\part";
        for (size_t k = 0; k < notes.size(); ++k) {
            out += "\\cf1\\cb2\\f0\\i0\\strike0\\ul0\\b0\\att1\\fs" + std::to_string(size) + "000\\expndtw" +
                   std::to_string(spacing(k));
            if (high) out += "\\yg1";
            if (k == 0) out += "\\ex " + std::to_string(startType) + "," + std::to_string(value) + ",1\\eex";
            if (static_cast<int>(k) == tied - 1) out += "\\ex " + std::to_string(startType + 1) + ",0,1\\eex";
            out += " ";
            out += notes[k];
        }
        out +=
            "\\att3\\f0\\ex 155,0,0\\eex\\ex 156,0,0\\eex\\ex 157,0,0\\eex\\ex 158,0,0\\eex\\ex 159,0,0\\eex"
            "\\ex 160,0,0\\eex\\ex 161," +
            std::to_string(alignment) + ",0\\eex\\par\n";
        return out;
    }
};

class StoredArcs : public ShownControlTest {
  protected:
    QTemporaryDir dir;

    void open(const std::string& text) {
        const QString path = dir.filePath("song.JpRtf");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(text));
        f.close();
        control->FileName(path.toStdU16String());
        control->pScale(1);
    }
    void openFixture(const char* name) {
        control->FileName(QString(SORVELA_FIXTURES "/%1").arg(name).toStdU16String());
    }

    // The white rows at zoom 1 between the lowest mark ink over the words
    // from..to and the highest ink of those words, on the drawn page.
    double whiteOver(int32_t from, int32_t to) {
        const int white = drawn_page::whiteRowsOver(drawn_page::atZoom(*control, PageOfWord(doc(), from), 1),
                                                    doc(), from, to);
        EXPECT_GT(white, -1000) << "no mark over the notes, or no notes";
        return white;
    }
    double tieOver(const Song& song) {
        open(song.text());
        return whiteOver(0, song.tied - 1);
    }
};

}  // namespace

// (a) Notes all spaced alike, the tie at the value its user left there;
// (b) typed notes, the first widened by the arc command, at the value the
// editor proposes for their typed spacing, over two and three notes, plain
// and high; tied notes spaced apart from the rest of their line, at the
// value proposed for them; (d) the first gap widened far past the whole
// glyph's reach, at the value proposed there. Each stands a few white rows
// over its notes, those an earlier build drew within three rows of where it
// drew them, and keeps that place when its paragraph is dispersed, on a
// short line and on a line filled to its end.
TEST_F(StoredArcs, TiesStandOverTheirNotesAsTheyWereMadeWhateverTheSpacingAndAlignment) {
    const struct {
        const char* name;
        Song song;
        std::optional<double> earlier;  // the white rows an earlier build drew
    } rows[] = {
        {"spaced 45", {"5566", {45}, 2, 38}, 5},
        {"spaced 105", {"5566", {105}, 2, 42}, 4},
        {"spaced 200", {"5566", {200}, 2, 50}, 6},
        {"spaced 400", {"5566", {400}, 2, 64}, 4},
        {"typed, tie over two", {"5566", {105, 45}, 2, 40}, {}},
        {"typed, slur over three", {"5566", {45}, 3, 60}, {}},
        {"typed high, tie over two", {"5566", {105, 45}, 2, 40, true}, {}},
        {"typed high, slur over three", {"5566", {45}, 3, 60, true}, {}},
        {"tied notes spaced 200, the rest 0", {"55661234", {200, 200, 0}, 2, 50}, 4},
        {"tied notes spaced 105, the rest 0", {"55661234", {105, 105, 0}, 2, 42}, 3},
        {"first gap 550, proposed there", {"5566", {550, 45}, 2, 0}, 5},
    };
    const std::string filled = "5566556633215566556633215566556633215566";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const double near = tieOver(row.song);
        EXPECT_GE(near, 1) << "the tie reaches its notes";
        EXPECT_LE(near, 8) << "the tie stands off its notes";
        if (row.earlier) {
            EXPECT_NEAR(near, *row.earlier, 3) << "the tie moved from where it stood";
        }
        for (const bool full : {false, true}) {
            Song dispersed = row.song;
            if (full) dispersed.notes = filled;
            const double left = full ? tieOver(dispersed) : near;
            dispersed.alignment = AlignmentDisperse;
            SCOPED_TRACE(full ? "dispersed, a line filled to its end" : "dispersed");
            const double spread = tieOver(dispersed);
            EXPECT_GE(spread, 1) << "the tie reaches its notes";
            EXPECT_NEAR(spread, left, 2) << "the tie moved from where the left-aligned line has it";
        }
    }
}

// (e) The glides of the spanning fixture lowered by their user to 6, one
// long over seven notes and one nested under a slur and a tuplet: each
// stands at least a white row over every one of its notes.
TEST_F(StoredArcs, GlidesLoweredByTheirUserStayOffTheirNotes) {
    openFixture("display/spans.JpRtf");
    for (const int32_t pair : {8, 13}) {
        SCOPED_TRACE(testing::Message() << "the glide numbered " << pair);
        int32_t from = -1, to = -1;
        for (int32_t k = 0; k < doc().FileInfo.WordCount; ++k)
            for (const aExtralWordInfo& m : word(k).ExtralWordInfo) {
                if (m.ExtralWordVal2 != pair) continue;
                if (m.IndexType == 146) from = k;
                if (m.IndexType == 147) to = k;
            }
        ASSERT_GE(from, 0);
        ASSERT_GT(to, from);
        for (int32_t k = from; k <= to; ++k) {
            SCOPED_TRACE(testing::Message() << "over word " << k);
            EXPECT_GE(whiteOver(k, k), 1) << "the glide reaches its note";
        }
    }
}

namespace {

// The zooms the window's 缩放 offers, and some between them.
constexpr float Zooms[] = {0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 1.0f, 1.1f, 1.25f, 1.4f, 1.5f, 2.0f};

}  // namespace

// Ties stored at and far below the guard at 16, 24 and 40 pt, and a 垫指滑音
// its user lowered to 6, 0 and -10 over "5 5 1 2" at 16 and 40 pt, its
// arrow head included: each keeps a white row over its notes' ink, counted
// in the drawing's own pixels, at every zoom and on a 300-DPI sheet.
TEST_F(StoredArcs, TiesAndGlidesStoredLowKeepAWhiteRowOverTheirNotesAtEveryZoomAndInPrint) {
    std::vector<std::pair<std::string, Song>> songs;
    for (const int size : {16, 24, 40})
        for (const int value : {-40, 0, 20})
            songs.push_back({"tie", {"5566", {45}, 2, value, false, AlignmentNear, size}});
    for (const int size : {16, 40})
        for (const int value : {6, 0, -10})
            songs.push_back({"glide", {"5512", {45}, 2, value, false, AlignmentNear, size, 146}});
    for (const auto& [kind, song] : songs) {
        SCOPED_TRACE(testing::Message() << kind << " at " << song.size << " pt, value " << song.value);
        open(song.text());
        for (const float zoom : Zooms) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom);
            EXPECT_GE(drawn_page::whiteRowsOver(drawn_page::atZoom(*control, 0, zoom), doc(), 0, 1), 1);
        }
        SCOPED_TRACE("printed");
        EXPECT_GE(drawn_page::whiteRowsOver(drawn_page::printed(*control, 0), doc(), 0, 1), 1);
    }
}

// Stepped down from the value the editor proposes, a tie moves at every
// step until the step below would be held at the guard, which the editor
// then tells, at every zoom; a white row is left over the notes all the way
// and at every value below.
TEST_F(StoredArcs, ATieSteppedDownMovesUntilTheGuardWouldHoldItAndIsToldSo) {
    for (const float zoom : {0.8f, 0.95f, 1.0f, 1.4f}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        Song song{"5566", {45}, 2, 40};
        open(song.text());
        drawn_page::Drawn before = drawn_page::atZoom(*control, 0, zoom);
        int steps = 0;
        while (!control->SpanStepDownHeld(0, 0) && steps < 60) {
            song.value -= 1;
            ++steps;
            open(song.text());
            drawn_page::Drawn now = drawn_page::atZoom(*control, 0, zoom);
            // Below zoom 1 a step is less than a pixel, which the glyph's
            // rows may not show.
            if (zoom >= 1)
                EXPECT_NE(now.marks, before.marks)
                    << "the step to " << song.value << " left the tie where it stood";
            EXPECT_GE(drawn_page::whiteRowsOver(now, doc(), 0, 1), 1) << "value " << song.value;
            before = now;
            before.marks = now.marks.copy();
        }
        EXPECT_GT(steps, 0) << "the proposal stands at the guard";
        EXPECT_LT(steps, 60) << "the guard never holds the tie";
        // Below, the guard holds it: a white row stays, however low the value.
        for (const int lower : {1, 5, 40}) {
            open(Song{"5566", {45}, 2, song.value - lower}.text());
            EXPECT_GE(drawn_page::whiteRowsOver(drawn_page::atZoom(*control, 0, zoom), doc(), 0, 1), 1);
            EXPECT_TRUE(control->SpanStepDownHeld(0, 0));
        }
    }
}
