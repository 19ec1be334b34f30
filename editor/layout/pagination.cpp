#include "editor/layout/pagination.h"

#include <algorithm>
#include <vector>

#include "editor/document/document_state.h"
#include "editor/document/splice.h"
#include "platform/numeric/numeric.h"

namespace {

// Pages being filled: the last one takes the next line while the height
// charged to it leaves room.
struct Filling {
    std::vector<aPageInfo> pages;
    int32_t used = 0;
};

const aLineInfo& lineAt(const DocumentState& d, int32_t i) { return d.LineList[static_cast<size_t>(i)]; }

void openPage(const DocumentState& d, Filling& f, int32_t line, int32_t startWord) {
    const aLineInfo& ln = lineAt(d, line);
    f.pages.push_back({line, 1, startWord, ln.Length});
    f.used = plat::toInt32(static_cast<double>(ln.WordHeight) + ln.LineUpSpace);
}

// Adds the line to the last page, or opens a page with it; true when it opened one.
bool place(const DocumentState& d, Filling& f, int32_t line) {
    const aLineInfo& ln = lineAt(d, line);
    // A line asks for room for two word heights but is charged one.
    const int32_t asked = plat::toInt32(2.0 * ln.WordHeight + f.used);
    if (ln.LineUpSpace + static_cast<double>(asked) > d.WriteHeight) {
        const aPageInfo& previous = f.pages.back();
        openPage(d, f, line, previous.StartWord + previous.LengthWord);
        return true;
    }
    aPageInfo& page = f.pages.back();
    page.LengthLine += 1;
    page.LengthWord += ln.Length;
    f.used = plat::toInt32(static_cast<double>(ln.LineUpSpace) + ln.WordHeight + f.used);
    return false;
}

void setWordTopBottom(DocumentState& d, const aLineInfo& ln) {
    for (int32_t k = ln.Start; k < ln.Start + ln.Length; ++k) {
        aWordInfo& w = d.WordInfo.at(static_cast<size_t>(k));
        const int32_t n = w.ShuPai.Number;
        // Each level of a stack is one step of the word's own height and gap.
        const float step = w.ShuPai.Space + w.WdSize.cy;
        const float levels = n > 0 ? static_cast<float>(n - 1) : n < 0 ? static_cast<float>(n + 1) : 0.0f;
        const float shift = n == 0 ? 0.0f : step * levels;
        w.Top = ln.Top - shift;
        w.Bottom = ln.Bottom - shift;
    }
}

// Stacks the page's lines from the top of the writing area, the first one
// with its space above repeated above its box.
void setTopBottom(DocumentState& d, const aPageInfo& page) {
    float top = 0;
    for (int32_t i = page.StartLine; i < page.StartLine + page.LengthLine; ++i) {
        aLineInfo& ln = d.LineList[static_cast<size_t>(i)];
        ln.Top = i == page.StartLine ? static_cast<float>(static_cast<double>(ln.LineUpSpace) + d.WriteTopPx)
                                     : top;
        ln.Bottom = static_cast<float>(static_cast<double>(ln.Top) + ln.WordHeight + ln.LineUpSpace);
        top = ln.Bottom;
        setWordTopBottom(d, ln);
    }
}

// The page that holds the line.
int32_t pageOfLine(const DocumentState& d, int32_t line) {
    const auto end = d.PageList.begin() + d.PageCount;
    const auto after = std::upper_bound(d.PageList.begin(), end, line,
                                        [](int32_t l, const aPageInfo& p) { return l < p.StartLine; });
    return static_cast<int32_t>(after - d.PageList.begin()) - 1;
}

bool sameBreaks(const aPageInfo& a, const aPageInfo& b) {
    return a.StartLine == b.StartLine && a.LengthLine == b.LengthLine;
}

}  // namespace

void FormatPages(DocumentState& d) {
    Filling f;
    f.pages.assign(1, aPageInfo{});
    for (int32_t i = 0; i < d.LineCount; ++i) place(d, f, i);
    d.PageList = std::move(f.pages);
    d.PageCount = static_cast<int32_t>(d.PageList.size());
    for (const aPageInfo& page : d.PageList) setTopBottom(d, page);
    d.ChangedSinceDrawn.Whole = true;
}

bool RepaginateFrom(DocumentState& d, int32_t firstLine, int32_t count, int32_t lineDelta,
                    int32_t wordDelta) {
    // The lines before firstLine broke as before, so the page holding the
    // last of them starts where it did.
    const int32_t first = firstLine > 0 ? std::max(pageOfLine(d, firstLine - 1), 0) : 0;
    Filling f;
    int32_t line = 0;
    if (first > 0) {
        line = d.PageList[static_cast<size_t>(first)].StartLine;
        openPage(d, f, line, d.PageList[static_cast<size_t>(first)].StartWord);
        ++line;
    } else {
        f.pages.assign(1, aPageInfo{});
    }
    // From a page that starts on an unchanged line where an old page started,
    // the old pages hold, moved along.
    int32_t resume = first + 1;
    for (; line < d.LineCount; ++line) {
        if (!place(d, f, line) || line < firstLine + count) continue;
        while (resume < d.PageCount && d.PageList[static_cast<size_t>(resume)].StartLine < line - lineDelta)
            ++resume;
        if (resume < d.PageCount && d.PageList[static_cast<size_t>(resume)].StartLine == line - lineDelta) {
            f.pages.pop_back();
            break;
        }
    }
    if (line >= d.LineCount) resume = d.PageCount;

    auto& pages = d.PageList;
    const auto replaced = pages.begin() + first;
    const bool moved = resume - first != static_cast<int32_t>(f.pages.size()) ||
                       !std::equal(f.pages.begin(), f.pages.end(), replaced, sameBreaks);
    Splice(pages, first, resume - first, f.pages.begin(), f.pages.end());
    d.PageCount = static_cast<int32_t>(pages.size());
    const int32_t end = first + static_cast<int32_t>(f.pages.size());
    for (int32_t p = end; p < d.PageCount; ++p) {
        pages[static_cast<size_t>(p)].StartLine += lineDelta;
        pages[static_cast<size_t>(p)].StartWord += wordDelta;
    }
    for (int32_t p = first; p < end; ++p) setTopBottom(d, pages[static_cast<size_t>(p)]);
    return moved;
}
