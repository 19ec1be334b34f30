#include "editor/layout/line_breaker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "editor/document/clamp16.h"
#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/line_align.h"
#include "editor/layout/part_info.h"
#include "tools/records/LayoutRecords.h"

namespace {

// The dash that lengthens a note shares its code with the paragraph mark.
constexpr int16_t DashCode = 45;

const aWordInfo& wordAt(const DocumentState& d, int32_t k) { return d.WordInfo.at(static_cast<size_t>(k)); }

// The unit of the first-line indent: the paragraph's second word, or its
// mark when the paragraph is empty. Both layouts take the same word.
double indentUnit(const DocumentState& d, int32_t paraFirstWord) {
    const bool hasSecond = !IsPartCtlWord(d, paraFirstWord) && paraFirstWord + 1 < d.FileInfo.WordCount;
    return wordAt(d, hasSecond ? paraFirstWord + 1 : paraFirstWord).WdSize.cx;
}

bool hasGraceMark(const DocumentState& d, int32_t word) {
    return GetExtralByType(d, word, GraceMark).IndexType == GraceMark;
}

// Space above a paragraph's first line: its spacing before plus the previous
// paragraph's spacing after.
float paragraphUpSpace(const DocumentState& d, int32_t part) {
    int32_t sum = PartAt(d, part).SpacingBefore;
    if (part > 0) sum += PartAt(d, part - 1).SpacingAfter;
    return static_cast<float>(clamp16(sum)) * d.PxPerTenthMm;
}

int16_t addCount(int16_t n, int delta) { return clamp16(static_cast<double>(n) + delta); }

}  // namespace

void GetPartIndent(DocumentState& d, int32_t part, int32_t paraFirstWord) {
    const aPartInfo& info = PartAt(d, part);
    const double P = d.PxPerTenthMm;
    const double L = info.LeftIndentation * P + d.WriteLeftPx;
    const double character = indentUnit(d, paraFirstWord);
    const double indent = info.FirstLineIndentation / 10.0 * character;
    double firstLeft = L;
    double left = L;
    if (info.FirstLineIndentation >= 0)
        firstLeft += indent;
    else
        left -= indent;
    const double writeEnd = static_cast<double>(d.WriteWidth) + d.WriteLeftPx;
    double right = writeEnd - info.RightIndentation * P;
    d.ParaEndsAtPaper = false;
    if (d.WriteWidth > 0) {
        // Indents a smaller page, wider margins or a stored file leave beyond
        // what the page holds are bounded here, the stored values kept: a
        // line starts on the page with the room for one character the
        // paragraph dialog leaves, and ends no nearer than that character
        // after its start; a right limit past the paper's edge (the right
        // margin being as wide as the left one) stands at that edge, where
        // the lines are then kept on the paper. Only the writing area and the
        // indent's own unit count, so every layout of the paragraph agrees.
        const double room = std::min(character, static_cast<double>(d.WriteWidth));
        const auto onLine = [last = writeEnd - room](double x) { return std::max(0.0, std::min(x, last)); };
        firstLeft = onLine(firstLeft);
        left = onLine(left);
        right = std::max(right, std::max(firstLeft, left) + room);
        const double paperEdge = writeEnd + d.WriteLeftPx;
        if (right > paperEdge) {
            right = paperEdge;
            d.ParaEndsAtPaper = true;
        }
    }
    d.ParaFirstLeft = clamp16(firstLeft);
    d.ParaLeft = clamp16(left);
    d.ParaRightLimit = clamp16(right);
}

aPartInfo FitIndents(const DocumentState& d, int32_t paraFirstWord, const aPartInfo& kept, aPartInfo wanted) {
    const double character = indentUnit(d, paraFirstWord);
    // Pixels per stored tenth: of a millimetre for the margins, of a
    // character for the first line, which takes its width either way.
    struct Indent {
        int16_t aPartInfo::*field;
        double pixels;
    };
    const Indent indents[] = {{&aPartInfo::LeftIndentation, d.PxPerTenthMm},
                              {&aPartInfo::RightIndentation, d.PxPerTenthMm},
                              {&aPartInfo::FirstLineIndentation, character / 10.0}};
    auto width = [](const Indent& i, int16_t value) {
        return (i.field == &aPartInfo::FirstLineIndentation ? std::abs(value) : value) * i.pixels;
    };
    double free = static_cast<double>(d.WriteWidth) - character;
    std::vector<const Indent*> changed;
    for (const Indent& i : indents) {
        if (wanted.*i.field == kept.*i.field)
            free -= width(i, kept.*i.field);
        else
            changed.push_back(&i);
    }
    // In the dialog's order, each changed indent takes what the others leave.
    for (const Indent* i : changed) {
        int16_t& value = wanted.*i->field;
        if (width(*i, value) > free) {
            const double most = i->pixels > 0 ? std::max(0.0, std::floor(free / i->pixels)) : 0.0;
            value = static_cast<int16_t>(value < 0 ? -most : most);
        }
        free -= width(*i, value);
    }
    return wanted;
}

bool IsLastWordOfPart(const DocumentState& d, int32_t word) {
    if (word >= d.FileInfo.WordCount - 1) return true;
    return !IsPartCtlWord(d, word) && IsPartCtlWord(d, word + 1);
}

bool NotDashPair(const DocumentState& d, int32_t word) {
    const bool nextIsDash = word + 1 < d.FileInfo.WordCount && wordAt(d, word + 1).WdAsc == DashCode;
    return wordAt(d, word).WdAsc != DashCode && !nextIsDash;
}

int32_t FormatLines(DocumentState& d, int32_t first, int32_t last, int32_t firstPart) {
    auto& lines = d.NewLineList;
    lines.assign(1, aLineInfo{});
    int32_t i = 0;                 // current line
    int32_t p = first;             // first word of the current paragraph
    int32_t part = firstPart - 1;  // the current paragraph
    int32_t attrs = 0;             // the paragraph whose attributes apply
    int32_t paraFirstLine = 0;
    int32_t c = first;
    while (c <= last) {
        if (c == p) {
            // Words after the last mark take the first paragraph's attributes.
            attrs = ++part < d.PartCount ? part : 0;
            GetPartIndent(d, attrs, c);
            aLineInfo& ln = lines[static_cast<size_t>(i)];
            ln.Start = c;
            ln.Part = part;
            ln.Left = ln.Right = d.ParaFirstLeft;
            ln.LineUpSpace = paragraphUpSpace(d, attrs);
            paraFirstLine = i;
        }
        const aWordInfo& w = wordAt(d, c);
        aLineInfo& ln = lines[static_cast<size_t>(i)];
        ln.Length += 1;
        if (std::abs(w.ShuPai.Number) <= 1) {
            ln.Right += w.WdSize.cx;
            if (!InGroup38(d, c)) {
                ln.NormalSpaceNum = addCount(ln.NormalSpaceNum, 1);
                ln.Right += w.WdSpace;
            }
            const int64_t height = std::min<int64_t>(std::abs(int64_t{w.nLogFont.lfHeight}),
                                                     std::numeric_limits<int32_t>::max());
            ln.WordHeight = std::max(ln.WordHeight, static_cast<int32_t>(height));
        }

        // A grace note never ends a line by width; the word after it does.
        const bool full = ln.Right >= static_cast<float>(d.ParaRightLimit) && !hasGraceMark(d, c);
        const bool isMark = IsPartCtlWord(d, c);
        int32_t next = c + 1;
        bool paragraphEnds = false;
        if (full && isMark) {
            ln.IsAllLine = VbTrue;
            ln.LineIsCtl = VbTrue;
            ln.NormalSpaceNum = addCount(ln.NormalSpaceNum, -1);
            ln.Right -= w.WdSize.cx;
            paragraphEnds = true;
        } else if (full && c + 1 <= last && IsLastWordOfPart(d, c)) {
            // The mark joins the full line, so no line holds a mark alone.
            ln.IsAllLine = VbTrue;
            ln.LineIsCtl = VbTrue;
            ln.Length += 1;
            next = c + 2;
            paragraphEnds = true;
        } else if (full && NotDashPair(d, c)) {
            ln.IsAllLine = VbTrue;
            ln.LineIsCtl = VbFalse;
            aLineInfo open;
            open.Start = c + 1;
            open.Part = part;
            open.LineUpSpace = static_cast<float>(PartAt(d, attrs).LineSpace) * d.PxPerTenthMm;
            open.Left = open.Right = d.ParaLeft;
            lines.push_back(open);
            ++i;
        } else if (isMark) {
            ln.IsAllLine = VbFalse;
            ln.LineIsCtl = VbTrue;
            ln.NormalSpaceNum = addCount(ln.NormalSpaceNum, -1);
            ln.Right -= w.WdSize.cx;
            paragraphEnds = true;
        }
        if (paragraphEnds) {
            AlignLines(d, attrs, paraFirstLine, i);
            p = next;
            lines.emplace_back();
            ++i;
        }
        c = next;
    }
    lines.resize(static_cast<size_t>(i));
    return i;
}
