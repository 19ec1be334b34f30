// Slurs, ties and bows, and the glyph-built pieces the glides share: a whole
// slur glyph scaled between two close notes, else a start piece, a body piece
// stretched across the gap and an end piece; a span broken over lines shows
// its start part to the end of its line and its end part from the start of
// the end's line. The bow slur with dots adds a staccato dot under each note.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "editor/document/document_state.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/spans/span_words.h"
#include "platform/gdiplus/font.h"
#include "platform/gdiplus/graphics.h"

namespace {

constexpr int32_t DottedBowStart = 152;
constexpr int32_t DottedBowEnd = 153;
constexpr uint16_t DotGlyph = u'L';
// The packed dot distance is stored above this bias.
constexpr int64_t DotBias = 4194304;
// The offset the menus give a dotted bow (its low half) and a glide.
constexpr int32_t BowMenuOffset = 300;
constexpr int32_t GlideMenuOffset = 12;

// Each form of a span stands `room` steps higher than its offset says; a
// dotted bow's stored offset is `dottedLess` more than that. At the menus'
// values the arc's ends and the pieces then stand just over the notes and
// their dots.
struct SpanForm {
    int64_t room;
    int32_t dottedLess;
};
constexpr SpanForm ShortForm{TieRoomSteps, 277}, BuiltForm{SlurRoomSteps, 300},
    StartPartForm{SlurRoomSteps, 280}, EndPartForm{SlurRoomSteps, 280};
// The staccato dot's glyph: its centre's height above its cell's bottom and
// how far below the bow's line its centre stands, as shares of the cell.
constexpr double DotCentreHeight = (680.0 + 900) / 2988;
constexpr double DotDepth = 180.0 / 2988;
// The staccato dot's lowest ink under the bow's line, a share of its cell.
constexpr double DotInkDepth = (180.0 + 100) / 2988;
// The steps a bow's staccato dot keeps clear of an octave dot under it, so
// that the two read as a dot over a note and not as a higher octave.
constexpr double BowDotClearSteps = 4;

bool isGlide(int32_t type) { return type == 121 || type == 122 || (type >= 146 && type <= 149); }
bool isSlur(int32_t type) { return type == 72 || type == 73 || (type >= 150 && type <= 153); }

// The pixels by which the form of a span with the stored value V stands over
// the notes at a font height.
double offsetOf(int32_t V, bool dotted, const SpanForm& form, int32_t lfHeight) {
    return RoomSteps(LowWord(V) - (dotted ? form.dottedLess : 0), form.room, lfHeight);
}
// A dotted bow's offset at the menu's value in the form.
double menuBowOffset(const SpanForm& form, int32_t lfHeight) {
    return offsetOf(BowMenuOffset, true, form, lfHeight);
}
// A glide's offset counts pixels at zoom 1 in its pieces as in its arc, and at
// the menu's value its pieces stand just over the notes and their dots, as its
// arc does: a glide keeps its place when a line end breaks it.
double glideOffset(int32_t V, int32_t lfHeight, double scale) {
    return RoomSteps(0, GlidePieceRoomSteps, lfHeight) - (LowWord(V) - GlideMenuOffset) * scale;
}
// The distance the user moved the dots down, in screen pixels at zoom 1.
double dotDistance(int32_t V) { return HighWord(static_cast<int64_t>(V) - DotBias); }

// How far a dotted bow's dots reach under its line, in the font selected;
// nothing for other spans.
double dotsDepth(const plat::gdi::Dc& dc, int32_t type, int32_t V, double scale) {
    if (type != DottedBowStart && type != DottedBowEnd) return 0;
    return DotInkDepth * dc.textMetrics().tmHeight + dotDistance(V) * scale;
}

// The top of the cell of the pieces standing in the word's band, drawn in the
// font selected: the band can be lower or taller than the cell.
double pieceTop(const plat::gdi::Dc& dc, const aWordInfo& band, double dy) {
    return WordMarkBox(band, 0, 0, dy).bottom - dc.textMetrics().tmHeight;
}

// How far a dotted bow whose dots hang under `line` rises for the dots over
// the words to stand clear of their octave dots, in the font selected; over
// notes without dots above it stays. Taken where the menu's offset puts the
// bow, the rise is the same at every offset, so each step of it moves the bow.
double riseOverOctaveDots(const DocumentState& d, const plat::gdi::Dc& dc,
                          std::initializer_list<const aWordInfo*> words, double line) {
    const double dotBottom = line + dc.textMetrics().tmHeight * DotInkDepth;
    double rise = 0;
    for (const aWordInfo* w : words) {
        if (w->YG < 1 || w->YG > 3) continue;
        const double steps =
            FontEntryOf(d, w->nLogFont.FontTblIndex).hYg + OctaveDotsTop[w->YG - 1] + BowDotClearSteps;
        rise = std::max(rise, dotBottom - (w->Bottom - w->UpSpace + steps * w->nLogFont.lfHeight / 20.4));
    }
    return rise;
}

// A staccato dot of a dotted bow over the word, just under the bow's line at
// that height and moved down by `moved` pixels.
void drawBowDot(plat::gdi::Dc& dc, const aWordInfo& w, double line, double moved) {
    const double cell = dc.textMetrics().tmHeight;
    const double bottom = line + cell * (DotDepth + DotCentreHeight) + moved;
    dc.drawText(GlyphText(DotGlyph), MarkBox(w.Left, bottom - cell, w.Left + w.WdSize.cx, bottom),
                FreeBottom | plat::gdi::DtCenter);
}

}  // namespace

void DrawEditWin::DrawLianDunGongSpan(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t s,
                                      int32_t e, int32_t V, int32_t startType) {
    const aWordInfo& a = SpanWord(d, s);
    const aWordInfo& b = SpanWord(d, e);
    const bool dotted = startType == DottedBowStart;
    const float xs = a.Left + a.WdSize.cx / 2;
    const float xe = b.Left + b.WdSize.cx / 2;
    // The notes as their spacing sets them: room a dispersed line adds to
    // its gaps neither changes the arc's form nor its height.
    const float dist = SpacedDistance(d, s, e);
    // Reversed, too far apart, or stacked (no width to scale to): built of pieces.
    if (xe - xs <= 0 || dist <= 0 || LongerThan(dist, 3.5 * a.WdSize.cx, scale())) {
        DrawSpanOrnament(dc, s, e, V, startType);
        return;
    }
    const double h = dist * 30.0f / 24.0f;
    // The arc's ends stand a tenth of its box above the box's bottom. A slur's
    // offset places the box's top, the height the editor proposes for its
    // span; a dotted bow's places its ends, so its dots stand under them at
    // any span.
    const int32_t height = a.nLogFont.lfHeight;
    double y = a.Bottom + offsetOf(V, dotted, ShortForm, height);
    SelectSpanGlyphFont(*this, d, dc, height);
    if (dotted) {
        y -= h * 0.9;
        y -= riseOverOctaveDots(d, dc, {&a, &b}, a.Bottom - a.UpSpace + menuBowOffset(ShortForm, height));
    } else {
        // The offset was proposed for two neighbouring notes before the arc
        // command widened the first one's gap: the box stands as that
        // proposal put it, its ends where they stood.
        y -= FirstGapBeyondEnd(d, s, e) * ShortArcBoxRise;
    }
    // However low its offset puts it, the arc's ink, its ends' strokes
    // included, keeps the guard over its notes.
    const float x0 = a.Left + a.WdSize.cx / 4;
    const float x1 = b.Left + 3 * b.WdSize.cx / 4;
    const double ink = GdipScaledInkBottom(GlyphText(WholeSlurGlyph), x0, static_cast<float>(y - a.UpSpace),
                                           x1 - x0, static_cast<float>(h), d.NotationFontName);
    const double lowest =
        dotted ? std::max(ink, y - a.UpSpace + h * 0.9 + dotsDepth(dc, startType, V, scale())) : ink;
    y -= guardRise(lowest, NotesInkTop(s, e));
    GdipScaledText(graphics, GlyphText(WholeSlurGlyph), x0, static_cast<float>(y - a.UpSpace), x1 - x0,
                   static_cast<float>(h), d.NotationFontName, ArgbFromColorTbl(s));
    if (!dotted) return;
    setMarkColour(dc, s);
    const double ends = y - a.UpSpace + h * 0.9;
    for (const aWordInfo* w : {&a, &b}) drawBowDot(dc, *w, ends, dotDistance(V) * scale());
}

namespace {

// The font a text stretched to `height` is drawn in before it is stretched.
plat::gdiplus::Font scaledTextFont(const std::u16string& face, float height, int32_t dpi) {
    const auto em =
        static_cast<float>(std::lround(static_cast<double>(MarkPixel(height)) * 72 / std::max(dpi, 1)));
    return plat::gdiplus::Font(face, em);
}
const plat::gdiplus::StringFormat ScaledTextFormat{plat::gdiplus::StringFormatFlagsMeasureTrailingSpaces};

}  // namespace

void DrawEditWin::GdipScaledText(plat::gdiplus::Graphics& graphics, std::u16string_view text, float x,
                                 float y, float width, float height, const std::u16string& face,
                                 uint32_t argb) {
    if (width <= 0) return;
    const plat::gdiplus::Font font = scaledTextFont(face, height, d.ScreenDpi);
    if (font.emSize() <= 0 || font.status() != plat::gdiplus::Ok) return;
    plat::gdiplus::RectF measured{};
    graphics.measureString(text, font, {0, 0, 1000, 1000}, ScaledTextFormat, &measured);
    if (measured.Width <= 0 || measured.Height <= 0) return;
    const float sx = width / measured.Width;
    const float sy = height / measured.Height;
    const plat::gdiplus::TextRenderingHint hint = graphics.textRenderingHint();
    graphics.scaleTransform(sx, sy, plat::gdiplus::MatrixOrderPrepend);
    graphics.setTextRenderingHint(plat::gdiplus::TextRenderingHintAntiAlias);
    graphics.drawString(text, font, {x / sx, y / sy, measured.Width, measured.Height}, ScaledTextFormat,
                        plat::gdiplus::Brush::solid(argb));
    graphics.resetTransform();
    graphics.setTextRenderingHint(hint);
}

double DrawEditWin::GdipScaledInkBottom(std::u16string_view text, float x, float y, float width, float height,
                                        const std::u16string& face) {
    // Drawn alone at the same place within its pixel, the text inks the same
    // pixels moved by whole rows and columns: its anti-aliased edges and
    // whatever its outline's rendering adds are counted as the page shows them.
    const int pad = static_cast<int>(std::ceil(std::max(height, 1.0f))) + 2;
    const float left = std::floor(x), top = std::floor(y);
    MemDC scratch(QSize(static_cast<int>(std::ceil(std::max(width, 1.0f))) + 2 * pad,
                        static_cast<int>(std::ceil(std::max(height, 1.0f))) + 2 * pad));
    scratch.image().fill(Qt::white);
    InitGdipGraphics(scratch.graphics);
    GdipScaledText(scratch.graphics, text, x - left + static_cast<float>(pad),
                   y - top + static_cast<float>(pad), width, height, face, 0xFF000000);
    const InkedRows rows = InkedRowsOf(scratch.image());
    return rows.first > rows.last ? y : top - static_cast<float>(pad) + static_cast<float>(rows.last + 1);
}

void DrawEditWin::DrawSpanOrnament(plat::gdi::Dc& dc, int32_t s, int32_t e, int32_t V, int32_t startType) {
    const bool glide = isGlide(startType);
    if (!glide && !isSlur(startType)) return;
    const aWordInfo& a = SpanWord(d, s);
    const aWordInfo& b = SpanWord(d, e);
    const bool dotted = startType == DottedBowStart;
    const int32_t height = a.nLogFont.lfHeight;
    double dy = glide ? glideOffset(V, height, scale()) : offsetOf(V, dotted, BuiltForm, height);
    SelectSpanGlyphFont(*this, d, dc, b.nLogFont.lfHeight);
    setMarkColour(dc, s);
    if (dotted) dy -= riseOverOctaveDots(d, dc, {&a, &b}, PieceLine(dc, a, menuBowOffset(BuiltForm, height)));
    dy -= std::ceil(guardRise(piecesLowest(dc, a, dy, startType, V), NotesInkTop(s, e)));

    dc.drawText(GlyphText(SpanStartPiece), WordMarkBox(a, a.Left, a.Left + a.WdSize.cx, dy),
                FreeBottom | plat::gdi::DtRight);
    // The end piece over the end note, the body stretched up to it.
    const uint16_t endPiece = glide ? GlideEndPiece : SlurEndPiece;
    const PieceRange end = EndPieceOver(d, MarkLogFont, endPiece, b);
    dc.drawText(GlyphText(endPiece), WordMarkBox(a, end.left, end.right, dy), FreeBottom);
    if (dotted) {
        const double line = PieceLine(dc, a, dy);
        drawBowDot(dc, a, line, dotDistance(V) * scale());
        drawBowDot(dc, b, line, dotDistance(V) * scale());
    }
    drawStretchedBody(dc, a, a.Left + a.WdSize.cx, end.left, dy, b.nLogFont.lfHeight);
    if (glide)
        drawGlideSigns(dc, startType, (a.Left + a.WdSize.cx / 2 + b.Left + b.WdSize.cx / 2) / 2,
                       pieceTop(dc, a, dy), b.nLogFont.lfHeight);
}

void DrawEditWin::DrawHuXianArc(plat::gdi::Dc& dc, int32_t s, int32_t last, int32_t V, int32_t startType) {
    const bool glide = isGlide(startType);
    if (!glide && !isSlur(startType)) return;
    const aWordInfo& a = SpanWord(d, s);
    const aWordInfo& l = SpanWord(d, last);
    const bool dotted = startType == DottedBowStart;
    const int32_t height = a.nLogFont.lfHeight;
    double dy = glide ? glideOffset(V, height, scale()) : offsetOf(V, dotted, StartPartForm, height);
    SelectSpanGlyphFont(*this, d, dc, l.nLogFont.lfHeight);
    if (dotted) dy -= riseOverOctaveDots(d, dc, {&a}, PieceLine(dc, a, menuBowOffset(StartPartForm, height)));
    dy -= std::ceil(guardRise(piecesLowest(dc, a, dy, startType, V), NotesInkTop(s, last)));
    setMarkColour(dc, s);
    drawStretchedBody(dc, a, a.Left + a.WdSize.cx, l.Left + l.WdSize.cx, dy, l.nLogFont.lfHeight);
    SelectSpanGlyphFont(*this, d, dc, l.nLogFont.lfHeight);
    dc.drawText(GlyphText(SpanStartPiece), WordMarkBox(a, a.Left, a.Left + a.WdSize.cx, dy),
                FreeBottom | plat::gdi::DtRight);
    if (dotted) drawBowDot(dc, a, PieceLine(dc, a, dy), dotDistance(V) * scale());
    // The signs stand at the line's end, where the slide goes on.
    if (glide) drawGlideSigns(dc, startType, l.Left + l.WdSize.cx, pieceTop(dc, a, dy), l.nLogFont.lfHeight);
}

void DrawEditWin::DrawSpanContinue(plat::gdi::Dc& dc, int32_t first, int32_t e, int32_t V, int32_t endType) {
    const bool glide = isGlide(endType);
    if (!glide && !isSlur(endType)) return;
    const aWordInfo& f = SpanWord(d, first);
    const aWordInfo& b = SpanWord(d, e);
    const bool dotted = endType == DottedBowEnd;
    const int32_t height = b.nLogFont.lfHeight;
    double dy = glide ? glideOffset(V, height, scale()) : offsetOf(V, dotted, EndPartForm, height);
    SelectSpanGlyphFont(*this, d, dc, f.nLogFont.lfHeight);
    setMarkColour(dc, e);
    if (dotted) dy -= riseOverOctaveDots(d, dc, {&b}, PieceLine(dc, b, menuBowOffset(EndPartForm, height)));
    dy -= std::ceil(guardRise(piecesLowest(dc, b, dy, endType, V), NotesInkTop(first, e)));

    // The end piece over the end note, and an unstretched run from the line's
    // start clipped where that piece begins.
    const uint16_t endPiece = glide ? GlideEndPiece : SlurEndPiece;
    const PieceRange end = EndPieceOver(d, MarkLogFont, endPiece, b);
    const double piece = MeasureTextGdip(d, MarkLogFont, GlyphText(SpanBodyPiece)).cx;
    if (piece > 0) {
        const double box = end.left - f.Left;
        const int64_t n = static_cast<int64_t>(std::floor(box / piece)) + (glide || dotted ? 1 : 5);
        const double advance = MeasureTextGdi(d, MarkLogFont, GlyphText(SpanBodyPiece)).cx;
        DrawPieces(dc, CoveringRun(SpanBodyPiece, n, box, advance), WordMarkBox(b, f.Left, end.left, dy));
    }
    DrawPieces(dc, GlyphText(endPiece), WordMarkBox(b, end.left, end.right, dy));
    if (dotted) drawBowDot(dc, b, PieceLine(dc, b, dy), dotDistance(V) * scale());
}

double DrawEditWin::piecesLowest(const plat::gdi::Dc& dc, const aWordInfo& band, double dy, int32_t type,
                                 int32_t V) {
    const char16_t end = isGlide(type) ? GlideEndPiece : SlurEndPiece;
    const GlyphInk pieces = GlyphInkOf.ofText(WordLogFont(d, MarkLogFont),
                                              {char16_t(SpanStartPiece), char16_t(SpanBodyPiece), end});
    const double lowest = WordMarkBox(band, 0, 0, dy).bottom - pieces.bottom;
    return std::max(lowest, PieceLine(dc, band, dy) + dotsDepth(dc, type, V, scale()));
}

// One body piece stretched across the gap from left to right, in the band of
// the word: the font's width is the gap. A gap of no width draws nothing.
void DrawEditWin::drawStretchedBody(plat::gdi::Dc& dc, const aWordInfo& band, double left, double right,
                                    double dy, int32_t height) {
    const int32_t width = MarkPixel(right - left);
    if (width <= 0) return;
    SelectSpanGlyphFont(*this, d, dc, height, width);
    DrawPieces(dc, std::u16string(BodyRunLength, char16_t(SpanBodyPiece)),
               WordMarkBox(band, left, right, dy));
}
