// Specimen pictures of the notation font: every code with its number, and a
// page of typical jianpu placed the way the editor places glyphs.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace specimen {

// The character of a notation code: codes below 0x100 sit at U+F000 + code.
QString glyphText(int code);

// A glyph set like the editor's DrawText with DT_SINGLELINE | DT_BOTTOM:
// the cell's bottom on the box's bottom, aligned left, centred or right, clipped or not.
void drawInBox(QPainter& p, const QFont& font, const QRectF& box, const QString& text,
               Qt::Alignment horizontal, bool clip);

QImage codeSheet(const QString& family);
QImage jianpuPage(const QString& family);

}  // namespace specimen
