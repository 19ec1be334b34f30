// molihua's note paragraphs set in another face and size in the font boxes,
// their lyrics in their own paragraphs straight under them: in a page
// picture and on a 300-DPI sheet the note rows come no nearer the lyrics than
// they came before this face's digits were given room over their lines
// (figures measured on 2fb152d with the same program), and the bar lines
// typed among the notes stand where they stood, at one height along a line.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/support/drawn_pages.h"
#include "editor/support/hosted_control.h"
#include "platform/numeric/numeric.h"

namespace {

bool isInk(const QImage& image, int x, int y) {
    return image.rect().contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255);
}

// Where a page is drawn, and at what scale of its zoom-1 pixels.
struct Surface {
    const char* name;
    float scale;
};
constexpr Surface Picture{"page picture", 1};
constexpr Surface Sheet{"300-DPI sheet", 3.12f};

// How near the note rows come to the lyrics under them: the note-row pixels
// with lyric ink beside them, and the fewest white rows in any column.
struct Nearness {
    int touching = 0;
    int white = INT_MAX;
};

// On one surface: what 2fb152d drew, and the bar lines' rows from the
// bottom of their box.
struct Drawn {
    Nearness before;
    int barTop, barBottom;
};

struct Case {
    const char16_t* face;
    int16_t points;
    Drawn picture, sheet;
};
const Case Cases[] = {
    {u"宋体", 12, {{18, -1}, -16, -2}, {{0, 7}, -49, -6}},
    {u"宋体", 16, {{0, 1}, -22, -4}, {{0, 6}, -65, -6}},
    {u"宋体", 48, {{0, 5}, -63, -7}, {{0, 15}, -196, -18}},
    {u"楷体", 12, {{30, -1}, -16, -2}, {{0, 5}, -49, -5}},
    {u"楷体", 16, {{12, 0}, -21, -3}, {{0, 4}, -64, -5}},
    {u"黑体", 16, {{36, -1}, -22, -1}, {{0, 2}, -70, -4}},
    {u"DejaVu Sans", 24, {{9, 0}, -32, -1}, {{0, 3}, -101, -1}},
    {u"DejaVu Sans", 48, {{12, -1}, -64, 0}, {{0, 1}, -200, 0}},
};

class NoteRows : public ShownControlTest {
  protected:
    QTemporaryDir dir;

    // molihua on white paper, each of its note paragraphs chosen whole and set.
    void open(const std::u16string& face, int16_t points) {
        control->FileName(QString(SORVELA_FIXTURES "/display/molihua.JpRtf").toStdU16String());
        doc().PageInfo.BackGroundType = 0;  // white
        int32_t start = 0;
        for (int32_t w = 0; w < doc().FileInfo.WordCount; ++w) {
            if (word(w).IsJpGcCtl != KindPartEnd) continue;
            bool notes = false;
            for (int32_t k = start; k < w; ++k) notes = notes || word(k).IsJpGcCtl == KindNote;
            if (notes) {
                control->SelStart(start);
                control->SelLength(w - start);
                control->SelFontName(face);
                control->SelFontSize(points);
            }
            start = w + 1;
        }
        // Only ink counts: the words' backgrounds go.
        for (aWordInfo& w : doc().WordInfo) w.cb = 2;
    }

    // Every page on the surface, the words changed while it is drawn.
    template <class Change>
    std::vector<QImage> pages(const Surface& s, Change change) {
        const auto kept = doc().WordInfo;
        for (aWordInfo& w : doc().WordInfo) change(w);
        std::vector<QImage> drawn;
        if (&s == &Picture) {
            drawn = drawn_pages::pictures(*control, dir.filePath("pictures"));
        } else {
            for (int32_t page = 0; page < doc().PageCount; ++page)
                drawn.push_back(drawn_pages::sheet(*control, page, s.scale));
        }
        doc().WordInfo = kept;
        return drawn;
    }

    int32_t pageOf(int32_t line) {
        for (int32_t p = 0; p < doc().PageCount; ++p) {
            const aPageInfo& page = doc().PageList[size_t(p)];
            if (line >= page.StartLine && line < page.StartLine + page.LengthLine) return p;
        }
        return -1;
    }
    bool holds(int32_t line, bool (*kind)(const aWordInfo&)) {
        const aLineInfo& l = doc().LineList[size_t(line)];
        for (int32_t w = l.Start; w < l.Start + l.Length; ++w)
            if (kind(word(w))) return true;
        return false;
    }

    // Each line of notes with a line of lyrics straight under it on its page.
    Nearness nearness(const Surface& s) {
        const std::vector<QImage> notes = pages(s, [](aWordInfo& w) {
            if (w.IsJpGcCtl == KindText) w.WdAsc = ' ';
        });
        const std::vector<QImage> lyrics = pages(s, [](aWordInfo& w) {
            if (w.IsJpGcCtl == KindNote || w.IsJpGcCtl == KindSymbol) w.WdAsc = ' ';
            w.Yc = w.YG = 0;
        });
        const auto isDigit = [](const aWordInfo& w) {
            return w.IsJpGcCtl == KindNote && w.WdAsc >= '0' && w.WdAsc <= '7';
        };
        const auto isLyric = [](const aWordInfo& w) { return w.IsJpGcCtl == KindText && w.WdAsc < 0; };
        Nearness n;
        for (int32_t line = 0; line + 1 < doc().LineCount; ++line) {
            const int32_t page = pageOf(line);
            if (page != pageOf(line + 1) || !holds(line, isDigit) || !holds(line + 1, isLyric)) continue;
            const aLineInfo& l = doc().LineList[size_t(line)];
            const aLineInfo& under = doc().LineList[size_t(line) + 1];
            const QImage& noteInk = notes.at(size_t(page));
            const QImage& lyricInk = lyrics.at(size_t(page));
            float left = 1e9f, right = -1e9f;
            for (int32_t w = l.Start; w < l.Start + l.Length; ++w)
                if (word(w).IsJpGcCtl != KindPartEnd) {
                    left = std::min(left, word(w).Left);
                    right = std::max(right, word(w).Left + word(w).WdSize.cx);
                }
            const int x0 = static_cast<int>(left * s.scale) - 2, x1 = static_cast<int>(right * s.scale) + 2;
            const int top = static_cast<int>(l.Top * s.scale);
            const int lyricTop = static_cast<int>(under.Top * s.scale) - static_cast<int>(10 * s.scale);
            const int bottom =
                static_cast<int>(std::ceil(under.Bottom * s.scale)) + static_cast<int>(10 * s.scale);
            for (int x = x0; x <= x1; ++x) {
                int lyric = -1;
                for (int y = lyricTop; y <= bottom && lyric < 0; ++y)
                    if (isInk(lyricInk, x, y)) lyric = y;
                if (lyric < 0) continue;
                for (int y = lyric; y >= top; --y)
                    if (isInk(noteInk, x, y)) {
                        n.white = std::min(n.white, lyric - y - 1);
                        break;
                    }
            }
            for (int y = top; y <= bottom; ++y)
                for (int x = x0; x <= x1; ++x) {
                    if (!isInk(noteInk, x, y)) continue;
                    bool touches = false;
                    for (int dy = -1; dy <= 1 && !touches; ++dy)
                        for (int dx = -1; dx <= 1 && !touches; ++dx)
                            touches =
                                y + dy >= lyricTop && y + dy <= bottom && isInk(lyricInk, x + dx, y + dy);
                    n.touching += touches;
                }
        }
        return n;
    }

    // Every bar line's inked rows from the bottom of its box, line by line.
    void expectBars(const Surface& s, const Drawn& before) {
        const std::vector<QImage> notes = pages(s, [](aWordInfo& w) {
            if (w.IsJpGcCtl == KindText) w.WdAsc = ' ';
        });
        int bars = 0;
        for (int32_t line = 0; line < doc().LineCount; ++line) {
            const aLineInfo& l = doc().LineList[size_t(line)];
            std::vector<std::pair<int, int>> rows;
            for (int32_t w = l.Start; w < l.Start + l.Length; ++w) {
                const aWordInfo& bar = word(w);
                if (bar.WdAsc != '|') continue;
                const QImage& ink = notes.at(size_t(pageOf(line)));
                const int base = plat::toInt32(bar.Bottom * s.scale);
                const int x0 = static_cast<int>(std::ceil(bar.Left * s.scale));
                const int x1 = static_cast<int>((bar.Left + bar.WdSize.cx) * s.scale);
                const auto inked = [&](int y) {
                    for (int x = x0; x <= x1; ++x)
                        if (isInk(ink, x, y)) return true;
                    return false;
                };
                // The stroke: its rows from the first inked one down to a white
                // one or to its box's bottom, where a line under it may start.
                int first = plat::toInt32(bar.Top * s.scale);
                const int end = base + 1;
                while (first < end && !inked(first)) ++first;
                int last = first;
                while (last + 1 < end && inked(last + 1)) ++last;
                first -= base;
                last -= base;
                rows.emplace_back(first, last);
                ++bars;
            }
            for (const auto& [top, bottom] : rows) {
                EXPECT_EQ(top, rows.front().first) << "line " << line << ": bars at two heights";
                EXPECT_NEAR(top, before.barTop, 1) << "line " << line;
                EXPECT_NEAR(bottom, before.barBottom, 1) << "line " << line;
            }
        }
        EXPECT_GT(bars, 0);
    }
};

}  // namespace

TEST_F(NoteRows, ComeNoNearerTheLyricsThanBeforeAndKeepTheirBarLinesWhereTheyStood) {
    for (const Case& c : Cases) {
        open(c.face, c.points);
        for (const auto& [s, before] : {std::pair{&Picture, c.picture}, std::pair{&Sheet, c.sheet}}) {
            SCOPED_TRACE(QString::fromUtf16(c.face).toStdString() + " " + std::to_string(c.points) + " pt, " +
                         s->name);
            const Nearness now = nearness(*s);
            EXPECT_LE(now.touching, before.before.touching);
            if (before.before.white >= 1) EXPECT_GE(now.white, 1);
            EXPECT_GE(now.white, before.before.white);
            expectBars(*s, before);
        }
    }
}
