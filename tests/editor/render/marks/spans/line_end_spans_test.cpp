// The closing half of a slur and of a tuplet that cross line ends, made with
// the commands on notes typed into a new notation document and read off the
// drawn page: it comes in from its line's start and ends over its last note.
#include <QImage>
#include <algorithm>
#include <string>

#include "editor/render/draw_edit_win.h"
#include "editor/support/hosted_control.h"
#include "editor/support/page_ink.h"
#include "platform/numeric/numeric.h"

namespace {

constexpr int32_t SlurStart = 72;
constexpr int32_t BarLineSymbol = 39;

class LineEndSpans : public ShownControlTest {
  protected:
    const aLineInfo& line(int32_t l) { return doc().LineList.at(static_cast<size_t>(l)); }
    void send(uint32_t msg, plat::WParam w, plat::LParam l) { plat::sendMessage(control->hwnd(), msg, w, l); }

    // A new document of notes in bars of four, "|" standing for the bar-line
    // command, with the lines spaced apart.
    void song(const std::u16string& bars) {
        control->SelStart(0);
        control->SelLength(doc().FileInfo.WordCount - 1);
        symbol(-1);  // notation input
        for (char16_t c : bars) {
            if (c == u'|')
                symbol(BarLineSymbol);
            else
                type(std::u16string(1, c));
        }
        control->SelStart(0);
        control->SelLength(doc().FileInfo.WordCount - 1);
        control->LineSpace(150);
    }
    void select(int32_t from, int32_t to) {
        control->SelStart(from);
        control->SelLength(to - from + 1);
    }
    // 通用 › 弧线相关 › 弧线 and 连音符 on the selection, with the values the menu sends.
    void slur() { send(EM_FormatHuXian, int32_t(plat::roundEven(control->HuXianYPos())), SlurStart); }
    void tuplet() {
        std::u16string three = u"3";
        send(EM_FormatLinYing, 0, reinterpret_cast<plat::LParam>(&three));
    }
    int32_t lineOf(int32_t w) {
        for (int32_t l = 0; l < static_cast<int32_t>(doc().LineList.size()); ++l)
            if (w >= line(l).Start && w < line(l).Start + line(l).Length) return l;
        return -1;
    }

    // Where the ink of the span's part on the end note's line runs, beside
    // the ink of the line's first word and of the end note, at the zoom.
    struct Ends {
        page_ink::Extent mark, first, note;
        bool unbroken = true;  // every column from the mark's first to its last holds ink
    };
    Ends drawnAt(float zoom, int32_t e) {
        control->pScale(zoom);
        DrawEditWin& view = control->view();
        view.RefreshEdit(0, 0, AllRefresh);
        const QImage& marks = view.PageLayerDC().layer(0, Layer::Mark).image();
        const QImage& notes = view.PageLayerDC().layer(0, Layer::Main).image();
        const int32_t l = lineOf(e);
        const double s = zoom;
        const aWordInfo& f = word(line(l).Start);
        const aWordInfo& b = word(e);
        const int lineTop = plat::toInt32(line(l - 1).Bottom * s) + 1;
        const int noteTop = plat::toInt32(b.Top * s), noteBottom = plat::toInt32(b.Bottom * s);
        auto columns = [&](const aWordInfo& w) {
            return page_ink::columns(notes, plat::toInt32(w.Left * s),
                                     plat::toInt32((w.Left + w.WdSize.cx) * s), noteTop, noteBottom);
        };
        // The line's columns only: the page's corner marks stand outside them.
        const int left = plat::toInt32(line(l).Left * s), right = plat::toInt32(line(l).Right * s);
        Ends ends{page_ink::columns(marks, left, right, lineTop, noteBottom), columns(f), columns(b)};
        for (int x = ends.mark.first; x <= ends.mark.last; ++x)
            ends.unbroken = ends.unbroken && page_ink::columns(marks, x, x, lineTop, noteBottom).first == x;
        return ends;
    }
};

}  // namespace

TEST_F(LineEndSpans, TheClosingHalfComesInFromTheLineStartAndEndsOverItsLastNote) {
    std::u16string bars;
    for (int k = 0; k < 24; ++k) bars += u"5565|3321|";
    song(bars);
    ASSERT_GE(doc().LineList.size(), 4u);
    // The first note after a bar line inside the line, a note with several
    // words before it, a note that begins its line, and two line ends crossed.
    auto noteFrom = [&](int32_t w) {
        while (word(w).IsJpGcCtl != KindNote) ++w;
        return w;
    };
    int32_t afterBar = line(1).Start + 1;
    while (word(afterBar - 1).IsJpGcCtl != KindSymbol) ++afterBar;
    int32_t lineStart = 1;
    while (word(line(lineStart).Start).IsJpGcCtl != KindNote) ++lineStart;
    ASSERT_LT(lineStart, static_cast<int32_t>(doc().LineList.size()));
    const struct {
        const char* name;
        int32_t start, end;
    } spans[] = {
        {"after a bar line", line(1).Start - 3, afterBar},
        {"after several words", line(1).Start - 2, noteFrom(line(1).Start + 4)},
        {"first on its line", line(lineStart).Start - 2, line(lineStart).Start},
        {"two line ends crossed", line(1).Start - 2, noteFrom(line(2).Start + 2)},
    };
    for (bool isTuplet : {false, true}) {
        for (const auto& span : spans) {
            for (float zoom : {1.0f, 1.5f}) {
                SCOPED_TRACE(std::string(span.name) + (isTuplet ? " tuplet" : " slur") + " at " +
                             std::to_string(zoom));
                select(span.start, span.end);
                isTuplet ? tuplet() : slur();
                const Ends ends = drawnAt(zoom, span.end);
                ASSERT_GE(ends.note.first, 0);
                ASSERT_GE(ends.mark.first, 0);
                EXPECT_LE(ends.mark.first, ends.first.first);
                EXPECT_GE(ends.mark.last, ends.note.centre());
                EXPECT_LE(ends.mark.last, ends.note.last + 1);
                EXPECT_TRUE(ends.unbroken);
                send(plat::EM_UNDO, 0, 0);
            }
        }
    }
}

TEST_F(LineEndSpans, ASlurOnOneLineBuiltOfPiecesEndsOverItsLastNote) {
    song(u"5565|3321|5565|3321|5565|3321|5565|3321|5565|3321|5565|3321|");
    ASSERT_GE(doc().LineList.size(), 2u);
    // On the second line, from a bar's first note to the next bar's first:
    // too far apart for the whole slur glyph.
    int32_t from = line(1).Start;
    while (word(from).IsJpGcCtl != KindSymbol) ++from;
    const int32_t to = from + 6;
    ASSERT_EQ(word(to - 1).IsJpGcCtl, KindSymbol);
    ASSERT_LT(to, line(1).Start + line(1).Length);
    select(from + 1, to);
    slur();
    for (float zoom : {1.0f, 1.5f}) {
        SCOPED_TRACE(zoom);
        const Ends ends = drawnAt(zoom, to);
        ASSERT_GE(ends.note.first, 0);
        ASSERT_GE(ends.mark.first, 0);
        EXPECT_GE(ends.mark.last, ends.note.centre());
        EXPECT_LE(ends.mark.last, ends.note.last + 1);
        EXPECT_TRUE(ends.unbroken);
    }
}
