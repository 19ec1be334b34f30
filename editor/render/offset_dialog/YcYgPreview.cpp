/*
 * Lays out sixteen digits on one line of a private document and has a DrawEditWin draw them with
 * dots and lines. Each DrawYcYgPreview call copies the fonts and scale, resets the words, measures
 * and places them, then draws all digits before the marks. The marks reach the drawer through the
 * words' YG and Yc fields, so these are set just before the drawing calls.
 */
#include "editor/render/offset_dialog/YcYgPreview.h"

#include "editor/layout/measure.h"

namespace {

constexpr float FirstX = 30;
constexpr float SampleTop = 40;

// One sample with dots and lines: its position, the dots (0 none, 1 to 3
// above, 4 to 6 below) and the duration lines.
struct SampleRow {
    int32_t position;
    int dots;
    int lines;
};

// Positions 14 and 15 show their digits alone.
constexpr SampleRow Rows[] = {
    {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0},  {4, 4, 0},  {5, 4, 1},  {6, 4, 2},
    {7, 4, 3}, {8, 0, 1}, {9, 5, 2}, {10, 5, 3}, {11, 4, 1}, {12, 4, 2}, {13, 6, 2},
};

}  // namespace

YcYgPreview::YcYgPreview(const DocumentState& doc) : doc_(doc) {
    // Sixteen words on one line, and the spare entry edits read.
    sample_.WordInfo.resize(SampleCount + 1);
    sample_.FileInfo.WordCount = SampleCount;
    aLineInfo line{};
    line.Length = SampleCount;
    sample_.LineList.assign(1, line);
    sample_.LineCount = 1;
}

void YcYgPreview::DrawYcYgPreview(plat::gdi::Dc& dc, const mLogFont& noteFont, const aFontTbl& entry,
                                  int32_t entryIndex) {
    sample_.FontTbl = doc_.FontTbl;
    // Only the copied table gets the edited entry, so the document's own stays as it was; at()
    // throws if entryIndex is outside it.
    sample_.FontTbl.at(static_cast<size_t>(entryIndex)) = entry;
    sample_.FileInfo.FontTblCount = doc_.FileInfo.FontTblCount;
    sample_.FileInfo.BaseFontTblIndex = doc_.FileInfo.BaseFontTblIndex;
    sample_.NotationFontName = doc_.NotationFontName;
    sample_.ScreenDpi = doc_.ScreenDpi;
    sample_.ZoomFactor = doc_.ZoomFactor;
    for (int32_t p = 0; p < SampleCount; ++p) {
        aWordInfo& w = sample(p);
        // Resetting the word also clears the YG and Yc left by the previous drawing.
        w = aWordInfo{};
        w.WdAsc = static_cast<int16_t>('0' + p % DigitCount);
        w.IsJpGcCtl = KindNote;
        w.nLogFont = noteFont;
    }
    // Measuring needs the fonts and scale copied above; eight sizes do for sixteen words, since p
    // = 9 shows the digit 1 again and takes DigitSize[1].
    for (int i = 0; i < DigitCount; ++i)
        DigitSize[static_cast<size_t>(i)] = MeasureWordGdip(sample_, sample(i));
    for (int32_t p = 0; p < SampleCount; ++p) {
        const auto at = static_cast<size_t>(p);
        // The previous word's width was set in the previous pass, so with digits 12 wide the
        // samples start at 30, 42, 54.
        SamplePos[at] = {p == 0 ? FirstX : SamplePos[at - 1].X + sample(p - 1).WdSize.cx, SampleTop};
        aWordInfo& w = sample(p);
        w.WdSize = DigitSize[at % DigitCount];
        w.Left = SamplePos[at].X;
        w.Top = SamplePos[at].Y;
        w.Right = w.Left + w.WdSize.cx;
        w.Bottom = w.Top + w.WdSize.cy;
    }
    drawer_.CachedColourIndex = -1;  // a cleared preview may come in a new context
    for (int32_t p = 0; p < SampleCount; ++p) DrawSampleText(dc, p);
    for (const SampleRow& row : Rows) DrawYgSample(dc, row.dots, row.lines, row.position);
}

void YcYgPreview::DrawSampleText(plat::gdi::Dc& dc, int32_t p) { drawer_.DrawJpWord(dc, p, 0); }

void YcYgPreview::DrawYgSample(plat::gdi::Dc& dc, int dots, int lines, int32_t p) {
    aWordInfo& w = sample(p);
    if (dots == 0) {
        DrawYcSample(dc, lines, p);
    } else if (dots >= 1 && dots <= 3) {
        w.YG = static_cast<uint8_t>(dots);
        drawer_.DrawYgDots(dc, p);
    } else if (dots >= 4 && dots <= 6) {
        // The lines go first because they set Yc: row {7, 4, 3} has Yc 3 by the time its low dot
        // is drawn.
        DrawYcSample(dc, lines, p);
        w.YG = static_cast<uint8_t>(dots);  // the page's drawer puts them under the lines
        drawer_.DrawYgDots(dc, p);
    }
}

void YcYgPreview::DrawYcSample(plat::gdi::Dc& dc, int lines, int32_t p) {
    if (lines < 1 || lines > 3) return;
    sample(p).Yc = static_cast<uint8_t>(lines);
    drawer_.DrawYcLines(dc, p, 0, false);
}
