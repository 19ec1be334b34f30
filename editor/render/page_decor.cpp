// Page background, page number, margin corners and word backgrounds, and the
// colour-table entry (0xAABBGGRR) as an anti-aliased drawing colour.
#include <string>

#include "editor/document/document_state.h"
#include "editor/document/tables.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/gdip_primitives.h"
#include "platform/numeric/numeric.h"
#include "platform/text/text.h"

using plat::toInt32;

namespace {

// 0xAABBGGRR as 0xAARRGGBB, the alpha kept: fills use it as opacity.
uint32_t argbKeepingAlpha(uint32_t entry) {
    // Red and blue swap places while alpha and green stay, so 0x80112233 becomes 0x80332211.
    return (entry & 0xFF00FF00u) | ((entry & 0xFFu) << 16) | ((entry >> 16) & 0xFFu);
}

constexpr uint32_t Opaque = 0xFF000000u;
constexpr uint32_t CornerGrey = 0xFF808080u;
constexpr int32_t CornerLength = 30;
constexpr int32_t TextureBackground = 5;

}  // namespace

uint32_t DrawEditWin::ArgbFromColorTbl(int32_t word) const {
    // Text and mark lines are drawn opaque whatever the entry's alpha.
    return argbKeepingAlpha(colourOf(d.WordInfo.at(static_cast<size_t>(word)).cf)) | Opaque;
}

// The picture is read again when TexturePath changes or after texture_ has been reset. The path is
// noted after the read, so a read that throws is tried again on the next call. The returned
// reference holds until the next reload.
const plat::gdiplus::Image& DrawEditWin::Texture() {
    if (!texture_ || textureOf_ != TexturePath) {
        texture_ = plat::gdiplus::Image::fromFile(TexturePath);
        textureOf_ = TexturePath;
    }
    return *texture_;
}

// Draws from 0,0 with no offsets of its own; the print path translates the graphics by the printer
// offsets before the call and resets it afterwards.
void DrawEditWin::DrawPageBackGround(plat::gdiplus::Graphics& graphics) {
    const double s = scale();
    if (d.PageInfo.BackGroundType == TextureBackground) {
        // The texture starts at the page's corner and repeats at its own size.
        GdipFillTexture(graphics, Texture(), plat::gdiplus::WrapModeTile, 0, 0,
                        static_cast<float>(s * d.PageWidthPx), static_cast<float>(s * d.PageHeightPx));
        return;
    }
    const uint32_t entry = colourOf(PresetColorIndex(d, d.PageInfo.BackGroundType, true));
    GdipFillRect(graphics, 0, 0, toInt32(s * d.PageWidthPx), toInt32(s * d.PageHeightPx),
                 argbKeepingAlpha(entry), plat::gdiplus::UnitPixel);
}

// n counts from 1, so callers pass the page index plus one. The offsets are in target pixels: zero
// on screen, the printable area's corner in print.
void DrawEditWin::DrawPageNumber(plat::gdi::Dc& dc, int32_t n, int32_t offsetX, int32_t offsetY) {
    const double s = scale();
    static constexpr int32_t cellHeights[] = {20, 15, 12};
    const int16_t size = d.PageInfo.PageNumberSize;
    mLogFont font;
    font.FontTblIndex = FontTblIndex(d, u"宋体");
    // A size outside 0 to 2 gets height 0 instead of reading past the table.
    font.lfHeight = size >= 0 && size <= 2 ? toInt32(cellHeights[size] * s) : 0;
    font.lfWeight = 900;
    SelectWordFont(dc, font);
    dc.setTextColor(0);
    FontCache.fontTblIndex = -1;  // the next word selects its own font again
    FontCache.colourIndex = -1;

    uint32_t format = 0;
    const bool odd = n % 2 == 1;
    switch (d.PageInfo.PagePosIndexType) {
        case 1:
            format = plat::gdi::DtCenter;
            break;
        case 2:
            format = plat::gdi::DtLeft;
            break;
        case 3:
            format = plat::gdi::DtRight;
            break;
        // Types 4 and 5 mirror each other: with 4, page 1 has its number at the left and page 2 at
        // the right.
        case 4:
            format = odd ? plat::gdi::DtLeft : plat::gdi::DtRight;
            break;
        case 5:
            format = odd ? plat::gdi::DtRight : plat::gdi::DtLeft;
            break;
        default:
            return;
    }
    // The strip is the lowest 75 page pixels. WriteLeftPx insets both sides, so a centred number
    // sits mid-page whatever the right margin: a width of 800 with an inset of 100 spans 100 to
    // 700 at scale 1.
    const plat::gdi::Rect box{
        toInt32(s * d.WriteLeftPx - offsetX), toInt32(s * d.PageHeightPx - s * 75 - offsetY),
        toInt32(s * (d.PageWidthPx - d.WriteLeftPx) - offsetX), toInt32(s * d.PageHeightPx - offsetY)};
    std::u16string text = u"-";
    text += plat::utf16(std::to_string(n));
    text += u'-';
    dc.drawText(text, box, format);
}

void DrawEditWin::DrawMarginCorner(plat::gdiplus::Graphics& graphics, int32_t offsetX, int32_t offsetY) {
    const double s = scale();
    const int32_t l = d.WriteLeftPx, t = d.WriteTopPx, r = d.WriteRightPx, b = d.WriteBottomPx;
    const int32_t n = CornerLength;
    // Two strokes per corner, both pointing away from the writing area, so they stay outside the
    // text.
    const int32_t lines[8][4] = {
        {l - n, t, l, t}, {l, t - n, l, t}, {r, t, r + n, t}, {r, t - n, r, t},
        {l - n, b, l, b}, {l, b, l, b + n}, {r, b, r + n, b}, {r, b, r, b + n},
    };
    // Scaling comes before the offset, so the arms grow with the zoom: at scale 2 with l = 100 and
    // no offset, the top left arm runs from 140 to 200. The stroke stays one pixel wide.
    auto x = [&](int32_t v) { return toInt32(v * s - offsetX); };
    auto y = [&](int32_t v) { return toInt32(v * s - offsetY); };
    for (const auto& line : lines)
        GdipLine(graphics, x(line[0]), y(line[1]), x(line[2]), y(line[3]), CornerGrey, 1,
                 plat::gdiplus::UnitPixel);
}

// The page's words must already be in target coordinates, because the fills use their edges
// without applying scale().
void DrawEditWin::FillWordBkColor(plat::gdiplus::Graphics& graphics, int32_t page) {
    const aPageInfo& p = d.PageList.at(static_cast<size_t>(page));
    std::vector<WordBkRun> runs;
    for (int32_t line = p.StartLine; line < p.StartLine + p.LengthLine; ++line) {
        const aLineInfo& l = d.LineList.at(static_cast<size_t>(line));
        // Starting afresh here keeps a run from spanning two lines.
        runs.clear();
        for (int32_t w = l.Start; w < l.Start + l.Length; ++w) {
            const int16_t cb = d.WordInfo.at(static_cast<size_t>(w)).cb;
            // Neighbours join when their colour index is equal: 3, 3, 5, 3 gives three runs, the
            // first covering two words.
            if (runs.empty() || runs.back().colour != cb)
                runs.push_back({w, w, cb});
            else
                runs.back().last = w;
        }
        FillWordBkRuns(graphics, runs);
    }
}

void DrawEditWin::FillWordBkRuns(plat::gdiplus::Graphics& graphics, const std::vector<WordBkRun>& runs) {
    for (const WordBkRun& run : runs) {
        const uint32_t colour = argbKeepingAlpha(colourOf(run.colour));
        const uint32_t alpha = colour >> 24;
        if (alpha == 0) continue;  // no background
        // An opaque fill reaches one pixel lower: Top 10 and Bottom 30 give a height of 21, but 20
        // when translucent.
        const int32_t taller = alpha == 0xFF ? 1 : 0;
        const aWordInfo& first = d.WordInfo.at(static_cast<size_t>(run.first));
        const aWordInfo& last = d.WordInfo.at(static_cast<size_t>(run.last));
        // The width is measured from this rounded edge, so the right side lands on the rounded
        // Right: 10.4 to 20.7 starts at 10, is 11 wide and ends at 21, where a run starting at
        // 20.7 begins.
        const int32_t x = toInt32(first.Left);
        GdipFillRect(graphics, x, toInt32(last.Top), toInt32(last.Right - x),
                     toInt32(last.Bottom - last.Top + taller), colour, plat::gdiplus::UnitPixel);
    }
}
