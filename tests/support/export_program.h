// sorvela-export run as a user runs it from the command line, in either mode.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct Exported {
    int exitCode;  // -1 when it did not end normally
    QString errors;
};

inline Exported runExport(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(SORVELA_EXPORT), arguments);
    p.waitForFinished(120'000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}
