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
#include <string>

#include "bench/support/generated_song.h"
#include "tools/files/DocFileError.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

std::u16string pathOf(const char* arg) { return QString::fromLocal8Bit(arg).toStdU16String(); }

void write(const JpDocItems& doc, const char* file) {
    ReadWriteRtf writer;
    writer.LetJpData(doc);
    writer.WriteRtfFile(pathOf(file), 0);
}

int open(const char* file) {
    DocumentState d;
    const auto start = std::chrono::steady_clock::now();
    OpenJpFile(d, 0, pathOf(file));
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const double mb = 1024.0 * 1024.0;
    std::printf("opened in %.0f ms: %d words, %d lines, %d pages\n", took.count(), d.FileInfo.WordCount,
                d.LineCount, d.PageCount);
    std::printf("word array: %.1f MB used, %.1f MB reserved\n", d.WordInfo.size() * sizeof(aWordInfo) / mb,
                d.WordInfo.capacity() * sizeof(aWordInfo) / mb);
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
