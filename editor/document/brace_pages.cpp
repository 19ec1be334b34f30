/*
 * Shifts braces whose boxes miss their page. Each axis is first reduced to an ordered span, so a
 * negative width or height needs no special case. Corrections are added to the stored corner as
 * offsets, which keeps the size's direction. Page count and page pixel sizes must already be laid
 * out.
 */
#include "editor/document/brace_pages.h"

#include <algorithm>
#include <cmath>

#include "editor/document/document_state.h"

namespace {

// The brace's box along one axis, whichever way its size points.
struct Span {
    double from;
    double to;
};
Span spanOf(float at, float size) { return {std::min(at, at + size), std::max(at, at + size)}; }
// A box that only touches the page's edge counts as off it.
bool overlaps(Span s, double extent) { return s.to > 0 && s.from < extent; }
// How far the span moves to lie within [0, extent], or to start at 0 when it is longer.
double inside(Span s, double extent) {
    if (s.from < 0 || s.to - s.from > extent) return -s.from;
    return s.to > extent ? extent - s.to : 0;
}

}  // namespace

bool BringBraceOntoPage(const DocumentState& d, aHwWordInfo& brace) {
    const double scale = d.PageInfo.nScale;
    const double height = d.PageHeightPx, width = d.PageWidthPx;
    // Written as a negation so a NaN scale is refused too; the scale divides the gap below.
    if (!(scale > 0) || brace.iPage < 0 || brace.iPage >= d.PageCount) return false;
    const Span across = spanOf(brace.X, brace.Width), down = spanOf(brace.Y, brace.Height);
    const bool offAcross = !overlaps(across, width), offDown = !overlaps(down, height);
    if (!offAcross && !offDown) return false;
    if (offDown) {
        // Page pixels at zoom 1; the gap above each page is the screen's.
        const double gap = d.ScrollInfo.PageSpaceY() / scale;
        const double pitch = height + gap;
        const double top = brace.iPage * pitch + down.from;
        // Adding the gap assigns it to the page below. With height 1000 and gap 20, a top at 1010
        // on page 0 gives page 1 and y -10, which then becomes 0.
        const auto page = static_cast<int32_t>(
            std::clamp(std::floor((top + gap) / pitch), 0.0, static_cast<double>(d.PageCount - 1)));
        double y = top - page * pitch;
        if (y < 0) y = 0;
        // Reached only past the last page, where the clamp held the page number back.
        if (y >= height) y = std::max(0.0, height - (down.to - down.from));
        brace.iPage = page;
        brace.Y = static_cast<float>(brace.Y + (y - down.from));
    }
    if (offAcross) {
        const double x = across.to <= 0 ? 0 : std::max(0.0, width - (across.to - across.from));
        brace.X = static_cast<float>(brace.X + (x - across.from));
    }
    return true;
}

void BringBracesOntoPages(DocumentState& d) {
    // The stored count and the vector's size may differ, so both bound the loop.
    const auto count = static_cast<size_t>(std::max(d.FileInfo.HwWordCount, 0));
    for (size_t i = 0; i < count && i < d.HwWordInfo.size(); ++i) BringBraceOntoPage(d, d.HwWordInfo[i]);
}

void PutBraceWhollyOnPage(const DocumentState& d, aHwWordInfo& brace) {
    brace.X = static_cast<float>(brace.X + inside(spanOf(brace.X, brace.Width), d.PageWidthPx));
    brace.Y = static_cast<float>(brace.Y + inside(spanOf(brace.Y, brace.Height), d.PageHeightPx));
}

int32_t ShownPageOf(const DocumentState& d, const aHwWordInfo& brace) {
    return std::clamp(brace.iPage, 0, std::max(d.PageCount - 1, 0));
}
