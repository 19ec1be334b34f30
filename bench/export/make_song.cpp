// sorvela-make-song <pages> <file.JpRtf>: writes the generated songbook of
// about that many pages (notation with a lyric line under each paragraph) and
// prints how many pages it lays out to.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "bench/support/generated_song.h"
#include "tools/files/DocFileError.h"
#include "tools/files/ReadWriteRtf.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: sorvela-make-song <pages> <file.JpRtf>\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    DocumentState song;
    static_cast<JpDocItems&>(song) = GeneratedSongOfPages(std::atoi(argv[1]));
    FormatAll(song);
    ReadWriteRtf writer;
    writer.LetJpData(song);
    try {
        writer.WriteRtfFile(QString::fromLocal8Bit(argv[2]).toStdU16String(), 0);
    } catch (const DocFileError& e) {
        std::fprintf(stderr, "sorvela-make-song: %s\n", e.what());
        return 1;
    }
    std::printf("%d pages\n", song.PageCount);
    return 0;
}
