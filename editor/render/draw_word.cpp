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

// A symbol that carries duration lines carries those of the nearest note in
// its direction, at that note's height.
struct LineSource {
    bool carriesLines = false;
    const aWordInfo* note = nullptr;  // none when no note lies that way
};

LineSource lineSourceOf(const DocumentState& d, int32_t w) {
    const char16_t ch = static_cast<char16_t>(static_cast<uint16_t>(wordAt(d, w).WdAsc));
    const bool looksBack = std::u16string_view(u"*+,DGH").find(ch) != std::u16string_view::npos;
    const bool looksAhead = std::u16string_view(u"abcdef").find(ch) != std::u16string_view::npos;
    LineSource source{looksBack || looksAhead};
    if (looksBack) {
        for (int32_t k = w; k >= 0 && !source.note; --k)
            if (wordAt(d, k).IsJpGcCtl == KindNote) source.note = &wordAt(d, k);
    } else if (looksAhead) {
        for (int32_t k = w + 1; k < d.FileInfo.WordCount && !source.note; ++k)
            if (wordAt(d, k).IsJpGcCtl == KindNote) source.note = &wordAt(d, k);
    }
    return source;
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
    // A notation sign among notes of a text face (a bar line after typed
    // notes) stands on their baseline, as their dots and lines do, so a bar
    // still reaches under their lines.
    const mLogFont drawn = DrawnFont(d, word);
    float drop = 0;
    if (word.IsJpGcCtl == KindSymbol && drawn.FontTblIndex == d.FileInfo.BaseFontTblIndex)
        for (int32_t k = w - 1; k >= 0; --k)
            if (wordAt(d, k).IsJpGcCtl == KindNote) {
                mLogFont note = DrawnFont(d, wordAt(d, k));
                note.lfHeight = drawn.lfHeight;
                drop = static_cast<float>(NotationBaselineDrop(dc, note));
                break;
            }
    SelectWordFont(dc, drawn);

    const std::u16string text = drawnText(d, w);
    const Rect box{toInt32(word.Left), toInt32(word.Top - word.UpSpace + drop),
                   toInt32(word.Left + word.WdSize.cx), toInt32(word.Bottom - word.UpSpace + drop)};
    if (!inGrace) {
        dc.drawText(text, box, CharFormat);
        if (word.Yc != 0) DrawYcLines(dc, w, line, false);
        if (word.YG != 0) DrawYgDots(dc, w);
    } else if (word.Yc != 0) {
        // The grace-note drawer draws the glyph small; the lines stay here.
        DrawYcLines(dc, w, line, true);
    }
}

int32_t DrawEditWin::NotationBaselineDrop(Dc& dc, const mLogFont& digit) {
    if (digit.FontTblIndex == d.FileInfo.BaseFontTblIndex) return 0;
    mLogFont notation = digit;
    notation.FontTblIndex = d.FileInfo.BaseFontTblIndex;
    SelectWordFont(dc, digit);
    const int32_t own = dc.textMetrics().tmDescent;
    SelectWordFont(dc, notation);
    return dc.textMetrics().tmDescent - own;
}

void DrawEditWin::selectBaseFont(Dc& dc, int32_t w) {
    mLogFont font = wordAt(d, w).nLogFont;
    font.FontTblIndex = d.FileInfo.BaseFontTblIndex;
    SelectWordFont(dc, font);
}

void DrawEditWin::DrawYgDots(Dc& dc, int32_t w) {
    const aWordInfo& word = wordAt(d, w);
    float offset = 0;
    if (word.YG >= 1 && word.YG <= 3) {
        offset = FontEntryOf(d, word.nLogFont.FontTblIndex).hYg * static_cast<float>(word.nLogFont.lfHeight) /
                     20.4f -
                 word.UpSpace;
    } else if (word.YG >= 4 && word.YG <= 6) {
        offset = LowDotOffset(w) - word.UpSpace;
    } else {
        return;
    }
    offset += static_cast<float>(NotationBaselineDrop(dc, DrawnFont(d, word)));
    selectBaseFont(dc, w);
    const Rect box{toInt32(word.Left), toInt32(offset + word.Top), toInt32(word.Left + word.WdSize.cx),
                   toInt32(offset + word.Bottom)};
    dc.drawText(glyph(static_cast<int16_t>(35 + word.YG)), box, CharFormat);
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
    const LineSource source = lineSourceOf(d, w);
    if (!source.carriesLines) return 0;
    const aWordInfo* note = source.note;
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
    const aWordInfo& word = wordAt(d, w);
    float offset = 0;
    switch (word.IsJpGcCtl) {
        case KindNote:
        case KindText:
            offset =
                YcLineOffset(i) + static_cast<float>(NotationBaselineDrop(dc, DrawnFont(d, wordAt(d, i))));
            break;
        case KindSymbol:
            offset = SpecialYcLineOffset(i);
            // As the note's own lines stand, so the two meet.
            if (const aWordInfo* note = lineSourceOf(d, i).note)
                offset += static_cast<float>(NotationBaselineDrop(dc, DrawnFont(d, *note)));
            break;
        default:
            break;
    }
    selectBaseFont(dc, i);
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
