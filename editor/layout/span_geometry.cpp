/*
 * Answers questions about the span between two words: whether a shape has room, how far apart the
 * words are, and how many steps a short arc gets. The answers rest on the words' laid-out boxes,
 * so those must be set first. Limits are compared with the scale divided out.
 */
#include "editor/layout/span_geometry.h"

#include <cmath>

#include "editor/document/document_state.h"
#include "editor/layout/line_align.h"

namespace {

constexpr double BigHuaYingRoom = 24;

double middleY(const aWordInfo& w) {
    // With a negative lfHeight this goes up half a character: Bottom 100, UpSpace 4 and lfHeight
    // -32 give 80.
    return static_cast<double>(w.Bottom) - w.UpSpace + w.nLogFont.lfHeight / 2.0;
}

}  // namespace

bool BigHuaYingFits(const DocumentState& d, int32_t first, int32_t last, double scale) {
    const aWordInfo& a = d.WordInfo.at(static_cast<size_t>(first));
    const aWordInfo& b = d.WordInfo.at(static_cast<size_t>(last));
    const double dx = static_cast<double>(b.Left) - (static_cast<double>(a.Left) + a.WdSize.cx);
    const double dy = middleY(b) - middleY(a);
    return scale > 0 && std::hypot(dx, dy) / scale > BigHuaYingRoom;
}

bool LongerThan(double length, double limit, double scale) {
    // Whole 64ths of a pixel at zoom 1: finer than any layout places a note,
    // coarser than the error of zooming.
    const auto atZoomOne = [&](double x) { return std::round(x / scale * 64); };
    // At scale 1, 10.005 and 10 both round to 640 and count as equal, while 10.02 gives 641 and is
    // longer.
    return atZoomOne(length) > atZoomOne(limit);
}

float SpacedDistance(const DocumentState& d, int32_t s, int32_t e) {
    const aWordInfo& a = d.WordInfo.at(static_cast<size_t>(s));
    const aWordInfo& b = d.WordInfo.at(static_cast<size_t>(e));
    return b.Left + b.WdSize.cx / 2 - (a.Left + a.WdSize.cx / 2) - AlignmentRoom(d, s, e);
}

float FirstGapBeyondEnd(const DocumentState& d, int32_t s, int32_t e) {
    if (e != s + 1) return 0;
    return d.WordInfo.at(static_cast<size_t>(s)).WdSpace - d.WordInfo.at(static_cast<size_t>(e)).WdSpace;
}

float ShortArcSteps(float dist, float lfHeight) {
    // The constants come to 28/24, so with lfHeight -28 a dist of 0 gives 20.4 steps and a dist of
    // 24 gives 40.8.
    return 20.4f * (lfHeight - dist * (30.0f / 24.0f) / (1.0f + 2.0f / 28.0f)) / lfHeight;
}

float ProposedArcSteps(float spaced, float beyond, float width, float lfHeight, double scale) {
    if (lfHeight == 0 || spaced < 0 || LongerThan(spaced, 3.5 * width, scale)) return 0;
    return ShortArcSteps(spaced - beyond, lfHeight);
}
