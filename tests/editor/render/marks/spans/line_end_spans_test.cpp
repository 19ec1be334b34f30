// Spans made with the commands on notes typed into a new notation document
// and read off the drawn page: the closing half of a slur and of a tuplet
// that cross line ends comes in from its line's start and ends over its last
// note; both halves of a glide broken by a line or page end stand just over
// their own notes, on screen and in print; and a tie stands over its own
// notes whatever size the line above it has.
#include <QImage>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/document/word_lookup.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/page_surfaces.h"
#include "editor/support/drawn_page.h"
#include "editor/support/hosted_control.h"
#include "editor/support/page_ink.h"
#include "platform/numeric/numeric.h"
#include "tools/records/Enums.h"

namespace {

constexpr int32_t SlurStart = 72;
constexpr int32_t BarLineSymbol = 39;
// The 二胡 › 指法滑音 items: 连线滑音, 垫指滑音 and 垫指压弦滑音, with the menu's value.
constexpr int32_t GlideStarts[] = {121, 146, 148};
constexpr int32_t GlideValue = 12;

class LineEndSpans : public ShownControlTest {
  protected:
    const aLineInfo& line(int32_t l) { return doc().LineList.at(static_cast<size_t>(l)); }
    void send(uint32_t msg, plat::WParam w, plat::LParam l) { plat::sendMessage(control->hwnd(), msg, w, l); }

    // A new document of notes in bars of four, "|" standing for the bar-line
    // command and "\r" for Enter, with the lines spaced apart (tenths of a mm).
    void song(const std::u16string& bars, int32_t lineSpace = 150) {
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
        control->LineSpace(lineSpace);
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
    void glide(int32_t type) { send(EM_FormatHuXian, GlideValue, type); }
    int32_t lineOf(int32_t w) {
        for (int32_t l = 0; l < static_cast<int32_t>(doc().LineList.size()); ++l)
            if (w >= line(l).Start && w < line(l).Start + line(l).Length) return l;
        return -1;
    }

    using Drawn = drawn_page::Drawn;
    Drawn drawn(int32_t page, float zoom) { return drawn_page::atZoom(*control, page, zoom); }
    Drawn printed(int32_t page) { return drawn_page::printed(*control, page); }
    // The white rows, in pixels at zoom 1, from the lowest mark ink over the
    // note's columns down to the note's own highest ink; marks are looked for
    // from the foot of the line above on its page.
    double whiteOver(const Drawn& at, int32_t w) {
        const double s = at.scale;
        const int32_t l = lineOf(w);
        const bool above = l > 0 && PageOfWord(doc(), line(l - 1).Start) == PageOfWord(doc(), w);
        const aWordInfo& n = word(w);
        const int x0 = plat::toInt32(n.Left * s), x1 = plat::toInt32((n.Left + n.WdSize.cx) * s);
        const int bottom = plat::toInt32(n.Bottom * s);
        const page_ink::Extent mark =
            page_ink::rows(at.marks, x0, x1, above ? plat::toInt32(line(l - 1).Bottom * s) + 1 : 0, bottom);
        const page_ink::Extent note = page_ink::rows(at.notes, x0, x1, plat::toInt32(n.Top * s), bottom);
        EXPECT_GE(mark.first, 0) << "no mark over the note";
        EXPECT_GE(note.first, 0) << "the note draws nothing";
        return (note.first - mark.last - 1) / s;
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

// A glide from each 二胡 › 指法滑音 item, from the last 6 of a line to the 2
// on the next line, or on the next page, or to a 2 with two dots over it:
// both halves stand 1-12 px over their own notes in the page pictures at
// zoom 1, on screen at 150 % and in print.
TEST_F(LineEndSpans, BothHalvesOfAGlideBrokenByALineOrPageEndStandOverTheirNotes) {
    std::u16string bars;
    for (int k = 0; k < 120; ++k) bars += u"5565|3321|";
    song(bars, 80);
    ASSERT_GE(doc().PageCount, 2);
    // The last 6 of a line, and the first 2 after it.
    const auto across = [&](int32_t l) {
        int32_t from = line(l).Start + line(l).Length - 1;
        while (word(from).WdAsc != u'6') --from;
        int32_t to = line(l + 1).Start;
        while (word(to).WdAsc != u'2') ++to;
        return std::pair{from, to};
    };
    const aPageInfo& first = doc().PageList.at(0);
    const struct {
        const char* name;
        std::pair<int32_t, int32_t> span;
        YgType endDots = 中音;  // the end note's dots above, given before the glide
    } spans[] = {{"a line end", across(0)},
                 {"a page end", across(first.StartLine + first.LengthLine - 1)},
                 {"a line end to a doubly dotted note", across(1), 倍高音}};
    for (const auto& span : spans) {
        const auto [from, to] = span.span;
        ASSERT_NE(lineOf(from), lineOf(to));
        if (span.endDots != 中音) {
            select(to, to);
            control->WordYg(span.endDots);
        }
        for (const int32_t type : GlideStarts) {
            select(from, to);
            glide(type);
            const int32_t startPage = PageOfWord(doc(), from), endPage = PageOfWord(doc(), to);
            for (const float zoom : {1.0f, 1.5f, drawn_page::PrintScale}) {
                SCOPED_TRACE(testing::Message()
                             << "type " << type << " across " << span.name << " at " << zoom);
                const bool print = zoom == drawn_page::PrintScale;
                const Drawn start = print ? printed(startPage) : drawn(startPage, zoom);
                const double overStart = whiteOver(start, from);
                EXPECT_GE(overStart, 1) << "the start half touches its note";
                EXPECT_LE(overStart, 12) << "the start half stands off its note";
                const Drawn end = print ? printed(endPage) : drawn(endPage, zoom);
                const double overEnd = whiteOver(end, to);
                EXPECT_GE(overEnd, 1) << "the closing half touches its note";
                EXPECT_LE(overEnd, 12) << "the closing half stands off its note";
            }
            control->pScale(1);
            send(plat::EM_UNDO, 0, 0);
        }
        if (span.endDots != 中音) send(plat::EM_UNDO, 0, 0);
    }
}

// After a 16 pt line, a 40 pt paragraph with ties over high notes: the
// line's first tie stands over its notes as high as its others do.
TEST_F(LineEndSpans, ATieAfterASmallerLineIsDrawnFromItsOwnNotes) {
    const struct {
        const char* name;
        const char16_t* second;
        bool tieAbove;  // a tie over the 16 pt line's "5 5" too
    } songs[] = {
        {"5566 then 55665566", u"55665566", false},
        {"5566 tied then 55665566", u"55665566", true},
        {"5566 then 6556", u"6556", false},
    };
    for (const auto& c : songs) {
        SCOPED_TRACE(c.name);
        // A new document for each song.
        control = std::make_unique<VOVudi>(&host, bag);
        control->resize(900, 700);
        control->show();
        song(u"5566\r" + std::u16string(c.second), 0);
        // Paragraph one holds words 0-3 and its mark 4; two starts at 5.
        const int32_t second = 5, count = static_cast<int32_t>(std::u16string(c.second).size());
        select(0, 3);
        control->SelFontSize(16);
        select(second, second + count - 1);
        control->SelFontSize(40);
        std::vector<int32_t> ties;
        for (int32_t w = second; w + 1 < second + count; ++w)
            if (word(w).WdAsc == u'5' && word(w + 1).WdAsc == u'5') ties.push_back(w);
        for (const int32_t w : ties)
            for (const int32_t k : {w, w + 1}) {
                select(k, k);
                control->WordYg(高音);
            }
        if (c.tieAbove) {
            select(0, 1);
            slur();
        }
        for (const int32_t w : ties) {
            select(w, w + 1);
            slur();
        }
        const Drawn page = drawn(0, 1);
        std::optional<int> firstCrown;
        for (const int32_t w : ties) {
            SCOPED_TRACE(testing::Message() << "the tie from word " << w);
            // The tie's highest ink midway between its notes, where no other
            // mark reaches.
            const int mid = plat::toInt32((word(w).Left + word(w + 1).Left + word(w + 1).WdSize.cx) / 2);
            const int crown =
                page_ink::rows(page.marks, mid - 2, mid + 2, 0, plat::toInt32(word(w).Bottom)).first;
            ASSERT_GE(crown, 0) << "no tie over the notes";
            if (firstCrown) {
                EXPECT_NEAR(crown, *firstCrown, 1) << "the line's ties stand at different heights";
            }
            firstCrown = crown;
        }
    }
}
