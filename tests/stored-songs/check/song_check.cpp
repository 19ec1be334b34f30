#include "song_check.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace stored_songs {
namespace {

const QString kCorpus = QStringLiteral(STORED_SONGS);
const QString kSongs = kCorpus + QStringLiteral("/songs");

// A pixel counts as changed when any of its channels differs at all. The
// pages are drawn by one build on the same fonts through Qt's raster engine,
// and the prints rendered by the same pdftoppm, with no thread sharing a page
// and no clock or random value in the drawing: every song exported again
// gives the same pixels to the last bit, so anti-aliasing does not vary
// between runs, and any tolerance would only hide a real move of half a
// pixel. The references come from the test command's own build (Debug with
// sanitizers), which CI runs. Pictures are compared as decoded pixels, not as
// files, so the PNG encoder's settings and metadata do not count.
constexpr int kChannelTolerance = 0;

constexpr int kSecondsPerProgram = 300;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QStringList printedSongs() {
    QStringList printed;
    for (const QByteArray& line : bytesOf(kCorpus + QStringLiteral("/printed-songs.txt")).split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) printed << QString::fromUtf8(line.trimmed());
    return printed;
}

// A program of the build, or one on the path, run on its way.
struct Step {
    QString name;
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

    Step(QString what, const QString& program, const QStringList& arguments) : name(std::move(what)) {
        process->start(program, arguments);
    }

    // What it said, when it failed or said anything, with the folders of this
    // machine left out; "" otherwise. Of the export programs only their own
    // lines count: Qt's notes on the machine's set-up differ from one
    // machine to another.
    QString report(const QString& outputs, const QString& ownPrefix = {}) {
        const bool ended = process->waitForFinished(kSecondsPerProgram * 1000);
        if (!ended) process->kill();
        // All it said stays beside the outputs, for a failure to be read.
        const QByteArray all = process->readAllStandardError();
        QString said;
        for (const QString& line : QString::fromLocal8Bit(all).split(QLatin1Char('\n')))
            if (!line.isEmpty() && line.startsWith(ownPrefix)) said += line + QLatin1Char('\n');
        if (process->error() == QProcess::FailedToStart)
            said = name + QStringLiteral(" could not be started\n");
        QFile log(outputs + QStringLiteral("/work/") + name + QStringLiteral(".log"));
        if (log.open(QIODevice::WriteOnly)) log.write(all);
        const int exit = ended && process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        if (exit == 0 && said.isEmpty()) return {};
        said.replace(kSongs + QLatin1Char('/'), QString()).replace(outputs, QStringLiteral("<out>"));
        return name + QStringLiteral(": exit ") + QString::number(exit) + QLatin1Char('\n') + said;
    }
};

// A print's page packed hard, in grey where it holds no colour: it takes
// less room among the references, and its pixels stay the same. The
// pictures export's pages are kept as it wrote them.
void pack(const QString& path) {
    QImage page(path);
    if (page.allGray()) page = page.convertToFormat(QImage::Format_Grayscale8);
    page.save(path, "PNG", 0);
}

QStringList filesOf(const QString& folder) {
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    files.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".diff.png")); });
    return files;
}

// The reference faded, with the changed pixels in red.
QString comparePictures(const QString& outputPath, const QString& referencePath) {
    const QImage output = QImage(outputPath).convertToFormat(QImage::Format_ARGB32);
    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_ARGB32);
    if (output.size() != reference.size())
        return QStringLiteral("%1×%2 pixels, the reference %3×%4")
            .arg(output.width())
            .arg(output.height())
            .arg(reference.width())
            .arg(reference.height());
    const auto same = [&](int y) {
        return std::memcmp(reference.constScanLine(y), output.constScanLine(y),
                           static_cast<size_t>(reference.bytesPerLine())) == 0;
    };
    int y0 = 0;
    while (y0 < reference.height() && same(y0)) ++y0;
    if (y0 == reference.height()) return {};
    QImage marked(reference.size(), QImage::Format_RGB32);
    qint64 changed = 0;
    QPoint first;
    for (int y = 0; y < reference.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(output.constScanLine(y));
        auto* mark = reinterpret_cast<QRgb*>(marked.scanLine(y));
        const bool lineSame = y < y0 || same(y);
        for (int x = 0; x < reference.width(); ++x) {
            const bool differs = !lineSame && (std::abs(qRed(was[x]) - qRed(is[x])) > kChannelTolerance ||
                                               std::abs(qGreen(was[x]) - qGreen(is[x])) > kChannelTolerance ||
                                               std::abs(qBlue(was[x]) - qBlue(is[x])) > kChannelTolerance ||
                                               std::abs(qAlpha(was[x]) - qAlpha(is[x])) > kChannelTolerance);
            if (differs && changed++ == 0) first = QPoint(x, y);
            const int grey = 255 - (255 - qGray(was[x])) / 4;
            mark[x] = differs ? qRgb(255, 0, 0) : qRgb(grey, grey, grey);
        }
    }
    if (changed == 0) return {};
    const QString picture = outputPath.chopped(4) + QStringLiteral(".diff.png");
    marked.save(picture);
    return QStringLiteral("%1 pixels changed, the first at (%2, %3); difference picture %4")
        .arg(changed)
        .arg(first.x())
        .arg(first.y())
        .arg(picture);
}

QString compareBytes(const QByteArray& output, const QByteArray& reference) {
    if (output == reference) return {};
    const auto at = std::mismatch(output.begin(), output.end(), reference.begin(), reference.end());
    return QStringLiteral("differs from byte %1 (%2 bytes, the reference %3)")
        .arg(at.first - output.begin())
        .arg(output.size())
        .arg(reference.size());
}

QString compareTexts(const QByteArray& output, const QByteArray& reference) {
    if (output == reference) return {};
    return QStringLiteral("says\n%1\n  the reference says\n%2")
        .arg(QString::fromUtf8(output).trimmed(), QString::fromUtf8(reference).trimmed());
}

}  // namespace

QStringList songs() {
    return QDir(kSongs).entryList({QStringLiteral("*.JpRtf"), QStringLiteral("*.JpDoc")}, QDir::Files,
                                  QDir::Name);
}

QString referencesOf(const QString& song) { return kCorpus + QStringLiteral("/references/") + song; }

QString outputsOf(const QString& song) { return QStringLiteral(STORED_SONGS_OUT "/") + song; }

void makeOutputs(const QString& song, const QString& folder) {
    QDir(folder).removeRecursively();
    const QString work = folder + QStringLiteral("/work");
    QDir().mkpath(work);
    const QString document = kSongs + QLatin1Char('/') + song;
    const bool printed = printedSongs().contains(song);
    // The three programs run side by side; the print is rendered after.
    std::vector<Step> steps;
    steps.emplace_back(QStringLiteral("pictures"), QStringLiteral(SORVELA_EXPORT),
                       QStringList{document, work + QStringLiteral("/pages/page.png")});
    steps.emplace_back(QStringLiteral("midi"), QStringLiteral(SORVELA_EXPORT),
                       QStringList{QStringLiteral("--midi"), folder + QStringLiteral("/song.mid"), document});
    if (printed)
        steps.emplace_back(QStringLiteral("print"), QStringLiteral(SORVELA_PRINT_PDF),
                           QStringList{document, work + QStringLiteral("/song.pdf")});
    QString said;
    for (Step& step : steps) said += step.report(folder, QStringLiteral("sorvela-export: "));
    if (printed && QFile::exists(work + QStringLiteral("/song.pdf"))) {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        Step render(QStringLiteral("pdftoppm"), pdftoppm.isEmpty() ? QStringLiteral("pdftoppm") : pdftoppm,
                    {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                     work + QStringLiteral("/song.pdf"), folder + QStringLiteral("/print")});
        said += render.report(folder);
    }
    for (const QString& page : filesOf(work + QStringLiteral("/pages")))
        QFile::rename(work + QStringLiteral("/pages/") + page, folder + QLatin1Char('/') + page);
    if (!said.isEmpty()) write(folder + QStringLiteral("/messages.txt"), said.toUtf8());
}

void makeOutputs(const QStringList& songs) {
    // Each song runs up to three programs at once.
    const auto workers =
        static_cast<int>(std::clamp<qsizetype>(QThread::idealThreadCount() / 3, 1, songs.size()));
    std::atomic<qsizetype> next = 0;
    std::vector<std::thread> threads;
    for (int k = 0; k < workers; ++k)
        threads.emplace_back([&] {
            for (qsizetype i = next++; i < songs.size(); i = next++)
                makeOutputs(songs[i], outputsOf(songs[i]));
        });
    for (std::thread& thread : threads) thread.join();
}

QStringList differences(const QString& song, const QString& outputs, const QString& references) {
    QStringList names = filesOf(outputs) + filesOf(references);
    names.sort();
    names.removeDuplicates();
    QStringList found;
    for (const QString& name : names) {
        const QString output = outputs + QLatin1Char('/') + name;
        const QString reference = references + QLatin1Char('/') + name;
        QString difference;
        if (!QFile::exists(reference))
            difference = QStringLiteral("made, and not in the references");
        else if (!QFile::exists(output))
            difference = QStringLiteral("in the references, and not made");
        else if (name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
            difference = comparePictures(output, reference);
        else if (name.endsWith(QStringLiteral(".txt")))
            difference = compareTexts(bytesOf(output), bytesOf(reference));
        else
            difference = compareBytes(bytesOf(output), bytesOf(reference));
        if (!difference.isEmpty())
            found << song + QStringLiteral(": ") + name + QStringLiteral(": ") + difference;
    }
    return found;
}

void replaceReferences(const QString& song, const QString& outputs) {
    const QString references = referencesOf(song);
    QDir(references).removeRecursively();
    QDir().mkpath(references);
    for (const QString& name : filesOf(outputs)) {
        QFile::copy(outputs + QLatin1Char('/') + name, references + QLatin1Char('/') + name);
        if (name.startsWith(QStringLiteral("print-"))) pack(references + QLatin1Char('/') + name);
    }
}

}  // namespace stored_songs
