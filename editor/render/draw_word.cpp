// The main character of a word with its octave dots and duration lines, and
// the staff braces.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "editor/document/document_state.h"
#include "editor/document/mark_slots.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "platform/fonts/glyphs.h"
#include "platform/numeric/numeric.h"
#include "platform/text/text.h"

using plat::toInt32;
using namespace plat::gdi;

namespace {

constexpr uint32_t CharFormat = DtNoClip | DtSingleLine | DtBottom | DtCenter;

// A paragraph mark is the dash of a held note; on screen it is light grey, so a
// line's end is not read as one. Printing and pictures draw it as a blank.
constexpr Colorref ParagraphMarkColour = rgb(200, 200, 200);

std::u16string glyph(int16_t code) { return plat::glyphCodeText({&code, 1}); }

// The octave dots' glyph: one to three dots over the note, four to six under it.
std::u16string YgDotsText(int16_t yg) { return glyph(static_cast<int16_t>(35 + yg)); }

bool hasGrace(const DocumentState& d, int32_t w) {
    return GetExtralByType(d, w, GraceMark).IndexType == GraceMark;
}

const aWordInfo& wordAt(const DocumentState& d, int32_t w) { return d.WordInfo.at(static_cast<size_t>(w)); }

// Symbols stored with the code of a key letter, told apart by their mark type
// and drawn from signs of their own that are as wide as the letters.
struct SharedCodeSign {
    int16_t type;
    int16_t code;
    char16_t sign;
};
constexpr SharedCodeSign SharedCodeSigns[] = {
    {62, 69, 0xF0C2},  // free meter, code of "E"
    {63, 71, 0xF0C1},  // slide up, code of "G"
    {69, 67, 0xF0C3},  // free-rhythm rest, code of "C"
};

// The text a word's character is drawn with.
std::u16string drawnText(const DocumentState& d, int32_t w) {
    const aWordInfo& word = wordAt(d, w);
    const aFontTbl& font = FontEntryOf(d, DrawnFont(d, word).FontTblIndex);
    if (word.IsJpGcCtl == KindSymbol && plat::isGlyphFont(font.FontName, font.fcharset))
        for (const SharedCodeSign& s : SharedCodeSigns)
            if (word.WdAsc == s.code && GetExtralByType(d, w, s.type).IndexType == s.type) return {s.sign};
    return WordText(d, word);
}

float hYcOf(const DocumentState& d, const aWordInfo& w) {
    return FontEntryOf(d, w.nLogFont.FontTblIndex).hYc;
}

}  // namespace

uint32_t DrawEditWin::colourOf(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(d.ColorTbl.size())) return 0;
    return d.ColorTbl[static_cast<size_t>(index)];
}

void DrawEditWin::DrawJpWord(Dc& dc, int32_t w, int32_t line) {
    const aWordInfo& word = wordAt(d, w);
    const bool inGrace = hasGrace(d, w);
    if (word.IsJpGcCtl == KindPartEnd) {
        dc.setTextColor(ParagraphMarkColour);
        CachedColourIndex = -1;  // the next word sets its own colour again
    } else if (word.cf != CachedColourIndex) {
        dc.setTextColor(colourOf(word.cf) & 0xFFFFFF);
        CachedColourIndex = word.cf;
    }
    // The DC compares the whole font it is given with the one it holds, so
    // consecutive words in the same font select nothing and a word whose font
    // differs in any field (a width, an escapement) gets its own.
    SelectWordFont(dc, DrawnFont(d, word));

    if (!inGrace) {
        dc.drawText(drawnText(d, w), WordGlyphBox(w), CharFormat);
        if (word.Yc != 0) DrawYcLines(dc, w, line, false);
        if (word.YG != 0) DrawYgDots(dc, w);
    } else if (word.Yc != 0) {
        // The grace-note drawer draws the glyph small; the lines stay here.
        DrawYcLines(dc, w, line, true);
    }
}

Rect DrawEditWin::WordGlyphBox(int32_t w) {
    const aWordInfo& word = wordAt(d, w);
    // Only digits move: a bar line or a dash typed among them stays where it stood.
    const bool digit = word.WdAsc >= '0' && word.WdAsc <= '7';
    const float raise = digit ? static_cast<float>(TextDigitPlacement(w).raise) : 0;
    return {toInt32(word.Left), toInt32(word.Top - word.UpSpace - raise), toInt32(word.Left + word.WdSize.cx),
            toInt32(word.Bottom - word.UpSpace - raise)};
}

int32_t DrawEditWin::NoteInkTop(int32_t w) {
    const aWordInfo& word = wordAt(d, w);
    const int32_t top =
        WordGlyphBox(w).bottom - GlyphInkOf.ofText(WordLogFont(d, DrawnFont(d, word)), drawnText(d, w)).top;
    if (word.YG < 1 || word.YG > 3) return top;
    mLogFont base = word.nLogFont;
    base.FontTblIndex = d.FileInfo.BaseFontTblIndex;
    const int32_t dots =
        YgDotsBox(w).bottom - GlyphInkOf.ofText(WordLogFont(d, base), YgDotsText(word.YG)).top;
    return std::min(top, dots);
}

DrawEditWin::DigitPlacement DrawEditWin::TextDigitPlacement(int32_t w) {
    const aWordInfo& word = wordAt(d, w);
    const mLogFont digit = DrawnFont(d, word);
    // The notation face's digits stand as the offsets place them, whichever
    // entry of the font table names it.
    if (word.IsJpGcCtl != KindNote ||
        FontEntryOf(d, digit.FontTblIndex).FontName == FontEntryOf(d, d.FileInfo.BaseFontTblIndex).FontName)
        return {};
    mLogFont notation = digit;
    notation.FontTblIndex = d.FileInfo.BaseFontTblIndex;
    const auto inkOf = [&](const mLogFont& font) {
        return GlyphInkOf.of(WordLogFont(d, font), [&](char16_t k) {
            aWordInfo probe = word;
            probe.WdAsc = static_cast<int16_t>(k);
            probe.nLogFont = font;
            return WordText(d, probe);
        });
    };
    const GlyphInk own = inkOf(digit), base = inkOf(notation);
    // Rounded once, so that the room keeps its proportion at every scale.
    const float step = static_cast<float>(-word.nLogFont.lfHeight) / 20.4f;
    const auto atLeast = [](float pixels) { return std::max(0, toInt32(pixels)); };
    DigitPlacement placement;
    placement.raise = atLeast(static_cast<float>(base.bottom - own.bottom) + TextDigitLowRoomSteps * step);
    placement.dotRise =
        atLeast(static_cast<float>(own.top + placement.raise - base.top) + TextDigitHighRoomSteps * step);
    return placement;
}

void DrawEditWin::selectBaseFont(Dc& dc, int32_t w) {
    mLogFont font = wordAt(d, w).nLogFont;
    font.FontTblIndex = d.FileInfo.BaseFontTblIndex;
    SelectWordFont(dc, font);
}

Rect DrawEditWin::YgDotsBox(int32_t w) {
    const aWordInfo& word = wordAt(d, w);
    float offset = 0;
    if (word.YG >= 1 && word.YG <= 3) {
        offset = FontEntryOf(d, word.nLogFont.FontTblIndex).hYg * static_cast<float>(word.nLogFont.lfHeight) /
                     20.4f -
                 word.UpSpace - static_cast<float>(TextDigitPlacement(w).dotRise);
    } else {
        offset = LowDotOffset(w) - word.UpSpace;
    }
    return {toInt32(word.Left), toInt32(offset + word.Top), toInt32(word.Left + word.WdSize.cx),
            toInt32(offset + word.Bottom)};
}

void DrawEditWin::DrawYgDots(Dc& dc, int32_t w) {
    const aWordInfo& word = wordAt(d, w);
    if (word.YG < 1 || word.YG > 6) return;
    selectBaseFont(dc, w);
    dc.drawText(YgDotsText(word.YG), YgDotsBox(w), CharFormat);
}

float DrawEditWin::LowDotOffset(int32_t w) const {
    const aWordInfo& word = wordAt(d, w);
    if (word.Yc > 3) return 0;
    const float below = 12.0f + 2.0f * word.Yc;  // each duration line pushes the dots lower
    return (hYcOf(d, word) + below) * static_cast<float>(-word.nLogFont.lfHeight) / 20.4f;
}

float DrawEditWin::YcLineOffset(int32_t w) const {
    const aWordInfo& word = wordAt(d, w);
    return hYcOf(d, word) * static_cast<float>(-word.nLogFont.lfHeight) / 20.4f - word.UpSpace;
}

float DrawEditWin::SpecialYcLineOffset(int32_t w) const {
    const aWordInfo& word = wordAt(d, w);
    const char16_t ch = static_cast<char16_t>(static_cast<uint16_t>(word.WdAsc));
    const bool looksBack = std::u16string_view(u"*+,DGH").find(ch) != std::u16string_view::npos;
    const bool looksAhead = std::u16string_view(u"abcdef").find(ch) != std::u16string_view::npos;
    if (!looksBack && !looksAhead) return 0;
    // The lines stand at the height of the nearest note in that direction.
    const aWordInfo* note = nullptr;
    if (looksBack) {
        for (int32_t k = w; k >= 0 && !note; --k)
            if (wordAt(d, k).IsJpGcCtl == KindNote) note = &wordAt(d, k);
    } else {
        for (int32_t k = w + 1; k < d.FileInfo.WordCount && !note; ++k)
            if (wordAt(d, k).IsJpGcCtl == KindNote) note = &wordAt(d, k);
    }
    const float offset = note ? hYcOf(d, *note) * static_cast<float>(-note->nLogFont.lfHeight) / 20.4f
                              : FontEntryOf(d, d.FileInfo.BaseFontTblIndex).hYc *
                                    static_cast<float>(-word.nLogFont.lfHeight) / 20.4f;
    return offset - word.UpSpace;
}

float DrawEditWin::YcLineRight(int32_t w, int32_t line) const {
    const aWordInfo& word = wordAt(d, w);
    const float ownRight = word.Left + word.WdSize.cx;
    const aLineInfo& l = d.LineList.at(static_cast<size_t>(line));
    if (l.Start + l.Length == w + 1) return ownRight;
    if (word.ShuPai.Number < -1 || word.ShuPai.Number > 1) return ownRight;
    const aWordInfo& next = wordAt(d, w + 1);
    // Lines run on to the next note, so a beam under consecutive notes is unbroken.
    if (next.Yc != 0 && next.Left != word.Left) return next.Left;
    return ownRight;
}

void DrawEditWin::DrawYcLines(Dc& dc, int32_t w, int32_t line, bool inGrace) {
    int32_t i = w;
    if (inGrace) {
        while (i < d.FileInfo.WordCount - 1 && hasGrace(d, i)) ++i;
    }
    selectBaseFont(dc, i);
    const aWordInfo& word = wordAt(d, w);
    float offset = 0;
    switch (word.IsJpGcCtl) {
        case KindNote:
        case KindText:
            offset = YcLineOffset(i);
            break;
        case KindSymbol:
            offset = SpecialYcLineOffset(i);
            break;
        default:
            break;
    }
    const Rect box{toInt32(word.Left), toInt32(offset + word.Top), toInt32(YcLineRight(w, line)),
                   toInt32(offset + word.Bottom)};
    // Clipped to the box, so the lines are exactly as long as the box is wide.
    const std::u16string lines(10, static_cast<char16_t>(32 + word.Yc));
    dc.drawText(lines, box, DtSingleLine | DtBottom);
}

void DrawEditWin::DrawWordRange(Dc& dc, int32_t line, int32_t page) {
    const aLineInfo& l = d.LineList.at(static_cast<size_t>(line));
    for (int32_t w = l.Start; w < l.Start + l.Length; ++w) {
        if (CachedPrintPage != page) {
            SelectWordFont(dc, wordAt(d, w).nLogFont);
            CachedPrintPage = page;
        }
        DrawJpWord(dc, w, line);
    }
}

void DrawEditWin::DrawHwWord(Dc& dc, int32_t i) {
    static constexpr std::u16string_view kGlyphs = u"xwyvu";
    const aHwWordInfo& brace = d.HwWordInfo.at(static_cast<size_t>(i));
    if (brace.HwWordtype < 1 || brace.HwWordtype > 5) return;
    const std::u16string text(1, kGlyphs[static_cast<size_t>(brace.HwWordtype - 1)]);
    const int32_t height = toInt32(brace.Width / 0.4f);

    // The stretch that makes the glyph as long as the brace is tall, from one
    // measurement at a known width; bounded, so no size can make it run away.
    constexpr int32_t probe = 100;
    constexpr int32_t maxWidth = 20000;
    MakeExtralFont(d.NotationFontName, height, probe, 900);
    const float probeLength = MeasureTextGdi(d, MarkLogFont, text).cx;
    int32_t k = 1;
    if (probeLength > 0 && brace.Height > 0) {
        const double wanted = std::ceil(static_cast<double>(brace.Height) * probe / probeLength);
        k = static_cast<int32_t>(std::clamp(wanted, 1.0, static_cast<double>(maxWidth)));
    }
    MakeExtralFont(d.NotationFontName, height, k, 900);
    SelectWordFont(dc, MarkLogFont);
    const SIZEF cell = MeasureTextGdi(d, MarkLogFont, text);
    dc.setTextColor(colourOf(brace.cf) & 0xFFFFFF);
    dc.textOut(toInt32(brace.X - cell.cy * 4 / 15), toInt32(cell.cx + brace.Y), text);
}
