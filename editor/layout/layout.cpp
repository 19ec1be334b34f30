#include "editor/layout/layout.h"

#include <algorithm>
#include <stdexcept>

#include "editor/document/caret_memory.h"
#include "editor/document/document_state.h"
#include "editor/document/splice.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/line_breaker.h"
#include "editor/layout/measure.h"
#include "editor/layout/pagination.h"
#include "editor/layout/part_info.h"
#include "editor/layout/source_lines.h"
#include "platform/numeric/numeric.h"
#include "tools/files/windows_zoom.h"
#include "tools/records/PaperSize.h"

namespace {

void updateScrollRanges(DocumentState& d) { d.ScrollInfo.InitPageScrollInfo(-1, -1, 1, d.PageCount); }

int32_t firstParagraphMarkFrom(const DocumentState& d, int32_t word) {
    for (int32_t k = word; k < d.FileInfo.WordCount; ++k)
        if (IsPartCtlWord(d, k)) return k;
    return d.FileInfo.WordCount - 1;
}

// A grace group after its main note, at a paragraph's start, ties that word
// to the mark before it, so the previous paragraph's last line changes with
// it: such a paragraph is laid out from the paragraph before it.
int32_t firstWordWithTie(const DocumentState& d, int32_t word1) {
    return word1 > 0 && InGroup38(d, word1 - 1) ? ParagraphStart(d, word1 - 1) : word1;
}

const aLineInfo& lineAt(const DocumentState& d, int32_t i) { return d.LineList.at(static_cast<size_t>(i)); }

// The paragraph marks up to the end of the line.
int32_t marksThrough(const aLineInfo& line) { return line.Part + (line.LineIsCtl != VbFalse ? 1 : 0); }

// Notes for the next refresh which lines the new ones change: the words of
// the old lines at the same places, and those of every line after them once
// words were added or removed.
void noteChangedLines(DocumentState& d, int32_t first, int32_t count, int32_t n, int32_t wordDelta) {
    LayoutChanges& c = d.ChangedSinceDrawn;
    if (n != count) {
        c.Whole = true;
        return;
    }
    for (int32_t k = 0; k < n; ++k) {
        const aLineInfo& was = lineAt(d, first + k);
        const aLineInfo& now = d.NewLineList[static_cast<size_t>(k)];
        if (now.Length != was.Length || now.Start != was.Start)
            c.FirstNotSame = std::min(c.FirstNotSame, first + k);
        if (now.Length != was.Length || now.Start != was.Start + wordDelta)
            c.LastNotShifted = std::max(c.LastNotShifted, first + k);
    }
    if (wordDelta == 0) return;
    if (first + n < d.LineCount) c.FirstNotSame = std::min(c.FirstNotSame, first + n);
    if (first > 0) c.LastNotShifted = std::max(c.LastNotShifted, first - 1);
}

// Puts the n new lines in place of count old ones at first; the lines after
// them move by the words and paragraph marks the edit added.
void spliceLines(DocumentState& d, int32_t first, int32_t count, int32_t n, const aInputDat& edit,
                 int32_t partDelta) {
    const int32_t wordDelta = edit.iAddLength - edit.iDelLength;
    noteChangedLines(d, first, count, n, wordDelta);
    FollowSourceLines(d, first, count, std::span(d.NewLineList).first(static_cast<size_t>(n)), edit);
    auto& lines = d.LineList;
    for (size_t i = static_cast<size_t>(first + count); i < lines.size(); ++i) {
        lines[i].Start += wordDelta;
        lines[i].Part += partDelta;
    }
    Splice(lines, first, count, d.NewLineList.begin(), d.NewLineList.begin() + n);
    d.LineCount = static_cast<int32_t>(lines.size());
}

}  // namespace

void FormatAll(DocumentState& d) {
    d.NotationFontName = d.FontTbl.at(static_cast<size_t>(d.FileInfo.BaseFontTblIndex)).FontName;
    d.SpanMarkSerial = 0;
    const VbGetWindowsZoom zoom;
    d.ZoomFactor = zoom.GetWindowsZoomPercentage(0) / 100.0;
    d.PxPerTenthMm = static_cast<float>(zoom.GetCurrentDpi(d.EditHwnd)) / 254.0f;
    SetPaperSize(d, d.PageInfo.PaperType);
    SetPageMargin(d);
    if (d.Host) {
        d.Host->MakeBackBuffer();
        d.Host->CreatePageDCs();
    }
    MakePartList(d);
    MeasureAllWords(d);
    FormatAllLines(d);
    FormatPages(d);
    d.ScrollInfo.InitPageScrollInfo(plat::toInt32(static_cast<double>(d.PageInfo.nScale) * d.PageWidthPx),
                                    plat::toInt32(static_cast<double>(d.PageInfo.nScale) * d.PageHeightPx), 1,
                                    d.PageCount);
}

void FormatAllAndDraw(DocumentState& d) {
    FormatAll(d);
    if (d.Host) d.Host->AfterFormatRefresh();
}

void FormatAllLines(DocumentState& d) {
    const int32_t n = FormatLines(d, 0, d.FileInfo.WordCount - 1, 0);
    d.LineList.assign(d.NewLineList.begin(), d.NewLineList.begin() + n);
    d.LineCount = n;
    d.NewLineList.assign(1, aLineInfo{});
}

void SetReformatRange(DocumentState& d, int32_t start, int32_t removed, int32_t added) {
    aInputDat& r = d.InputDat;
    r.iWord1 = firstWordWithTie(d, ParagraphStart(d, start));
    r.iLine1 = start < 1 ? 0 : LineOfWord(d, r.iWord1);
    r.iWord2 = firstParagraphMarkFrom(d, start + removed);
    r.iLine2 = LineOfWord(d, r.iWord2);
    r.iAddLength = added;
    r.iDelLength = removed;
    r.iEditWord = start;
}

void FormatInput(DocumentState& d, aInputDat range) {
    if (range.iLine1 < 0 || range.iLine1 > range.iLine2 || range.iLine2 >= d.LineCount)
        throw std::out_of_range("edit range outside the laid-out lines");
    const int32_t delta = range.iAddLength - range.iDelLength;
    // The words and lines before the range are as they were, so the range
    // can still reach back to a paragraph whose mark the edit newly tied.
    const int32_t tied = firstWordWithTie(d, range.iWord1);
    if (tied != range.iWord1) {
        range.iWord1 = tied;
        range.iLine1 = LineOfWord(d, tied);
    }
    // The next paragraph's first line holds the last edited paragraph's
    // spacing after, which the edit may have changed: it is laid out too.
    int32_t lastWord = range.iWord2 + delta;
    if (lastWord < d.FileInfo.WordCount - 1 && range.iLine2 + 1 < d.LineCount) {
        lastWord = firstParagraphMarkFrom(d, lastWord + 1);
        range.iLine2 = LineOfWord(d, lastWord - delta);
    }
    const int32_t oldCount = range.iLine2 - range.iLine1 + 1;
    const int32_t firstPart = lineAt(d, range.iLine1).Part;
    const int32_t partDelta = SplicePartList(d, firstPart, marksThrough(lineAt(d, range.iLine2)) - firstPart,
                                             range.iWord1, lastWord);
    const int32_t n = FormatLines(d, range.iWord1, lastWord, firstPart);
    spliceLines(d, range.iLine1, oldCount, n, range, partDelta);
    d.LineCountChanged = n != oldCount ? VbTrue : VbFalse;
    if (RepaginateFrom(d, range.iLine1, n, n - oldCount, delta)) d.ChangedSinceDrawn.Whole = true;
    updateScrollRanges(d);
    CaretLineFollowsLayout(d);
}

void FormatFromLine(DocumentState& d, aInputDat range) {
    if (range.iLine1 < 0 || range.iLine1 > d.LineCount)
        throw std::out_of_range("edit range outside the laid-out lines");
    MakePartList(d);
    const int32_t part = range.iLine1 > 0 ? marksThrough(lineAt(d, range.iLine1 - 1)) : 0;
    const int32_t n = FormatLines(d, range.iWord1, d.FileInfo.WordCount - 1, part);
    FollowSourceLines(d, range.iLine1, d.LineCount - range.iLine1,
                      std::span(d.NewLineList).first(static_cast<size_t>(n)), range);
    d.LineList.resize(static_cast<size_t>(range.iLine1));
    d.LineList.insert(d.LineList.end(), d.NewLineList.begin(), d.NewLineList.begin() + n);
    d.LineCount = range.iLine1 + n;
    d.LineCountChanged = VbTrue;
    FormatPages(d);
    updateScrollRanges(d);
    CaretLineFollowsLayout(d);
}

void SetPaperSize(DocumentState& d, int16_t paperType) {
    const PaperMm mm = paperOf(d.PageInfo, paperType);
    const double pxPerMm = 96.0 / 25.4;
    d.PageWidthPx = plat::toInt32(d.ZoomFactor * (pxPerMm * mm.width));
    d.PageHeightPx = plat::toInt32(pxPerMm * mm.height * d.ZoomFactor);
}

void SetPageMargin(DocumentState& d) {
    const double P = d.PxPerTenthMm;
    d.WriteLeftPx = plat::toInt32(P * d.PageInfo.PageMarginRect.Left);
    d.WriteRightPx = d.PageWidthPx - d.WriteLeftPx;
    d.WriteTopPx = plat::toInt32(P * d.PageInfo.PageMarginRect.Top);
    d.WriteBottomPx = d.PageHeightPx - d.WriteTopPx;
    d.WriteWidth = static_cast<float>(d.WriteRightPx - d.WriteLeftPx);
    d.WriteHeight = static_cast<float>(d.WriteBottomPx - d.WriteTopPx);
}
