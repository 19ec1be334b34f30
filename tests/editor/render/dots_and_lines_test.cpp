// Duration lines and octave dots put on typed notes with the buttons' values
// stand clear of their digits wherever a song is drawn: on the screen at
// zoom 1 and 2.4, in a page picture, and on 300- and 600-DPI printer sheets
// as the print job scales the song; in the new document's input face, in the
// notation face and in faces of the font list; at 16 and 48 points. There is
// a white row between the digit's ink and every line or dot, and each stands
// where it stands at zoom 1, in proportion.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "editor/document/word_lookup.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/output/print_scale.h"
#include "editor/render/page_surfaces.h"
#include "editor/support/hosted_control.h"
#include "platform/numeric/numeric.h"
#include "tools/records/Enums.h"

namespace {

// What the 八分/十六分 buttons and the octave buttons give a note.
struct Mark {
    const char* name;
    int32_t lines;
    int32_t octave;
};
constexpr Mark Marks[] = {
    {"eighth", 1, 中音},     {"sixteenth", 2, 中音},
    {"high", 0, 高音},       {"double high", 0, 倍高音},
    {"low", 0, 低音},        {"double low", 0, 倍低音},
    {"low eighth", 1, 低音}, {"double low sixteenth", 2, 倍低音},
};
constexpr int MarkCount = static_cast<int>(std::size(Marks));

bool above(const Mark& m) { return m.octave >= 高音 && m.octave <= 超高音; }

bool isInk(QRgb c) { return qGray(c) < 128; }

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

class DotsAndLines : public ShownControlTest {
  protected:
    QTemporaryDir dir;
    DrawEditWin& view() { return control->view(); }
    std::vector<int32_t> notes;  // the typed notes, one for each mark

    // A new document, the notes typed in its input face, set in the face and
    // size, each given its mark.
    void typeNotes(const std::u16string& face, int16_t points) {
        control->FileName(u"");
        control->SelStart(0);
        control->SelLength(doc().FileInfo.WordCount - 1);
        symbol(-1);  // notation input, over the new document's text
        type(u"56565656");
        notes.clear();
        for (int32_t w = 0; w < doc().FileInfo.WordCount; ++w)
            if (word(w).IsJpGcCtl == KindNote && word(w).WdAsc != ' ') notes.push_back(w);
        ASSERT_EQ(static_cast<int>(notes.size()), MarkCount);
        control->SelAll();
        control->SelFontName(face);
        control->SelFontSize(points);
        for (int k = 0; k < MarkCount; ++k) {
            control->SelStart(notes[size_t(k)]);
            control->SelLength(1);
            if (Marks[k].lines) control->WordYC(Marks[k].lines);
            if (Marks[k].octave) control->WordYg(Marks[k].octave);
        }
        ASSERT_EQ(LineOfWord(doc(), notes.front()), LineOfWord(doc(), notes.back()));
    }

    // The page as the surface shows it.
    QImage draw(const Surface& s) {
        DocumentState& d = doc();
        if (std::string_view(s.name) == "page picture") {
            const std::u16string base = dir.filePath("page").toStdU16String();
            QFile::remove(QString::fromStdU16String(base + u".PNG"));  // asks nothing
            control->SavePic(base + u".PNG");
            return QImage(QString::fromStdU16String(base + u".PNG"));
        }
        if (std::string_view(s.name).find("sheet") == std::string_view::npos) {
            control->pScale(s.scale);  // 页面设置's 缩放比例
            view().RefreshEdit(0, 0, AllRefresh);
            QImage shown = view().PageLayerDC().layer(0, Layer::Main).image().copy();
            control->pScale(1);
            return shown;
        }
        // As the print job scales the song for the printer and draws it.
        const aWordInfo& last = word(notes.back());
        MemDC sheet(QSize(static_cast<int>((last.Right + 100) * s.scale),
                          static_cast<int>((last.Bottom + 100) * s.scale)));
        sheet.image().fill(Qt::white);
        const float kept = d.PageInfo.nScale;
        d.PageInfo.nScale = s.scale;
        ShiftWordsForPrint(d, 0, 0);
        view().IsPrinting = true;
        view().CachedPrintPage = -1;
        view().DrawWordRange(sheet.dc, LineOfWord(d, notes.front()), 0);
        view().IsPrinting = false;
        RestoreWordsAfterPrint(d);
        d.PageInfo.nScale = kept;
        return sheet.image();
    }

    // The song drawn twice on the surface: digits alone, and dots and lines alone.
    std::pair<QImage, QImage> drawApart(const Surface& s) {
        std::vector<aWordInfo> kept;
        for (int32_t w : notes) kept.push_back(word(w));
        for (int32_t w : notes) doc().WordInfo[size_t(w)].Yc = doc().WordInfo[size_t(w)].YG = 0;
        const QImage digits = draw(s);
        for (size_t k = 0; k < notes.size(); ++k) {
            doc().WordInfo[size_t(notes[k])] = kept[k];
            doc().WordInfo[size_t(notes[k])].WdAsc = ' ';
        }
        const QImage marks = draw(s);
        for (size_t k = 0; k < notes.size(); ++k) doc().WordInfo[size_t(notes[k])] = kept[k];
        return {digits, marks};
    }
};

}  // namespace

TEST_F(DotsAndLines, StandClearOfTheirDigitsAndInProportionOnEverySurface) {
    const std::u16string faces[] = {u"宋体", u"sorvanum", u"楷体", u"黑体", u"DejaVu Sans"};
    for (const std::u16string& face : faces)
        for (int16_t points : {int16_t{16}, int16_t{48}}) {
            typeNotes(face, points);
            if (HasFatalFailure()) return;
            // The white rows between each digit and its mark, in zoom-1 pixels, at zoom 1.
            std::vector<double> atZoom1(MarkCount, 0);
            for (const Surface& s : Surfaces) {
                SCOPED_TRACE(QString::fromStdU16String(face).toStdString() + " " + std::to_string(points) +
                             " pt, " + s.name);
                const auto [digits, marks] = drawApart(s);
                for (int k = 0; k < MarkCount; ++k) {
                    const aWordInfo& w = word(notes[size_t(k)]);
                    const int x0 = static_cast<int>(std::ceil(w.Left * s.scale)) + 1;
                    const int x1 = static_cast<int>((w.Left + w.WdSize.cx) * s.scale) - 2;
                    const double em = std::abs(w.nLogFont.lfHeight);
                    const int y0 = static_cast<int>((w.Top - em) * s.scale);
                    const int y1 = static_cast<int>((w.Bottom + em) * s.scale);
                    const auto [digitTop, digitBottom] = inkRows(digits, x0, x1, y0, y1);
                    const auto [markTop, markBottom] = inkRows(marks, x0, x1, y0, y1);
                    ASSERT_LE(digitTop, digitBottom) << Marks[k].name << ": no digit";
                    ASSERT_LE(markTop, markBottom) << Marks[k].name << ": no mark";
                    const int white = above(Marks[k]) ? digitTop - markBottom - 1 : markTop - digitBottom - 1;
                    EXPECT_GE(white, 1) << Marks[k].name;
                    const double gap = white / s.scale;
                    if (&s == &Surfaces[0]) atZoom1[size_t(k)] = gap;
                    EXPECT_NEAR(gap, atZoom1[size_t(k)], 2) << Marks[k].name << ": " << white << " rows";
                }
            }
        }
}
