// A retained surface paints only where a drawing's calls changed, yet its image
// is always byte for byte what painting every call afresh on white gives: over
// random drawings of text (every face kind, bold, slanted, underlined, turned,
// stretched, clipped, on a background), fills, anti-aliased and dashed shapes
// under turned and scaled transforms, strings, pictures, blits and focus frames,
// changed a call at a time, added to, cut and reordered.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/retained_surface.h"
#include "platform/gdi/dc.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/font.h"
#include "platform/gdiplus/graphics.h"
#include "support/same_pixels.h"

namespace plat {
namespace {

using Call = std::function<void(gdi::Dc&, gdiplus::Graphics&)>;

const QSize Size(160, 120);

class RetainedDrawings : public testing::Test {
  protected:
    std::mt19937 rng;
    Surface source{QSize(40, 40)};  // what blits copy
    gdiplus::Image picture{QImage(12, 9, QImage::Format_ARGB32)};

    void SetUp() override {
        QPainter painter(&source.image());
        painter.fillRect(0, 0, 20, 40, QColor(200, 30, 90));
        painter.fillRect(20, 10, 20, 20, QColor(20, 130, 240));
        QImage pixels(12, 9, QImage::Format_ARGB32);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 12; ++x) pixels.setPixel(x, y, qRgba(x * 20, y * 25, 128, 90 + x * 10));
        picture = gdiplus::Image(pixels);
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    float pickF(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    gdi::LogFont randomFont() {
        static const std::u16string faces[] = {u"sorvanum", u"宋体", u"DejaVu Sans", u"DejaVu Serif"};
        gdi::LogFont font;
        font.lfFaceName = faces[pick(0, 3)];
        font.lfCharSet = font.lfFaceName == u"sorvanum" ? 2 : 134;
        font.lfHeight = chance(80) ? -pick(6, 40) : pick(8, 40);
        font.lfWidth = chance(20) ? pick(3, 30) : 0;
        font.lfEscapement = chance(20) ? pick(0, 3) * 450 : 0;
        font.lfWeight = chance(30) ? 900 : 400;
        font.lfItalic = chance(20);
        font.lfUnderline = chance(15);
        font.lfStrikeOut = chance(10);
        return font;
    }

    std::u16string randomText() {
        static const std::u16string pieces[] = {u"1", u"5", u"7", u"35", u"A", u"D", u"-", u"好一朵", u"Wg", u"|"};
        std::u16string text;
        for (int n = pick(1, 3); n > 0; --n) text += pieces[pick(0, 9)];
        return text;
    }

    QTransform randomTransform() {
        QTransform t;
        if (chance(40)) t.translate(pickF(-20, 20), pickF(-20, 20));
        if (chance(30)) t.rotate(pickF(-60, 60));
        if (chance(30)) t.scale(pickF(0.5f, 2), pickF(0.5f, 2));
        return t;
    }

    void setTransform(gdiplus::Graphics& g, const QTransform& t) {
        g.resetTransform();
        g.translateTransform(static_cast<float>(t.dx()), static_cast<float>(t.dy()));
        // The turn and the scale as a sequence of the graphics' own operations.
        const double angle = std::atan2(t.m12(), t.m11()) * 180 / 3.14159265358979323846;
        g.rotateTransform(static_cast<float>(angle));
        g.scaleTransform(static_cast<float>(std::hypot(t.m11(), t.m12())),
                         static_cast<float>(std::hypot(t.m21(), t.m22())));
    }

    // One call with all the state it draws with, so it draws alike on any DC.
    Call randomCall() {
        const int kind = pick(0, 9);
        const uint32_t colour = static_cast<uint32_t>(rng()) & 0xFFFFFF;
        const gdi::Rect box{pick(-20, 150), pick(-20, 110), 0, 0};
        const gdi::Rect sized{box.left, box.top, box.left + pick(0, 80), box.top + pick(0, 60)};
        switch (kind) {
            case 0:
            case 1: {
                const gdi::LogFont font = randomFont();
                const std::u16string text = randomText();
                const uint32_t format = static_cast<uint32_t>(pick(0, 2)) |
                                        (chance(50) ? gdi::DtSingleLine | gdi::DtBottom : 0u) |
                                        (chance(50) ? gdi::DtNoClip : 0u);
                const bool opaque = chance(20);
                const bool out = kind == 1;
                return [=](gdi::Dc& dc, gdiplus::Graphics&) {
                    dc.selectFont(font);
                    dc.setTextColor(colour);
                    dc.setBkColor(colour ^ 0x808080);
                    dc.setBkMode(opaque ? gdi::Opaque : gdi::Transparent);
                    if (out)
                        dc.textOut(box.left, box.top, text);
                    else
                        dc.drawText(text, sized, format);
                };
            }
            case 2:
                return [=](gdi::Dc& dc, gdiplus::Graphics&) { dc.fillRect(sized, colour); };
            case 3:
            case 4:
            case 5: {
                const QTransform t = randomTransform();
                gdiplus::Pen pen{0xFF000000u | colour, pickF(0, 6)};
                pen.dashStyle = static_cast<gdiplus::DashStyle>(pick(0, 4));
                const bool smooth = chance(70);
                const gdiplus::RectF r{pickF(-10, 150), pickF(-10, 110), pickF(-20, 70), pickF(-20, 50)};
                const float start = pickF(-360, 360), sweep = pickF(-400, 400);
                const int shape = pick(0, 7);
                const int wrap = pick(0, 4);
                const uint32_t fill = (static_cast<uint32_t>(pick(40, 255)) << 24) | colour;
                const std::vector<gdiplus::PointF> points{
                    {r.X, r.Y}, {r.X + r.Width, r.Y + 5}, {r.X + 10, r.Y + r.Height}, {r.X - 5, r.Y + 7}};
                return [=, this](gdi::Dc&, gdiplus::Graphics& g) {
                    g.setSmoothingMode(smooth ? gdiplus::SmoothingModeAntiAlias : gdiplus::SmoothingModeNone);
                    setTransform(g, t);
                    switch (shape) {
                        case 6:
                            g.fillRectangle(gdiplus::Brush::texture(picture, static_cast<gdiplus::WrapMode>(wrap)),
                                            r);
                            break;
                        case 7:
                            g.fillRectangle(gdiplus::Brush::solid(fill), r);
                            break;
                        case 0:
                            g.drawLine(pen, {r.X, r.Y}, {r.X + r.Width, r.Y + r.Height});
                            break;
                        case 1:
                            g.drawArc(pen, r, start, sweep);
                            break;
                        case 2:
                            g.drawEllipse(pen, r);
                            break;
                        case 3:
                            g.drawPolygon(pen, points);
                            break;
                        case 4:
                            g.fillPolygon(gdiplus::Brush::solid(fill), points, gdiplus::FillModeWinding);
                            break;
                        default:
                            g.fillPie(gdiplus::Brush::solid(fill), r, start, sweep);
                    }
                    g.resetTransform();
                };
            }
            case 6: {
                const QTransform t = randomTransform();
                const std::u16string text = randomText();
                const float em = pickF(6, 30);
                const gdiplus::RectF layout{pickF(-10, 150), pickF(-10, 110), pickF(0, 80), pickF(0, 40)};
                const gdiplus::StringFormat format{chance(50) ? gdiplus::StringFormatFlagsNoClip : 0,
                                                   static_cast<gdiplus::StringAlignment>(pick(0, 2)),
                                                   static_cast<gdiplus::StringAlignment>(pick(0, 2))};
                return [=, this](gdi::Dc&, gdiplus::Graphics& g) {
                    g.setTextRenderingHint(gdiplus::TextRenderingHintAntiAlias);
                    setTransform(g, t);
                    g.drawString(text, gdiplus::Font(u"DejaVu Sans", em), layout, format,
                                 gdiplus::Brush::solid(0xFF000000u | colour));
                    g.resetTransform();
                };
            }
            case 7: {
                const QTransform t = randomTransform();
                const gdiplus::RectF target{pickF(-10, 150), pickF(-10, 110), pickF(1, 50), pickF(1, 50)};
                return [=, this](gdi::Dc&, gdiplus::Graphics& g) {
                    setTransform(g, t);
                    g.drawImage(picture, target);
                    g.resetTransform();
                };
            }
            case 8: {
                const RasterOp rops[] = {RasterOp::SrcCopy, RasterOp::SrcAnd, RasterOp::SrcInvert,
                                         RasterOp::SrcPaint};
                const RasterOp rop = rops[pick(0, 3)];
                const int sx = pick(-5, 30), sy = pick(-5, 30);
                return [=, this](gdi::Dc& dc, gdiplus::Graphics&) {
                    gdi::Dc from(source.canvas());
                    dc.bitBlt(sized.left, sized.top, sized.width(), sized.height(), from, sx, sy, rop);
                };
            }
            default:
                return [=](gdi::Dc& dc, gdiplus::Graphics&) { dc.drawFocusRect(sized); };
        }
    }

    void change(std::vector<Call>& calls, std::ostringstream& trace) {
        const int what = pick(0, 5);
        trace << what << " ";
        const auto at = [&] { return static_cast<size_t>(pick(0, static_cast<int>(calls.size()) - 1)); };
        if (what <= 1 && !calls.empty()) {
            calls[at()] = randomCall();
        } else if (what == 2) {
            calls.insert(calls.begin() + static_cast<std::ptrdiff_t>(calls.empty() ? 0 : at()), randomCall());
        } else if (what == 3 && !calls.empty()) {
            calls.erase(calls.begin() + static_cast<std::ptrdiff_t>(at()));
        } else if (what == 4 && !calls.empty()) {
            std::swap(calls[at()], calls[at()]);
        }  // otherwise the same drawing again
    }

    static QImage drawnAfresh(const std::vector<Call>& calls) {
        Surface fresh(Size);
        gdi::Dc dc(fresh.canvas());
        gdiplus::Graphics graphics(fresh.canvas());
        for (const Call& call : calls) call(dc, graphics);
        return fresh.image();
    }
};

TEST_F(RetainedDrawings, EqualDrawingEveryCallAfreshWhateverChanges) {
    for (unsigned seed = 1; seed <= 200 && !HasFailure(); ++seed) {
        rng.seed(seed);
        RetainedSurface surface(Size);
        gdi::Dc dc(surface);
        gdiplus::Graphics graphics(surface);
        std::vector<Call> calls;
        for (int n = pick(5, 30); n > 0; --n) calls.push_back(randomCall());
        std::ostringstream trace;
        for (int step = 0; step < 25; ++step) {
            if (chance(5)) {
                trace << "direct ";  // drawn at once, outside any drawing
                randomCall()(dc, graphics);
            }
            plat::RetainedDrawing drawing(surface);
            for (const Call& call : calls) call(dc, graphics);
            drawing.finish();
            ASSERT_TRUE(samePixels(std::as_const(surface).pixels(), drawnAfresh(calls)))
                << "seed " << seed << " step " << step << ": " << trace.str();
            change(calls, trace);
        }
    }
}

TEST_F(RetainedDrawings, AnswerWhatTheyPaintedNothingForTheSameDrawingAndAllAfterTheirPixelsWereWritten) {
    rng.seed(1);
    RetainedSurface surface(Size);
    gdi::Dc dc(surface);
    surface.begin();
    dc.fillRect({10, 10, 20, 20}, 0x0000FF);
    EXPECT_EQ(surface.finish(), QRect(QPoint(0, 0), Size));  // the first drawing paints all
    surface.begin();
    dc.fillRect({10, 10, 20, 20}, 0x0000FF);
    EXPECT_TRUE(surface.finish().isEmpty());
    surface.begin();
    dc.fillRect({10, 10, 20, 20}, 0x00FF00);
    const QRect painted = surface.finish();
    EXPECT_TRUE(painted.contains(QRect(10, 10, 10, 10)));
    EXPECT_LT(painted.width() * painted.height(), Size.width() * Size.height() / 4);
    // Pixels written directly are no call: the same drawing then paints all.
    surface.pixels().fill(Qt::red);
    surface.begin();
    dc.fillRect({10, 10, 20, 20}, 0x00FF00);
    EXPECT_EQ(surface.finish(), QRect(QPoint(0, 0), Size));
    EXPECT_TRUE(samePixels(std::as_const(surface).pixels(), drawnAfresh({[](gdi::Dc& d, gdiplus::Graphics&) {
                               d.fillRect({10, 10, 20, 20}, 0x00FF00);
                           }})));
}

TEST_F(RetainedDrawings, ACancelledDrawingLeavesTheImageAsItWas) {
    RetainedSurface surface(Size);
    gdi::Dc dc(surface);
    {
        plat::RetainedDrawing drawing(surface);
        dc.fillRect({10, 10, 50, 50}, 0x0000FF);
        drawing.finish();
    }
    const QImage before = std::as_const(surface).pixels().copy();
    try {
        plat::RetainedDrawing drawing(surface);
        dc.fillRect({0, 0, 160, 120}, 0x00FF00);
        throw std::runtime_error("drawer failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(samePixels(std::as_const(surface).pixels(), before));
    plat::RetainedDrawing drawing(surface);
    dc.fillRect({20, 20, 30, 30}, 0xFF0000);
    drawing.finish();
    EXPECT_TRUE(samePixels(std::as_const(surface).pixels(), drawnAfresh({[](gdi::Dc& d, gdiplus::Graphics&) {
                              d.fillRect({20, 20, 30, 30}, 0xFF0000);
                          }})));
}

}  // namespace
}  // namespace plat
