// Text measuring of notation and Chinese strings, and GBK conversion of a long text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/canvas/qt_canvas.h"
#include "platform/fonts/glyphs.h"
#include "platform/gdi/font.h"
#include "platform/gdiplus/graphics.h"
#include "platform/text/text.h"

namespace {

// Both notation benchmarks measure this text, so their times can be compared. 0xF088 does not fit
// a signed 16-bit code and the braces refuse a narrowing constant, so it is cast and held as
// -3960.
std::u16string notationText() {
    // Digits, dashes and bar lines of a bar of notation, as glyph codes.
    const std::vector<int16_t> codes{49, 50, 51, 45, 53, 54, 124, 49, 55, 50, 45, 45, 124, int16_t(0xF088)};
    return plat::glyphCodeText(codes);
}

const std::u16string kChinese = u"小河淌水，月亮出来亮汪汪，想起我的阿哥在深山。";

plat::gdi::LogFont logFont(std::u16string face, int charset) {
    plat::gdi::LogFont lf;
    // A negative height asks, as in a GDI LOGFONT, for the height of the characters themselves
    // rather than of the line cell.
    lf.lfHeight = -21;
    lf.lfCharSet = uint8_t(charset);
    lf.lfFaceName = std::move(face);
    return lf;
}

void BM_ExtentNotation(benchmark::State& state) {
    // Built before the loop, so that only textExtent is timed.
    const plat::gdi::Font font(logFont(u"sorvanum", 2));
    const std::u16string text = notationText();
    for (auto _ : state) benchmark::DoNotOptimize(font.textExtent(text));
}
BENCHMARK(BM_ExtentNotation);

void BM_ExtentChinese(benchmark::State& state) {
    const plat::gdi::Font font(logFont(u"宋体", 134));
    for (auto _ : state) benchmark::DoNotOptimize(font.textExtent(kChinese));
}
BENCHMARK(BM_ExtentChinese);

void BM_MeasureStringNotation(benchmark::State& state) {
    plat::Surface surface(QSize(16, 16));
    const plat::gdiplus::Graphics graphics(surface.canvas());
    const plat::gdiplus::Font font(u"sorvanum", 16);
    const std::u16string text = notationText();
    plat::gdiplus::RectF box;
    for (auto _ : state)
        benchmark::DoNotOptimize(graphics.measureString(text, font, {0, 1000, 0, 1000}, {}, &box));
}
BENCHMARK(BM_MeasureStringNotation);

// Whole copies of 34 UTF-16 units are added until the length reaches the argument: 65536 takes
// 1928 copies, 65552 units.
void BM_GbkRoundTrip(benchmark::State& state) {
    std::u16string text;
    while (text.size() < size_t(state.range(0))) text += kChinese + u"Lyrics 123 ";
    for (auto _ : state) benchmark::DoNotOptimize(plat::fromGbk(plat::toGbk(text)));
    // Counts the UTF-16 input at two bytes a unit, 131104 per iteration; the GBK bytes in between
    // are left out.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()) * 2);
}
BENCHMARK(BM_GbkRoundTrip)->Arg(1 << 16);

}  // namespace
