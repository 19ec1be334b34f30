// What the output tests read back from the files they write.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>
#include <vector>

namespace written_files {

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page objects of a PDF file (0 for no file).
inline int pdfPages(const QString& path) {
    const QByteArray pdf = bytesOf(path);
    int count = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s") ++count;
    return count;
}

// What each page of a PDF file draws, in page order: the shapes and text
// positions of its content stream, without the glyph codes, the numbers of
// the fonts and pictures and the pen and colour settings, which depend on
// what else the file holds and on the page before.
inline QList<QByteArray> pdfPageDrawings(const QString& path) {
    const QByteArray pdf = bytesOf(path);
    static const QRegularExpression contents(QStringLiteral("/Type /Page\\b[^>]*?/Contents (\\d+) 0 R"));
    static const QRegularExpression glyphs(QStringLiteral("<[0-9A-Fa-f\\s]*>|\\((\\\\.|[^)])*\\)"));
    static const QRegularExpression resources(QStringLiteral("/([A-Za-z]+)\\d+"));
    static const QRegularExpression settings(
        QStringLiteral("^.*\\b(SCN|scn|SC|sc|CS|cs|gs|w|J|j|d|M|ri|i)[ \\t]*\\n"),
        QRegularExpression::MultilineOption);
    QList<QByteArray> pages;
    const QString text = QString::fromLatin1(pdf);
    for (auto page = contents.globalMatch(text); page.hasNext();) {
        const QByteArray object = "\n" + page.next().captured(1).toLatin1() + " 0 obj";
        const qsizetype start = pdf.indexOf("stream\n", pdf.indexOf(object)) + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        QByteArray packed = pdf.mid(start, end - start);
        // qUncompress takes zlib data behind the unpacked size; a guess that
        // is too small is grown.
        packed.prepend(4, '\0');
        qToBigEndian<quint32>(quint32(packed.size() * 8), packed.data());
        QString drawing = QString::fromLatin1(qUncompress(packed));
        drawing.replace(glyphs, QStringLiteral("<>")).replace(resources, QStringLiteral("/\\1"));
        drawing.remove(settings);
        pages.append(drawing.toLatin1());
    }
    return pages;
}

// Each sheet of a PDF as a picture at 50 dots an inch, written into the
// folder; none without the reader of PDF files.
inline std::vector<QImage> sheetsOf(const QString& pdf, const QString& folder) {
    QProcess reader;
    reader.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"),
                                              QStringLiteral("-png"), pdf, folder + "/sheet"});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) return {};
    std::vector<QImage> sheets;
    for (const QString& name :
         QDir(folder).entryList({QStringLiteral("sheet*.png")}, QDir::Files, QDir::Name))
        sheets.emplace_back(folder + "/" + name);
    return sheets;
}

}  // namespace written_files
