// Opens one document and lays it out, and does nothing else, so that a run
// under /usr/bin/time -v shows what opening costs in time and peak memory.
// It also writes the generated documents the measurements open:
//   open_document FILE.JpRtf                 open and lay out, print the figures
//   open_document --song PAGES FILE.JpRtf    write a songbook of about PAGES pages
//   open_document --paragraph NOTES FILE.JpRtf  write one paragraph of NOTES notes
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/support/long_documents.h"
#include "tools/files/DocFileError.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

std::u16string pathOf(const char* arg) { return QString::fromLocal8Bit(arg).toStdU16String(); }

void write(const JpDocItems& doc, const char* file) {
    ReadWriteRtf writer;
    writer.LetJpData(doc);
    writer.WriteRtfFile(pathOf(file), 0);
}

// The process's peak resident memory so far, in MB.
double peakMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

int open(const char* file) {
    // As the program starts: a new document open, its fonts loaded.
    DocumentState d;
    OpenJpFile(d, 0, u"");
    const double before = peakMb();
    const auto start = std::chrono::steady_clock::now();
    OpenJpFile(d, 0, pathOf(file));
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const double mb = 1024.0 * 1024.0;
    std::printf("opened in %.0f ms: %d words, %d lines, %d pages\n", took.count(), d.FileInfo.WordCount,
                d.LineCount, d.PageCount);
    const double words = d.WordInfo.capacity() * sizeof(aWordInfo) / mb;
    const double peak = peakMb();
    std::printf("word array: %.1f MB; peak memory %.1f MB, %.1f MB before opening: %.2f x the word array\n",
                words, peak, before, (peak - before) / words);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (argc == 4 && mode == "--song") {
            write(GeneratedSongOfPages(std::atoi(argv[2])), argv[3]);
            return 0;
        }
        if (argc == 4 && mode == "--paragraph") {
            write(GeneratedParagraph(std::atoll(argv[2])), argv[3]);
            return 0;
        }
        if (argc == 2) return open(argv[1]);
    } catch (const DocFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: open_document FILE | --song PAGES FILE | --paragraph NOTES FILE\n");
    return 2;
}
