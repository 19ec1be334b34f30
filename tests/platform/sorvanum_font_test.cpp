// The notation glyph font as built: every code the editor draws has ink, the
// blank is as wide as "2", duration lines tile, the family is found by name in
// any letter case, and the build is reproducible.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "platform/fonts/fonts.h"

namespace {

QChar codePoint(int code) { return QChar(code < 0x100 ? 0xF000 + code : code); }

// Every glyph code the editor names, as inclusive ranges.
const std::pair<int, int> kNamedCodes[] = {
    {32, 57},          // blank, duration lines, octave dots, tremolos, dash, bar repeats, digits
    {59, 59},          // fermata
    {61, 114},         // "=", trill, ornaments, key letters and symbols, articulations, grace pieces,
                       // bar lines, bar rest, accidentals, breath, dynamics, rit., accel., a tempo
    {117, 122},        // staff braces "u" to "y", repeat point
    {0xE009, 0xE009},  // closing notation bracket
    {0xF085, 0xF089},  // coda, segno, Fine, D.C., D.S.
    {0xF08D, 0xF08E},  // D.C. al Fine, D.C. al Coda
    {0xF09B, 0xF0C3},  // span pieces, free-repeat brackets, octave lines, voltas, slides, string signs,
                       // sliding vibrato, slide up, free meter, free-rhythm rest
    {0xF0C9, 0xF0C9},  // whole slur
    {0xF0CD, 0xF0CE},  // arrow head, pad-finger sign
    {0xF0DD, 0xF0E2},  // harmonics, arpeggio pieces, pizz., arco
};

QRawFont notationFont(qreal pixels) { return QRawFont(QStringLiteral(SORVANUM_TTF), pixels); }

quint32 glyphOf(const QRawFont& font, QChar c) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(c));
    return glyphs.isEmpty() ? 0 : glyphs.first();
}

TEST(SorvanumFont, EveryNamedCodeHasInk) {
    const QRawFont font = notationFont(48);
    ASSERT_TRUE(font.isValid());
    for (const auto& [first, last] : kNamedCodes) {
        for (int code = first; code <= last; ++code) {
            const quint32 glyph = glyphOf(font, codePoint(code));
            EXPECT_NE(glyph, 0u) << "no glyph for code " << code;
            if (code != 32) {
                EXPECT_FALSE(font.pathForGlyph(glyph).isEmpty()) << "no ink for code " << code;
            }
        }
    }
}

TEST(SorvanumFont, AsciiDuplicatesOfDigitsAndDash) {
    const QRawFont font = notationFont(48);
    for (char c : std::string("0123456789- ")) {
        EXPECT_EQ(glyphOf(font, QChar(c)), glyphOf(font, codePoint(c))) << c;
    }
}

TEST(SorvanumFont, BlankIsAsWideAsTwo) {
    const QRawFont font = notationFont(48);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(
        QList<quint32>{glyphOf(font, codePoint(32)), glyphOf(font, codePoint('2'))});
    ASSERT_EQ(advances.size(), 2);
    EXPECT_GT(advances[1].x(), 0);
    EXPECT_EQ(advances[0].x(), advances[1].x());
}

// The signs drawn in place of the key letters whose codes they share take
// the letters' room, so a word keeps its width whichever of the two it shows.
TEST(SorvanumFont, SignsSharingAKeyLettersCodeAreAsWideAsTheLetter) {
    const QRawFont font = notationFont(48);
    const std::pair<int, int> pairs[] = {{71, 0xF0C1}, {69, 0xF0C2}, {67, 0xF0C3}};
    for (const auto& [letter, sign] : pairs) {
        const QList<QPointF> advances = font.advancesForGlyphIndexes(
            QList<quint32>{glyphOf(font, codePoint(letter)), glyphOf(font, codePoint(sign))});
        ASSERT_EQ(advances.size(), 2);
        EXPECT_GT(advances[0].x(), 0);
        EXPECT_EQ(advances[1].x(), advances[0].x()) << sign;
    }
}

// Ten copies of a duration-line glyph clipped to a box, as the editor draws them:
// every row that carries a line at the box's middle must be inked all the way across.
TEST(SorvanumFont, DurationLinesTileWithoutGaps) {
    const int pixels = 97;  // large and odd: a seam shows as white pixels, the advance is fractional
    const QRawFont font = notationFont(pixels);
    const QRectF box(3, 0, font.averageCharWidth() * 3.4, 120);
    for (int lines = 1; lines <= 3; ++lines) {
        QImage image(int(box.right()) + 10, int(box.height()), QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setClipRect(box);
            // Ten copies placed by their advances, the way a text run lays them out.
            const quint32 glyph = glyphOf(font, codePoint(32 + lines));
            const qreal advance = font.advancesForGlyphIndexes(QList<quint32>{glyph}).first().x();
            QList<QPointF> positions;
            for (int i = 0; i < 10; ++i) positions << QPointF(box.left() + i * advance, 70);
            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes(QList<quint32>(10, glyph));
            run.setPositions(positions);
            p.drawGlyphRun(QPointF(0, 0), run);
        }
        const int middle = int(box.center().x());
        int runs = 0;
        bool inRun = false;
        for (int y = 0; y < image.height(); ++y) {
            const bool dark = qGray(image.pixel(middle, y)) < 100;
            if (dark && !inRun) ++runs;
            inRun = dark;
            if (!dark) continue;
            for (int x = int(box.left()) + 1; x < int(box.right()) - 1; ++x) {
                ASSERT_LT(qGray(image.pixel(x, y)), 200) << lines << " lines: gap at x " << x << ", y " << y;
            }
        }
        EXPECT_EQ(runs, lines);
    }
}

TEST(SorvanumFont, FoundByFamilyInAnyCase) {
    plat::ensureFontsRegistered();
    EXPECT_TRUE(plat::isFontInstalled(u"sorvanum"));
    EXPECT_TRUE(plat::isFontInstalled(u"Sorvanum"));
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Sorvanum"), Qt::CaseInsensitive));
    const QRawFont viaFamily = QRawFont::fromFont(plat::qtFont(u"Sorvanum", 40, 400, false, false, false));
    EXPECT_EQ(viaFamily.familyName().toLower(), QStringLiteral("sorvanum"));
    EXPECT_NE(glyphOf(viaFamily, codePoint(36)), 0u);
}

TEST(SorvanumFont, BuildIsReproducible) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString again = dir.filePath("sorvanum.ttf");
    QProcess build;
    build.start(QStringLiteral(SORVELA_PYTHON),
                {QStringLiteral(SORVANUM_SCRIPT), again, QStringLiteral(SORVANUM_SANS_BOLD),
                 QStringLiteral(SORVANUM_SERIF_BOLD), QStringLiteral(SORVANUM_SERIF)});
    ASSERT_TRUE(build.waitForFinished(60000));
    ASSERT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();
    QFile built(QStringLiteral(SORVANUM_TTF)), rebuilt(again);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    ASSERT_TRUE(rebuilt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(built.readAll() == rebuilt.readAll());
}

}  // namespace
