// Starting the editor with the four-page song until its first page is
// painted: the main window and its panels built, the song read and laid out,
// the window shown and painted (offscreen), as a user waits for it.
#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QTemporaryDir>

#include "bench/support/generated_song.h"
#include "program/window/MainForm.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

void BM_StartUpToFirstPagePainted(benchmark::State& state) {
    QTemporaryDir dir;
    qputenv("SORVELA_HOME", dir.filePath("home").toLocal8Bit());
    const std::u16string song = dir.filePath("song.JpRtf").toStdU16String();
    {
        DocumentState d;
        static_cast<JpDocItems&>(d) = GeneratedSongOfPages(4);
        FormatAll(d);
        ReadWriteRtf writer;
        writer.LetJpData(d);
        writer.WriteRtfFile(song, 0);
    }
    for (auto _ : state) {
        MainForm window(song);
        window.show();
        // Painting the window paints the editor's first page.
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_StartUpToFirstPagePainted)->Unit(benchmark::kMillisecond);

}  // namespace
