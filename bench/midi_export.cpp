// MIDI export of generated songs of 1, 10 and 200 pages and of a 288-bar
// four-page song: the bars, every track's events and the file's bytes, built
// in memory as SaveMidFile builds them before writing.
#include <benchmark/benchmark.h>

#include "editor/music/MusicNoteGet.h"
#include "bench/support/music_song.h"
#include "tools/midi/MakeMid.h"

namespace {

void BM_MidiExport(benchmark::State& state) {
    const int bars = static_cast<int>(state.range(0));
    JpDocItems doc = MusicSong(bars);
    MusicState music;
    size_t bytes = 0;
    for (auto _ : state) {
        MakeMid writer;
        MusicNoteGet(doc, music).BuildMidFile(writer);
        bytes = writer.bytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bars"] = bars;
    state.counters["pages"] = static_cast<double>(bars) / BarsPerPage;
    state.counters["words"] = doc.FileInfo.WordCount;
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_MidiExport)->Arg(BarsPerPage)->Arg(288)->Arg(10 * BarsPerPage)->Arg(200 * BarsPerPage)->Unit(benchmark::kMillisecond);
