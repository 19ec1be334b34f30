#include "editor/document/layout.h"

#include <stdexcept>

#include "editor/document/document_state.h"
#include "editor/document/line_breaker.h"
#include "editor/document/measure.h"
#include "editor/document/pagination.h"
#include "editor/document/part_info.h"
#include "editor/document/word_lookup.h"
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

// The first word of the paragraph that holds the word.
int32_t paragraphStart(const DocumentState& d, int32_t word) {
    for (int32_t k = word - 1; k >= 0; --k)
        if (IsPartCtlWord(d, k)) return k + 1;
    return 0;
}

// A grace group after its main note, at a paragraph's start, ties that word
// to the mark before it, so the previous paragraph's last line changes with
// it: such a paragraph is laid out from the paragraph before it.
int32_t firstWordWithTie(const DocumentState& d, int32_t word1) {
    return word1 > 0 && InGroup38(d, word1 - 1) ? paragraphStart(d, word1 - 1) : word1;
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
    const int32_t n = FormatLines(d, 0, d.FileInfo.WordCount - 1);
    d.LineList.assign(d.NewLineList.begin(), d.NewLineList.begin() + n);
    d.LineCount = n;
    d.NewLineList.assign(1, aLineInfo{});
}

void SetReformatRange(DocumentState& d, int32_t start, int32_t removed, int32_t added) {
    aInputDat& r = d.InputDat;
    r.iWord1 = firstWordWithTie(d, paragraphStart(d, start));
    r.iLine1 = start < 1 ? 0 : LineOfWord(d, r.iWord1);
    r.iWord2 = firstParagraphMarkFrom(d, start + removed);
    r.iLine2 = LineOfWord(d, r.iWord2);
    r.iAddLength = added;
    r.iDelLength = removed;
}

void FormatInput(DocumentState& d, aInputDat range) {
    if (range.iLine1 < 0 || range.iLine1 > range.iLine2 || range.iLine2 >= d.LineCount)
        throw std::out_of_range("edit range outside the laid-out lines");
    const int32_t oldLineCount = d.LineCount;
    MakePartList(d);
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
    const int32_t n = FormatLines(d, range.iWord1, lastWord);
    for (int32_t i = range.iLine2; i < d.LineCount; ++i) d.LineList[static_cast<size_t>(i)].Start += delta;

    // The edited paragraphs' old lines give way to the new ones; the lines
    // after them move as one block.
    auto& lines = d.LineList;
    lines.erase(lines.begin() + range.iLine1, lines.begin() + range.iLine2 + 1);
    lines.insert(lines.begin() + range.iLine1, d.NewLineList.begin(), d.NewLineList.begin() + n);
    d.LineCount = static_cast<int32_t>(lines.size());
    for (int32_t i = range.iLine1; i < range.iLine1 + n; ++i) {
        const aLineInfo* prev = i > 0 ? &lines[static_cast<size_t>(i - 1)] : nullptr;
        lines[static_cast<size_t>(i)].Start = prev ? prev->Start + prev->Length : 0;
    }
    d.LineCountChanged = d.LineCount != oldLineCount ? VbTrue : VbFalse;
    FormatPages(d);
    updateScrollRanges(d);
}

void FormatFromLine(DocumentState& d, aInputDat range) {
    if (range.iLine1 < 0 || range.iLine1 > d.LineCount)
        throw std::out_of_range("edit range outside the laid-out lines");
    MakePartList(d);
    const int32_t n = FormatLines(d, range.iWord1, d.FileInfo.WordCount - 1);
    d.LineList.resize(static_cast<size_t>(range.iLine1));
    d.LineList.insert(d.LineList.end(), d.NewLineList.begin(), d.NewLineList.begin() + n);
    d.LineCount = range.iLine1 + n;
    d.LineCountChanged = VbTrue;
    FormatPages(d);
    updateScrollRanges(d);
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
