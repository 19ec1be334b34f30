// The big glissando: a straight arrow from the right edge of the start note to
// the left edge of its end note, drawn when the two are far enough apart on
// the unzoomed page and on the same page. Drawing never changes the marks: a
// pair without room shows nothing until room returns.
#include <cmath>

#include "editor/document/document_state.h"
#include "editor/document/word_lookup.h"
#include "editor/layout/span_geometry.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/marks/spans/span_words.h"
#include "platform/gdiplus/graphics.h"

namespace {

constexpr int32_t GlissandoEnd = 145;
constexpr double HeadLength = 20;  // page pixels at zoom 1
constexpr double Pi = 3.1415926;

double middleY(const aWordInfo& w) { return w.Bottom - w.UpSpace + w.nLogFont.lfHeight / 2.0; }

}  // namespace

void DrawEditWin::DrawBigHuaYing(plat::gdiplus::Graphics& graphics, int32_t s, int16_t slot) {
    const int32_t pair = SpanWord(d, s).ExtralWordInfo.at(static_cast<size_t>(slot)).ExtralWordVal2;
    int32_t e = -1;
    for (int32_t j = s + 1; j < d.FileInfo.WordCount && e < 0; ++j)
        for (const aExtralWordInfo& m : SpanWord(d, j).ExtralWordInfo)
            if (m.IndexType == GlissandoEnd && m.ExtralWordVal2 == pair) e = j;
    // Only the page being drawn holds this pass's coordinates.
    if (e < 0 || PageOfWord(d, e) != PageOfWord(d, s)) return;
    if (!BigHuaYingFits(d, s, e, d.PageInfo.nScale)) return;
    const aWordInfo& a = SpanWord(d, s);
    const aWordInfo& b = SpanWord(d, e);
    DrawBigHuaYingShape(graphics, ArgbFromColorTbl(s), a.Left + a.WdSize.cx, middleY(a), b.Left, middleY(b));
}

void DrawEditWin::DrawBigHuaYingShape(plat::gdiplus::Graphics& graphics, uint32_t argb, double x1, double y1,
                                      double x2, double y2) {
    const double head = d.PageInfo.nScale * HeadLength;
    const double dist = std::hypot(x2 - x1, y2 - y1);
    if (!(dist > 0)) return;
    const double ux = (x2 - x1) / dist;
    const double uy = (y2 - y1) / dist;
    const double shaft = dist - head;
    const double bx = x1 + shaft * ux;
    const double by = y1 + shaft * uy;
    const double hw = std::tan(Pi / 12) * head;
    const auto point = [](double x, double y) {
        return plat::gdiplus::PointF{static_cast<float>(x), static_cast<float>(y)};
    };
    const plat::gdiplus::PointF tip[] = {point(x2, y2), point(bx + hw * uy, by - hw * ux),
                                         point(bx - hw * uy, by + hw * ux)};
    graphics.fillPolygon(plat::gdiplus::Brush::solid(argb), tip, plat::gdiplus::FillModeAlternate);
    graphics.drawLine(plat::gdiplus::Pen{argb, SpanPenWidth(), plat::gdiplus::UnitPixel}, point(x1, y1),
                      point(bx, by));
}
