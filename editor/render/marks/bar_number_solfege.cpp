// The boxed bar number and the translucent solfège digit.
#include "editor/document/document_state.h"
#include "editor/document/general.h"
#include "editor/layout/measure.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/gdip_primitives.h"
#include "editor/render/marks/mark_geometry.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/font.h"
#include "platform/gdiplus/graphics.h"

namespace {

constexpr uint32_t BarNumberFrame = 0xFF000000;  // black, a hairline on paper too
constexpr uint32_t SolfegeAlpha = 0xBB;          // the note under the digit shows through
constexpr int32_t DefaultSolfegePercent = 55;

}  // namespace

void DrawEditWin::DrawXiaoJieXuHao(plat::gdi::Dc& dc, plat::gdiplus::Graphics& graphics, int32_t word,
                                   std::u16string_view text, int32_t h, int32_t v) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    selectSongTiFont(dc, word, 0.8f);
    const SIZEF size = MeasureTextGdi(d, MarkLogFont, text);
    const double left = w.Left - MarkSteps(h, w.nLogFont.lfHeight);
    const double dy = MarkSteps(v, w.nLogFont.lfHeight);
    // The frame is the measured text, its lower edge on the text's bottom.
    GdipDashRect(graphics, MarkPixel(left), MarkPixel(w.Bottom - w.UpSpace - size.cy + dy),
                 MarkPixel(size.cx), MarkPixel(size.cy), BarNumberFrame, plat::gdiplus::DashStyleCustom, 1,
                 plat::gdiplus::UnitPixel);
    dc.drawText(text, WordMarkBox(w, left, left + size.cx, dy), MarkTextFormat | plat::gdi::DtCenter);
}

void DrawEditWin::DrawSolfege(plat::gdiplus::Graphics& graphics, int32_t word, std::u16string_view digit,
                              int32_t v) {
    const aWordInfo& w = d.WordInfo.at(static_cast<size_t>(word));
    // The glyph's height at the scale of this pass: the zoom on screen, the
    // printer's scale on paper. The new-document header's size 0 is a digit
    // small enough to stand clear of its note at the menu's raise.
    const double glyphHeight = w.WdSize.cy * static_cast<double>(d.PageInfo.nScale);
    const int32_t percent = d.FileInfo.CMScale == 0 ? DefaultSolfegePercent : d.FileInfo.CMScale;
    const double dy = MarkSteps(v, w.nLogFont.lfHeight);
    const double top = w.Bottom - glyphHeight + dy;

    const Rgb rgb = ColorToRGB(colourOf(w.cf));
    const uint32_t colour =
        SolfegeAlpha << 24 | uint32_t(rgb.red) << 16 | uint32_t(rgb.green) << 8 | uint32_t(rgb.blue);
    const plat::gdiplus::Font font = plat::gdiplus::Font::fromLogFont(
        MakeTextLogFont(d.NotationFontName, MarkPixel(glyphHeight * percent / 100), 0, 0));
    const plat::gdiplus::StringFormat format{plat::gdiplus::StringFormatFlagsNoClip,
                                             plat::gdiplus::StringAlignmentCenter,
                                             plat::gdiplus::StringAlignmentNear};
    const plat::gdiplus::RectF layout{w.Left, static_cast<float>(top - w.UpSpace), w.WdSize.cx,
                                      static_cast<float>(glyphHeight)};
    graphics.drawString(digit, font, layout, format, plat::gdiplus::Brush::solid(colour));
}
