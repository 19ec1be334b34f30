// What the output tests read back from the files they write.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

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

}  // namespace written_files
