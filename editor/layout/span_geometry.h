// Room tests of spanning marks on the laid-out page, shared by editing and
// drawing so that both decide alike.
#pragma once

#include <cstdint>

struct DocumentState;

// True when the big glissando from the first word's right edge to the last
// word's left edge, between their vertical middles, has more than 24 page
// pixels for its arrow. Measured on the unzoomed page, so the answer does not
// depend on the display zoom: words that hold a pass's coordinates (zoomed,
// or scaled for a printer) give their scale, by which the distance is divided.
bool BigHuaYingFits(const DocumentState& d, int32_t first, int32_t last, double scale = 1);

// Whether a length on the page is longer than a limit, both taken back to
// zoom 1: a drawer that picks its form by it then draws one song the same
// way at every zoom, in pictures and on paper, even where notes stand right
// at the limit and the zoomed figures round either way.
bool LongerThan(double length, double limit, double scale);

// How far apart the centres of an arc's words stand by the spacing the song
// gives them: where the line left-aligned puts them, the room an alignment
// adds to the line's gaps left out. In the words' present units.
float SpacedDistance(const DocumentState& d, int32_t s, int32_t e);
// How much more spacing the first of two neighbouring notes under an arc
// carries than the second. The arc command widens that gap after proposing
// the arc's height, so the height was proposed for the first note spaced as
// the second: the distance it counts is the spaced one less this.
float FirstGapBeyondEnd(const DocumentState& d, int32_t s, int32_t e);

// The offset in steps the editor proposes for a whole slur between notes
// whose centres stand `dist` apart at the first one's font height: the top of
// the arc's box a font height and the arc's rise over its ends up, so that
// its ends stand just over the notes however far apart they are.
float ShortArcSteps(float dist, float lfHeight);
// The offset in steps the editor proposes for an arc over notes whose centres
// stand `spaced` apart, the first `width` wide, `beyond` of it the first
// gap's widening: a whole slur's for the distance less the widening while the
// notes are no more than three and a half widths apart (taken at zoom 1),
// else none, the pieces of a longer arc standing over its notes by themselves.
float ProposedArcSteps(float spaced, float beyond, float width, float lfHeight, double scale);
// How far the proposal lowers a whole slur's box for each pixel its notes'
// centres move apart: the box stands 30/24 of that distance tall, its top
// raised by as much less a fifteenth, so that its ends keep their height.
constexpr double ShortArcBoxRise = 30.0 / 24.0 / (1.0 + 2.0 / 28.0);
