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
#include "editor/support/hosted_control.h"
#include "editor/support/page_ink.h"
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

    int spacing(size_t k) const { return twips[std::min(k, twips.size() - 1)]; }
    std::string text() const {
        std::string out = Header;
        out += "\\part";
        for (size_t k = 0; k < notes.size(); ++k) {
            out +=
                "\\cf1\\cb2\\f0\\i0\\strike0\\ul0\\b0\\att1\\fs16000\\expndtw" + std::to_string(spacing(k));
            if (high) out += "\\yg1";
            if (k == 0) out += "\\ex 72," + std::to_string(value) + ",1\\eex";
            if (static_cast<int>(k) == tied - 1) out += "\\ex 73,0,1\\eex";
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

// The first and last rows of the region that hold a pixel other than white:
// a white row is white from end to end, the faintest edge of a stroke counting.
page_ink::Extent inkRows(const QImage& image, int x0, int x1, int y0, int y1) {
    page_ink::Extent e;
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height() - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, image.width() - 1); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                if (e.first < 0) e.first = y;
                e.last = y;
                break;
            }
    return e;
}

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
        DrawEditWin& view = control->view();
        const int32_t page = PageOfWord(doc(), from);
        view.DrawPages(page, page);
        const QImage& marks = view.PageLayerDC().layer(0, Layer::Mark).image();
        const QImage& notes = view.PageLayerDC().layer(0, Layer::Main).image();
        const aWordInfo& a = word(from);
        const aWordInfo& b = word(to);
        // Inside the words' columns: the page's corner marks stand beside them.
        const int x0 = plat::toInt32(a.Left) + 1, x1 = plat::toInt32(b.Left + b.WdSize.cx) - 1;
        // Up to a font height over the words' boxes: the marks of the line above stand higher.
        const int top = std::max(0, plat::toInt32(a.Top + a.nLogFont.lfHeight));
        const int bottom = plat::toInt32(a.Bottom);
        const page_ink::Extent mark = inkRows(marks, x0, x1, top, bottom);
        const page_ink::Extent note = inkRows(notes, x0, x1, plat::toInt32(a.Top), bottom);
        EXPECT_GE(mark.first, 0) << "no mark over the notes";
        EXPECT_GE(note.first, 0) << "the notes draw nothing";
        return note.first - mark.last - 1;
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
// and high; (d) the first gap widened far past the whole glyph's reach.
// Each stands a few white rows over its notes, the spaced ones as an earlier
// build drew them, and keeps that place when its paragraph is dispersed,
// on a short line and on a line filled to its end.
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
        {"first gap 550", {"5566", {550, 45}, 2, 40}, {}},
        {"first gap 550, proposed there", {"5566", {550, 45}, 2, 0}, {}},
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
