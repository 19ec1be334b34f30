/*
 * Fills pages with lines from the top of the document down, then derives the vertical boxes. The
 * three passes depend on their order: line boxes need the finished PageList, and word boxes are
 * shifted copies of the line boxes. Lines and words are referred to by start and length, so
 * LineList must already match WordInfo.
 */
#include "editor/document/pagination.h"

#include "editor/document/document_state.h"
#include "platform/numeric/numeric.h"

void FormatPages(DocumentState& d) {
    // Starting from one empty page gives a document without lines a PageCount of 1.
    d.PageList.assign(1, aPageInfo{});
    int32_t used = 0;  // height charged to the current page
    for (int32_t i = 0; i < d.LineCount; ++i) {
        const aLineInfo& ln = d.LineList[static_cast<size_t>(i)];
        // A line asks for room for two word heights but is charged one.
        const int32_t asked = plat::toInt32(2.0 * ln.WordHeight + used);
        // With WriteHeight 100, word height 20 and space above 5, the first three lines ask for
        // 45, 70 and 95 and fit, leaving used at 75. The fourth asks for 5 + 40 + 75 = 120 and
        // starts a new page.
        if (ln.LineUpSpace + static_cast<double>(asked) > d.WriteHeight) {
            NewPage(d, i);
            // NewPage has already counted this line, so only its height is charged here.
            used = plat::toInt32(static_cast<double>(ln.WordHeight) + ln.LineUpSpace);
        } else {
            aPageInfo& page = d.PageList.back();
            page.LengthLine += 1;
            page.LengthWord += ln.Length;
            used = plat::toInt32(static_cast<double>(ln.LineUpSpace) + ln.WordHeight + used);
        }
    }
    d.PageCount = static_cast<int32_t>(d.PageList.size());
    SetLineTopBottom(d);
    SetWordTopBottom(d);
}

void NewPage(DocumentState& d, int32_t line) {
    const aPageInfo previous = d.PageList.back();
    aPageInfo page;
    // The new page starts where the previous one ends, so the previous page's lengths must be
    // final by now.
    page.StartLine = previous.StartLine + previous.LengthLine;
    page.StartWord = previous.StartWord + previous.LengthWord;
    page.LengthWord = d.LineList[static_cast<size_t>(line)].Length;
    page.LengthLine = 1;
    d.PageList.push_back(page);
}

void SetLineTopBottom(DocumentState& d) {
    for (const aPageInfo& page : d.PageList) {
        // A page has no lines when the document has none, or when the first line was too tall even
        // for the empty first page.
        if (page.LengthLine < 1) continue;
        aLineInfo* ln = &d.LineList[static_cast<size_t>(page.StartLine)];
        // The page's first line has its space above repeated above its box.
        ln->Top = static_cast<float>(static_cast<double>(ln->LineUpSpace) + d.WriteTopPx);
        for (int32_t i = page.StartLine; i < page.StartLine + page.LengthLine; ++i) {
            ln = &d.LineList[static_cast<size_t>(i)];
            ln->Bottom = static_cast<float>(static_cast<double>(ln->Top) + ln->WordHeight + ln->LineUpSpace);
            // Tops are passed on only within a page; the next page's first line gets its own from
            // WriteTopPx.
            if (i + 1 < page.StartLine + page.LengthLine)
                d.LineList[static_cast<size_t>(i + 1)].Top = ln->Bottom;
        }
    }
}

void SetWordTopBottom(DocumentState& d) {
    for (int32_t i = 0; i < d.LineCount; ++i) {
        const aLineInfo& ln = d.LineList[static_cast<size_t>(i)];
        for (int32_t k = ln.Start; k < ln.Start + ln.Length; ++k) {
            aWordInfo& w = d.WordInfo.at(static_cast<size_t>(k));
            const int32_t n = w.ShuPai.Number;
            // Each level of a stack is one step of the word's own height and gap.
            const float step = w.ShuPai.Space + w.WdSize.cy;
            // Levels 1 and -1 both stay on the line. With a step of 12, Number 3 gives a shift of
            // 24 and moves the word up, while -3 gives -24 and moves it down.
            const float levels = n > 0 ? static_cast<float>(n - 1) : n < 0 ? static_cast<float>(n + 1) : 0.0f;
            const float shift = n == 0 ? 0.0f : step * levels;
            w.Top = ln.Top - shift;
            w.Bottom = ln.Bottom - shift;
        }
    }
}
