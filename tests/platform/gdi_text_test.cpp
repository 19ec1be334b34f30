// Text of device contexts: placement in boxes, the height sign rule, glyph codes,
// stretching, background and clipping, checked by the calls made and by pixels.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include "platform/canvas/qt_canvas.h"
#include "platform/canvas/recording_canvas.h"
#include "platform/fonts/fonts.h"
#include "platform/fonts/glyphs.h"
#include "platform/gdi/gdi.h"

namespace plat::gdi {
namespace {

// Draws text through device contexts in fonts described by a LogFont and checks where it lands. A
// RecordingCanvas keeps each text call with its point, baselines, box and clip, while a Surface
// shows the ink itself. Expected places are computed from the metrics and extents of the selected
// font, not written as fixed numbers, so a font has to be selected before they are read. The last
// tests use the notation font, whose text is drawn as glyph codes.
LogFont dejaVu(int32_t height) {
    LogFont lf;
    lf.lfHeight = height;
    lf.lfFaceName = u"DejaVu Sans";
    return lf;
}

// The lowest row holding dark ink, or -1.
int lowestInkRow(const QImage& image) {
    // Scanning from the bottom up makes the first dark pixel found the lowest one. The limit of
    // 100 passes over the paler grey of smoothed edges.
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) return y;
    return -1;
}

TEST(DcText, BottomAlignedTextSitsOnTheBoxBottomMinusDescent) {
    Surface surface(QSize(200, 120));
    // The recorder is laid over the surface's canvas, so one call is both recorded for the
    // baseline checks and painted for the ink check at the end.
    RecordingCanvas canvas(surface.canvas());
    Dc dc(canvas);
    dc.selectFont(dejaVu(-40));
    dc.setBkMode(Transparent);
    const Rect box{10, 10, 190, 100};
    const int32_t height = dc.drawText(u"H", box, DtSingleLine | DtBottom | DtCenter | DtNoClip);

    const TextMetrics& tm = dc.textMetrics();
    EXPECT_EQ(height, tm.tmHeight);
    const auto texts = canvas.texts();
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0].lines.size(), 1u);
    EXPECT_EQ(texts[0].lines[0].baseline.y(), box.bottom - tm.tmDescent);
    // The point is the top of the text cell, a full tmHeight above the box bottom, while the
    // baseline is only tmDescent above it.
    EXPECT_EQ(texts[0].point.y(), box.bottom - tm.tmHeight);
    EXPECT_EQ(texts[0].point.x(), box.left + (box.width() - dc.textExtent(u"H").cx) / 2);
    EXPECT_FALSE(texts[0].clip.has_value());
    // "H" stands on the baseline: its lowest ink is the row just above it.
    EXPECT_NEAR(lowestInkRow(surface.image()), box.bottom - tm.tmDescent - 1, 1);
}

TEST(DcText, PlacementFollowsTheFormatFlags) {
    RecordingCanvas canvas;
    Dc dc(canvas);
    dc.selectFont(dejaVu(-20));
    // Extent and height are measured first because the expected places depend on them. The box is
    // 200 by 100: with a height of 24, centring would put the top at 50 + 38 = 88.
    const Size extent = dc.textExtent(u"Wide");
    const int32_t h = dc.textMetrics().tmHeight;
    const Rect box{100, 50, 300, 150};
    struct Case {
        uint32_t format;
        int32_t left, top;
        bool clipped;
    };
    const Case cases[]{
        {DtSingleLine | DtNoClip, 100, 50, false},
        {DtSingleLine | DtRight | DtNoClip, 300 - extent.cx, 50, false},
        {DtSingleLine | DtVCenter, 100, 50 + (100 - h) / 2, true},
        {DtSingleLine | DtBottom, 100, 150 - h, true},
        {DtBottom | DtCenter, 100 + (200 - extent.cx) / 2, 50,
         true},  // vertical placement needs a single line
    };
    for (const Case& c : cases) {
        // Forgets the previous case, so that the text at index 0 is the one drawn next.
        canvas.clear();
        dc.drawText(u"Wide", box, c.format);
        const TextOp op = canvas.texts().at(0);
        EXPECT_EQ(op.point, QPointF(c.left, c.top)) << "format " << c.format;
        EXPECT_EQ(op.clip.has_value(), c.clipped) << "format " << c.format;
        // The recorded box is the full rectangle given, whatever the alignment: 300 - 100 wide and
        // 150 - 50 high.
        EXPECT_EQ(op.box, QRectF(100, 50, 200, 100));
    }
}

TEST(DcText, HeightSignSelectsCharacterOrCellHeight) {
    Font character(dejaVu(-16));
    EXPECT_EQ(character.spec().emPixels, 16);
    // A negative height sets the em, which is the cell height without its internal leading.
    EXPECT_EQ(character.metrics().tmHeight - character.metrics().tmInternalLeading, 16);

    Font cell(dejaVu(32));
    // A positive height sets the whole cell, so the em has to come out smaller than 32. The one
    // pixel of slack allows for rounding to a whole em size.
    EXPECT_NEAR(cell.metrics().tmHeight, 32, 1);
    EXPECT_LT(cell.spec().emPixels, 32);

    const Size small = Font(dejaVu(-16)).textExtent(u"8888");
    const Size large = Font(dejaVu(-32)).textExtent(u"8888");
    EXPECT_GT(small.cx, 0);
    EXPECT_NEAR(large.cx, 2 * small.cx, 2);
    EXPECT_GT(large.cy, small.cy);
    EXPECT_EQ(small.cy, Font(dejaVu(-16)).metrics().tmHeight);

    // Heights and widths out of any sane range (a damaged document) stay drawable.
    LogFont extreme = dejaVu(INT32_MIN);
    // The magnitude of INT32_MIN does not fit in an int32_t, so the sign cannot simply be dropped
    // in 32 bits. Both extremes have to end at the same upper limit.
    extreme.lfWidth = INT32_MIN;
    EXPECT_EQ(Font(extreme).spec().emPixels, kMaxEmPixels);
    EXPECT_EQ(Font(dejaVu(INT32_MAX)).spec().emPixels, kMaxEmPixels);
}

TEST(DcText, SymbolCharsetTextIsGlyphCodes) {
    RecordingCanvas canvas;
    Dc dc(canvas);
    LogFont lf = dejaVu(-20);
    // Character set 2 is the symbol set, which makes text glyph codes even in an ordinary face.
    lf.lfCharSet = 2;
    dc.selectFont(lf);
    // 65 is 0x41 and moves up to U+F041; 0xF088 already lies in that range and stays. The cast is
    // needed because 0xF088 is beyond the positive range of int16_t.
    const int16_t codes[]{65, int16_t(0xF088)};
    dc.textOut(5, 6, glyphCodeText(codes));
    const TextOp op = canvas.texts().at(0);
    EXPECT_TRUE(op.glyphCodes);
    EXPECT_EQ(op.lines[0].text, QString::fromUtf16(u"\uF041\uF088"));
    EXPECT_EQ(op.point, QPointF(5, 6));
    // The point given is the top-left corner of the cell, so the baseline lies one ascent below
    // it.
    EXPECT_EQ(op.lines[0].baseline, QPointF(5, 6 + dc.textMetrics().tmAscent));

    // With the usual character set selected again, the same context draws plain letters, so the
    // glyph flag follows the font of each call.
    dc.selectFont(dejaVu(-20));
    dc.textOut(5, 6, u"A");
    EXPECT_EQ(canvas.texts().at(1).lines[0].text, QString("A"));
    EXPECT_FALSE(canvas.texts().at(1).glyphCodes);
}

TEST(DcText, WidthStretchesAndEscapementTurnsAboutTheCellCorner) {
    LogFont lf = dejaVu(-20);
    const Size natural = Font(lf).textExtent(u"HHHH");
    // lfWidth is the average character width wanted. Three times the natural average stretches the
    // string about threefold, give or take rounding.
    lf.lfWidth = Font(lf).metrics().tmAveCharWidth * 3;
    const Font wide(lf);
    EXPECT_NEAR(wide.textExtent(u"HHHH").cx, 3 * natural.cx, 4);
    EXPECT_NEAR(wide.metrics().tmAveCharWidth, lf.lfWidth, 1);

    RecordingCanvas canvas;
    Dc dc(canvas);
    // Zero asks for the natural width again, so that only the turn is left to test.
    lf.lfWidth = 0;
    lf.lfEscapement = 900;  // a quarter turn: the text runs upwards
    dc.selectFont(lf);
    dc.textOut(50, 60, u"H");
    const TextOp op = canvas.texts().at(0);
    EXPECT_EQ(op.font.escapement, 900);
    // Escapement counts tenths of a degree, anticlockwise. Unturned, the baseline starts one
    // ascent below the corner; a quarter turn swings that offset to the right, from (50, 60 +
    // ascent) to (50 + ascent, 60).
    EXPECT_NEAR(op.lines[0].baseline.x(), 50 + dc.textMetrics().tmAscent, 1e-9);
    EXPECT_NEAR(op.lines[0].baseline.y(), 60, 1e-9);
}

TEST(DcText, OpaqueModeFillsTheCellWithTheBackgroundColour) {
    Surface surface(QSize(100, 60));
    Dc dc(surface.canvas());
    dc.selectFont(dejaVu(-20));
    dc.setBkColor(rgb(0, 0, 255));
    dc.setTextColor(rgb(255, 0, 0));
    EXPECT_EQ(dc.setBkMode(512), 0);  // not a mode: nothing changes
    // No mode was set before, so this also shows that a new context starts out opaque.
    EXPECT_EQ(dc.bkMode(), Opaque);
    dc.textOut(10, 10, u"i");
    EXPECT_EQ(surface.image().pixelColor(10, 10), QColor(0, 0, 255));  // top-left corner of the cell
    EXPECT_EQ(surface.image().pixelColor(50, 50), QColor(Qt::white));

    dc.setBkMode(Transparent);
    // The same letter at a fresh place: its cell corner now keeps the white that the opaque mode
    // would have painted blue.
    dc.textOut(60, 10, u"i");
    EXPECT_EQ(surface.image().pixelColor(60, 10), QColor(Qt::white));
}

TEST(DcText, ClippedTextStaysInsideItsBox) {
    Surface surface(QSize(120, 60));
    Dc dc(surface.canvas());
    dc.selectFont(dejaVu(-30));
    dc.setBkMode(Transparent);
    // Eight capitals at an em of 30 pixels are far wider than the 30-pixel box, and without
    // DtNoClip the rest must be cut. The right edge is exclusive, so column 40 must already be
    // untouched.
    dc.drawText(u"MMMMMMMM", Rect{10, 0, 40, 50}, DtSingleLine | DtBottom);
    for (int y = 0; y < 60; ++y)
        for (int x = 40; x < 120; ++x) ASSERT_EQ(surface.image().pixelColor(x, y), QColor(Qt::white));
}

}  // namespace
}  // namespace plat::gdi

namespace plat::gdi {
namespace {

TEST(DcText, NotationFontDrawsItsGlyphCodes) {
    if (!isFontInstalled(u"sorvanum")) GTEST_SKIP() << "the notation font is not built";
    Surface surface(QSize(60, 60));
    Dc dc(surface.canvas());
    LogFont lf;
    lf.lfHeight = -40;
    lf.lfFaceName = u"Sorvanum";
    dc.selectFont(lf);
    EXPECT_TRUE(dc.font().isGlyphFont());
    // QFontInfo names the family really used, so a silent substitute would be caught here.
    EXPECT_EQ(QFontInfo(dc.font().spec().qfont).family().toLower(), QString("sorvanum"));
    dc.setBkMode(Transparent);
    const int16_t one[]{49};
    dc.textOut(5, 5, glyphCodeText(one));
    // Code 49 is 0x31, drawn as U+F031. Checking that the font has this glyph keeps a
    // missing-glyph box from passing as ink.
    EXPECT_TRUE(QFontMetrics(dc.font().spec().qfont).inFont(QChar(0xF031)));
    EXPECT_GE(lowestInkRow(surface.image()), 0);
    EXPECT_GT(dc.textExtent(glyphCodeText(one)).cx, 0);
}

// A staff brace: a notation glyph turned upright and stretched to the staff's
// height, drawn at the same place twice.
QImage braceAt(QSize size) {
    // Each call gets a new surface, so two results can differ only through state kept outside it.
    Surface surface(size);
    Dc dc(surface.canvas());
    LogFont lf;
    lf.lfHeight = -36;
    lf.lfWidth = 110;
    lf.lfEscapement = 900;
    lf.lfFaceName = std::u16string(kNotationFace);
    dc.selectFont(lf);
    dc.setBkMode(Transparent);
    dc.textOut(20, 10, u"x");
    return surface.image().copy();
}

// Small notation digits that end between two pixels, as a line of notes does.
void drawSmallNotesBetweenPixels(int pixelSize, double x) {
    // The scratch image is thrown away. The drawing matters only for what it leaves behind in Qt's
    // font handling, such as cached glyphs.
    QImage scratch(60, 30, QImage::Format_RGB32);
    QPainter painter(&scratch);
    painter.setFont(qtFont(kNotationFace, pixelSize, 400, false, false, false));
    painter.drawText(QPointF(x, 20), QString(QChar(0xF031)));
}

TEST(DcText, AStaffBraceFallsOnTheSamePixelsWhateverWasDrawnBeforeIt) {
    const QSize size(80, 280);
    drawSmallNotesBetweenPixels(11, 3.0);
    const QImage first = braceAt(size);
    ASSERT_NE(first, QImage(size, first.format()));
    // This has to come between the two braces. It changes both the size and the fraction of a
    // pixel, 3.5 instead of 3.0, at which notes were last drawn.
    drawSmallNotesBetweenPixels(13, 3.5);
    EXPECT_EQ(braceAt(size), first) << "a brace drawn again after notes moved";
}

}  // namespace
}  // namespace plat::gdi
