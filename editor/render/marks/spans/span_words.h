// What the spanning-mark drawers share: the bounds of a word's laid-out line,
// the halves of a mark's packed value, the notation font at a height, and
// runs of a line glyph long enough to fill their box.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "editor/document/document_state.h"
#include "editor/render/marks/mark_geometry.h"

class DrawEditWin;
namespace plat::gdi {
class Dc;
}

// The top of the octave dots over a note, in steps over its cell's bottom
// before the font's offset for them moves them up: for one, two and three dots.
constexpr double OctaveDotsTop[] = {10.7, 14.1, 17.5};
// The white rows an arc keeps between its lowest ink and its notes' highest:
// one at least, and at larger scales as many as 1.5 pixels of the window's at
// zoom 1 come to.
constexpr double ArcGuard = 1.5;
inline int32_t GuardRows(double scale) {
    return std::max(1, static_cast<int32_t>(std::lround(ArcGuard * scale - 0.5)));
}
// How far an arc whose ink reaches down to `lowest` must rise to keep the
// guard over the notes' ink, whose highest row starts at `notesTop`: nothing
// when it stands clear. Ink reaching into a row darkens it, however little.
inline double RiseToGuard(double lowest, double notesTop, double scale) {
    const double limit = notesTop - GuardRows(scale);
    return lowest > limit ? lowest - limit : 0;
}

// The laid-out line that holds a word: its first and last word, and the last
// word a figure reaches to (the one before a closing paragraph mark).
struct SpanLine {
    int32_t index = 0;
    int32_t first = 0;
    int32_t last = 0;
    int32_t end = 0;
};
SpanLine SpanLineOf(const DocumentState& d, int32_t word);

inline const aWordInfo& SpanWord(const DocumentState& d, int32_t w) {
    return d.WordInfo.at(static_cast<size_t>(w));
}

// The low half of a packed value as a signed 16-bit number (outside that
// range it wraps), and the high half (an arithmetic shift).
inline int16_t LowWord(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t HighWord(int64_t v) { return static_cast<int32_t>(v >> 16); }

// Selects the notation font at the height (and width, escapement) as the mark
// font; the text colour is left alone.
void SelectSpanGlyphFont(DrawEditWin& view, const DocumentState& d, plat::gdi::Dc& dc, int32_t height,
                         int32_t width = 0, int16_t escapement = 0);

// At least `count` copies of the glyph, and as many more as it takes a run of
// glyphs `advance` wide to cover the box: a wide box is filled to its end.
std::u16string CoveringRun(uint16_t code, int64_t count, double boxWidth, double advance);

// Where the end piece of a span's closing part stands: as wide as the piece
// in the font given and centred on the end note, so that its curl comes down
// over the note and a run from the line's start can reach its left end.
struct PieceRange {
    double left = 0;
    double right = 0;
};
PieceRange EndPieceOver(DocumentState& d, const mLogFont& font, uint16_t piece, const aWordInfo& note);

// DrawText formats of the pieces: bottom-aligned single lines, clipped or not.
constexpr uint32_t ClippedBottom = plat::gdi::DtSingleLine | plat::gdi::DtBottom;
constexpr uint32_t FreeBottom = MarkTextFormat;

// Pieces bottom-aligned in the box and clipped at its ends only: the lines of
// slurs and brackets run high in the font's cell, which stands taller than a
// word's box on a line with no space above it.
void DrawPieces(plat::gdi::Dc& dc, std::u16string_view text, const plat::gdi::Rect& box, uint32_t align = 0);

// The glyphs of the pieces.
constexpr uint16_t SpanStartPiece = 0xF09C;
constexpr uint16_t SpanBodyPiece = 0xF09D;
constexpr uint16_t SlurEndPiece = 0xF09E;
constexpr uint16_t GlideEndPiece = 0xF09B;
constexpr uint16_t WholeSlurGlyph = 0xF0C9;
constexpr uint16_t GlideArrowHead = 0xF0CD;
constexpr uint16_t PadFingerSign = 0xF0CE;
constexpr uint16_t PressSign = 0xF0BD;
// How far below the top of its cell the line of the glyph-built pieces runs,
// as a share of the cell: the notation font draws it 1980 of its 2988 units
// above the cell's bottom (baseline 680 up).
constexpr double PieceLineDepth = (2988.0 - 680 - 1980) / 2988;
// The height of the line of the pieces standing in the band's box moved by
// dy, drawn in the font selected.
double PieceLine(const plat::gdi::Dc& dc, const aWordInfo& band, double dy);
// Stretched body runs hold this many pieces and are clipped to their box.
constexpr int32_t BodyRunLength = 80;
