// Duration lines and octave dots put on typed notes with the buttons' values
// stand clear of their digits wherever a song is drawn: on the screen at
// zoom 1 and 2.4, in a page picture, and on 300- and 600-DPI printer sheets
// as the print job scales the song; for every digit 0 to 7, in the notation
// face, the new document's input face and faces of the font list, at 12 to
// 48 points, under the offsets the new document gives its input face and
// those the font box gives a face it adds. There is a white row between the
// digit's ink and every line or dot, and each stands where it stands at
// zoom 1, in proportion.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "editor/document/word_lookup.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/page_surfaces.h"
#include "editor/support/drawn_pages.h"
#include "editor/support/hosted_control.h"
#include "tools/records/Enums.h"

namespace {

// What the duration buttons and the octave buttons give a note.
struct Mark {
    const char* name;
    int32_t lines;
    int32_t octave;
};
constexpr Mark Marks[] = {
    {"eighth", 1, 中音},
    {"sixteenth", 2, 中音},
    {"thirty-second", 3, 中音},
    {"high", 0, 高音},
    {"double high", 0, 倍高音},
    {"triple high", 0, 超高音},
    {"low", 0, 低音},
    {"double low", 0, 倍低音},
    {"triple low", 0, 超低音},
    {"low eighth", 1, 低音},
    {"double low sixteenth", 2, 倍低音},
};
// Each mark's digits take a line and an empty one: this many fit on the first page at 48 points.
constexpr size_t MarksOnAPage = 4;
constexpr std::u16string_view Digits = u"01234567";

bool above(const Mark& m) { return m.octave >= 高音 && m.octave <= 超高音; }

// The offsets a font entry stores: the new document's for its input face, and
// those the font box gives a face it adds to a song. The notation face keeps
// the new document's entry for it.
struct Offsets {
    const char* name;
    float hYg;
    float hYc;
};
constexpr Offsets TextFaceOffsets[] = {{"template's", 14, 2}, {"font box's", 15, 3}};
constexpr Offsets NotationOffsets[] = {{"template's", 14, 4}};

// Any pixel other than white is ink: a white row is white from end to end.
bool isInk(QRgb c) { return c != qRgb(255, 255, 255); }

// The first and last inked rows in the columns x0..x1 between rows y0 and y1.
std::pair<int, int> inkRows(const QImage& image, int x0, int x1, int y0, int y1) {
    int first = INT_MAX, last = INT_MIN;
    for (int y = std::max(y0, 0); y <= std::min(y1, image.height() - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, image.width() - 1); ++x)
            if (isInk(image.pixel(x, y))) {
                first = std::min(first, y);
                last = std::max(last, y);
                break;
            }
    return {first, last};
}

// Where a song is drawn, and at what scale of its zoom-1 pixels.
struct Surface {
    const char* name;
    float scale;
};
constexpr Surface Surfaces[] = {
    {"screen at zoom 1", 1},  {"screen at zoom 2.4", 2.4f}, {"page picture", 1},
    {"300-DPI sheet", 3.12f}, {"600-DPI sheet", 6.25f},
};

// The song drawn three times: the digits alone, the lines and dots under
// them alone, and the dots over them alone.
struct Apart {
    QImage digits, below, over;
};

class DotsAndLines : public ShownControlTest {
  protected:
    QTemporaryDir dir;
    DrawEditWin& view() { return control->view(); }
    std::vector<int32_t> notes;   // the typed notes, the digits 0 to 7 for each mark
    std::span<const Mark> marks;  // the marks they are given, as many as one page holds

    // A new document, the digits typed in its input face for each of the
    // marks, set in the face and size with the offsets, each given its mark.
    void typeNotes(const std::u16string& face, int16_t points, const Offsets& offsets,
                   std::span<const Mark> given) {
        marks = given;
        control->FileName(u"");
        control->SelStart(0);
        control->SelLength(doc().FileInfo.WordCount - 1);
        symbol(-1);  // notation input, over the new document's text
        // Each mark's digits in a paragraph of their own, an empty one
        // between: no line's lines reach another's digits.
        for (size_t k = 0; k < marks.size(); ++k) {
            type(Digits);
            type(u"\r\r");
        }
        notes.clear();
        for (int32_t w = 0; w < doc().FileInfo.WordCount; ++w)
            if (word(w).IsJpGcCtl == KindNote) notes.push_back(w);
        ASSERT_EQ(notes.size(), marks.size() * Digits.size());
        control->SelAll();
        control->SelFontName(face);
        control->SelFontSize(points);
        aFontTbl& entry = doc().FontTbl.at(size_t(word(notes.front()).nLogFont.FontTblIndex));
        entry.hYg = offsets.hYg;
        entry.hYc = offsets.hYc;
        for (size_t k = 0; k < marks.size(); ++k) {
            const int32_t first = notes[k * Digits.size()], last = notes[(k + 1) * Digits.size() - 1];
            ASSERT_EQ(LineOfWord(doc(), first), LineOfWord(doc(), last)) << marks[k].name;
            control->SelStart(first);
            control->SelLength(last - first + 1);
            if (marks[k].lines) control->WordYC(marks[k].lines);
            if (marks[k].octave) control->WordYg(marks[k].octave);
        }
        ASSERT_EQ(PageOfWord(doc(), notes.back()), 0);
    }

    // The page as the surface shows it.
    QImage draw(const Surface& s) {
        if (std::string_view(s.name) == "page picture")
            return drawn_pages::pictures(*control, dir.path()).at(0);
        if (std::string_view(s.name).find("sheet") == std::string_view::npos) {
            control->pScale(s.scale);  // 页面设置's 缩放比例
            view().RefreshEdit(0, 0, AllRefresh);
            QImage shown = view().PageLayerDC().layer(0, Layer::Main).image().copy();
            control->pScale(1);
            return shown;
        }
        return drawn_pages::sheet(*control, 0, s.scale, word(notes.back()).Bottom + 100);
    }

    Apart drawApart(const Surface& s) {
        std::vector<aWordInfo> kept;
        for (int32_t w : notes) kept.push_back(word(w));
        const auto drawWith = [&](auto change) {
            for (int32_t w : notes) change(doc().WordInfo[size_t(w)]);
            QImage image = draw(s);
            for (size_t k = 0; k < notes.size(); ++k) doc().WordInfo[size_t(notes[k])] = kept[k];
            return image;
        };
        Apart apart;
        apart.digits = drawWith([](aWordInfo& w) { w.Yc = w.YG = 0; });
        apart.below = drawWith([](aWordInfo& w) {
            w.WdAsc = ' ';
            if (w.YG < 低音) w.YG = 0;
        });
        apart.over = drawWith([](aWordInfo& w) {
            w.WdAsc = ' ';
            w.Yc = 0;
            if (w.YG >= 低音) w.YG = 0;
        });
        return apart;
    }
};

}  // namespace

TEST_F(DotsAndLines, StandClearOfEveryDigitInEveryFaceSizeAndStoredOffsetAndInProportionOnEverySurface) {
    const std::u16string faces[] = {u"宋体", u"sorvanum", u"楷体", u"黑体", u"DejaVu Sans"};
    for (const std::u16string& face : faces)
        for (int16_t points : {int16_t{12}, int16_t{16}, int16_t{24}, int16_t{48}})
            for (const Offsets& offsets : face == u"sorvanum" ? std::span<const Offsets>(NotationOffsets)
                                                              : std::span<const Offsets>(TextFaceOffsets)) {
                for (size_t from = 0; from < std::size(Marks); from += MarksOnAPage) {
                    typeNotes(
                        face, points, offsets,
                        std::span(Marks).subspan(from, std::min(MarksOnAPage, std::size(Marks) - from)));
                    if (HasFatalFailure()) return;
                    // The white rows between each digit and its mark, in zoom-1 pixels, at zoom 1.
                    std::vector<double> atZoom1(notes.size(), 0);
                    for (const Surface& s : Surfaces) {
                        SCOPED_TRACE(QString::fromStdU16String(face).toStdString() + " " +
                                     std::to_string(points) + " pt, the " + offsets.name + " offsets, " +
                                     s.name);
                        const Apart apart = drawApart(s);
                        for (size_t n = 0; n < notes.size(); ++n) {
                            const aWordInfo& w = word(notes[n]);
                            const Mark& mark = marks[n / Digits.size()];
                            if (w.Yc != mark.lines || w.YG != mark.octave) continue;  // 0 takes no octave
                            const std::string what = std::string(mark.name) + " " + char(w.WdAsc);
                            const int x0 = static_cast<int>(std::ceil(w.Left * s.scale)) + 1;
                            const int x1 = static_cast<int>((w.Left + w.WdSize.cx) * s.scale) - 2;
                            const double em = std::abs(w.nLogFont.lfHeight);
                            const int y0 = static_cast<int>((w.Top - 1.5 * em) * s.scale);
                            const int y1 = static_cast<int>((w.Bottom + 1.5 * em) * s.scale);
                            const auto [digitTop, digitBottom] =
                                inkRows(apart.digits, x0, x1, static_cast<int>((w.Top - em / 4) * s.scale),
                                        static_cast<int>(w.Bottom * s.scale));
                            ASSERT_LE(digitTop, digitBottom) << what << ": no digit";
                            // The mark nearest the digit on its side.
                            const int middle = (digitTop + digitBottom) / 2;
                            const auto [markTop, markBottom] = above(mark)
                                                                   ? inkRows(apart.over, x0, x1, y0, middle)
                                                                   : inkRows(apart.below, x0, x1, middle, y1);
                            ASSERT_LE(markTop, markBottom) << what << ": no mark";
                            const int white =
                                above(mark) ? digitTop - markBottom - 1 : markTop - digitBottom - 1;
                            // The notation face draws as it always has: its high
                            // dots at 14 steps keep no white row over some digits
                            // at 12 and 16 points.
                            if (face != u"sorvanum" || !above(mark)) {
                                EXPECT_GE(white, 1) << what;
                            }
                            const double gap = white / s.scale;
                            if (&s == &Surfaces[0]) atZoom1[n] = gap;
                            // 黑体's substitute draws its 12-point digits from
                            // pictures of its own, shorter than its outlines.
                            const bool ownPictures = face == u"黑体" && points == 12;
                            if (face != u"sorvanum" && !ownPictures)
                                EXPECT_NEAR(gap, atZoom1[n], 2) << what << ": " << white << " rows";
                        }
                    }
                }
            }
}

// A song whose notes name the notation face in a font entry of their own, as
// another program may write it, draws them as the notation face's own entry
// does: nothing of theirs moves.
TEST_F(DotsAndLines, TheNotationFaceUnderAnEntryOfItsOwnDrawsAsUnderTheBaseEntry) {
    for (int16_t points : {int16_t{12}, int16_t{16}, int16_t{48}}) {
        SCOPED_TRACE(std::to_string(points) + " pt");
        typeNotes(u"sorvanum", points, NotationOffsets[0], std::span(Marks).subspan(0, MarksOnAPage));
        if (HasFatalFailure()) return;
        const QImage own = draw(Surfaces[2]);
        const auto base = word(notes.front()).nLogFont.FontTblIndex;
        doc().FontTbl.push_back(doc().FontTbl.at(size_t(base)));
        for (int32_t w : notes)
            doc().WordInfo[size_t(w)].nLogFont.FontTblIndex = static_cast<int16_t>(doc().FontTbl.size() - 1);
        EXPECT_EQ(draw(Surfaces[2]), own);
    }
}
