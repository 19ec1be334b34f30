#include "platform/canvas/outline_text.h"

#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <optional>

#include "platform/fonts/fonts.h"

namespace plat {
namespace {

// Above this size, in device pixels squared, Qt fills glyphs as outlines
// rather than drawing them from its glyph cache.
constexpr double kLargestCachedGlyphSquared = 64.0 * 64.0;

QByteArray notationFontBytes() {
    static const QByteArray bytes = [] {
        QFile file(notationFontFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

// A face of the notation font that only ever gives outlines. Raw fonts belong
// to the thread that made them, so each painting thread has its own.
const QRawFont* ownNotationFace(int pixelSize) {
    thread_local std::optional<QRawFont> face;
    if (!face) {
        const QByteArray bytes = notationFontBytes();
        face.emplace(bytes.isEmpty() ? QRawFont() : QRawFont(bytes, pixelSize));
    }
    if (!face->isValid()) return nullptr;
    if (face->pixelSize() != pixelSize) face->setPixelSize(pixelSize);
    return &*face;
}

}  // namespace

bool fillNotationOutline(QPainter& painter, const QString& text) {
    const QFont font = painter.font();
    const int pixelSize = font.pixelSize();
    const double scale = std::abs(painter.combinedTransform().determinant());
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster || pixelSize <= 0 ||
        double(pixelSize) * pixelSize * scale <= kLargestCachedGlyphSquared)
        return false;
    // Decorations and slanted or emboldened glyphs are Qt's to make.
    if (font.underline() || font.strikeOut() || font.overline() || font.bold() || font.italic()) return false;
    if (QFontInfo(font).family().compare(QString::fromUtf16(kNotationFace.data(), qsizetype(kNotationFace.size())),
                                         Qt::CaseInsensitive) != 0)
        return false;
    const QRawFont* face = ownNotationFace(pixelSize);
    if (!face) return false;

    // The glyphs where Qt's own layout puts them, so the text stands where
    // drawText would put it.
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.rawFont().familyName().compare(face->familyName(), Qt::CaseInsensitive) != 0) return false;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            outline.addPath(face->pathForGlyph(glyphs[i]).translated(positions[i] - QPointF(0, line.ascent())));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, painter.testRenderHint(QPainter::TextAntialiasing));
    painter.fillPath(outline, painter.pen().brush());
    painter.restore();
    return true;
}

}  // namespace plat
