// Live playback on the real clock into a WAV file, as 演奏 plays with
// SORVELA_MIDI_OUT=wav:FILE: 16 bars at 120 beats a minute, a short note on
// every beat (argument 0), a kick on every beat with no melody (1), or both
// (2). Reports how far the onsets heard stray from the 500 ms grid over the
// 32 s: the worst, and the last beat's. A busy machine fires timers late;
// the player keeps each tick to when it was due, so they do not add up.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/sound_measures.h"
#include "tests/support/wav_reader.h"
#include "tools/midi/DrumPatterns.h"
#include "tools/midi/PlayNote.h"

namespace {

constexpr int kBars = 16;
constexpr int kBeats = kBars * 4;
constexpr int kRate = 44100;  // the live synthesizer's
constexpr int kBeatMs = 500;

// Plays the song into the file, in real time.
void playInto(const QString& wav, bool melody, bool drums) {
    const std::string choice = "wav:" + wav.toStdString();
    ScopedEnv out("SORVELA_MIDI_OUT", choice.c_str());
    PlayNote player;
    aPlayInfo info;
    info.Bpm = 120;
    info.JiePai = 3;
    info.MainTrack = 1;
    info.IsPlayDrum = drums ? -1 : 0;
    info.DrumVolume = 127;
    info.Track.resize(1);
    info.Track[0].Volume = 100;
    info.Track[0].SoundImage = 64;
    player.SetInfoForPlay(0, info);
    std::vector<aCodeEvent> notes;
    for (int k = 0; k < kBeats; ++k) {
        // Detached, an eighth and an eighth rest, so each onset stands out;
        // with no melody the notes keep time unheard.
        notes.push_back(
            {0.5f, static_cast<int16_t>(72 + k % 5), static_cast<uint8_t>(melody ? 100 : 0), 0, 0, 0});
        notes.push_back({0.5f, 0, 0, 0, 0, 0});
    }
    player.SetNoteCode(notes, 1);
    分析鼓点 kicks;
    for (int bar = 0; bar < kBars; ++bar) {
        kicks.AddLastNullDrumData();
        kicks.DefDrumData(bar);  // the bass drum on the four beats
    }
    const std::vector<XjDrumData> patterns = kicks.DrumArrData();
    player.SetDrumCodes(patterns, kBars);
    QEventLoop loop;
    QTimer::singleShot(kBeats * kBeatMs + 500, &loop, &QEventLoop::quit);
    player.BeginPlay();
    loop.exec();
    player.CloseMusic();
}

void BM_LivePlaybackOnTheBeat(benchmark::State& state) {
    const auto what = state.range(0);
    QTemporaryDir dir;
    const QString wav = dir.filePath("live.wav");
    std::vector<int> onsets;
    for (auto _ : state) {
        playInto(wav, what != 1, what != 0);
        onsets = onsetsMs(rmsEnvelope(readWav(wav), kRate / 200), 1000.0 * (kRate / 200) / kRate);
    }
    double worst = 0, sum = 0;
    for (size_t k = 0; k < onsets.size(); ++k) {
        const double off = std::abs(onsets[k] - static_cast<double>(k) * kBeatMs);
        worst = std::max(worst, off);
        sum += off;
    }
    state.counters["onsets"] = static_cast<double>(onsets.size());
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] = onsets.empty() ? 0 : sum / static_cast<double>(onsets.size());
    state.counters["last_ms"] =
        onsets.empty() ? 0 : onsets.back() - static_cast<double>(onsets.size() - 1) * kBeatMs;
    if (onsets.size() != size_t(kBeats)) state.SkipWithError("not one onset a beat");
}
BENCHMARK(BM_LivePlaybackOnTheBeat)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
