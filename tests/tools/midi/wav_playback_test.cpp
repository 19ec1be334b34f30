// A scale at 120 beats per minute played live through the synthesizer into a
// WAV file on the fake clock: a note starts every 500 ms, and the sound dies
// away after the stop.
#include <gtest/gtest.h>
#include "support/wav_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/clock/clock.h"
#include "support/scoped_env.h"
#include "tools/midi/PlayNote.h"

namespace {

constexpr int kRate = 44100;

// RMS over windows of 5 ms.
std::vector<double> envelope(const std::vector<float>& s) {
    const size_t w = kRate / 200;
    std::vector<double> e;
    for (size_t k = 0; k + w <= s.size(); k += w) {
        double sum = 0;
        for (size_t j = k; j < k + w; ++j) sum += s[j] * s[j];
        e.push_back(std::sqrt(sum / w));
    }
    return e;
}

}  // namespace

TEST(WavPlayback, OnsetsEveryHalfSecondAndSilenceAfterTheStop) {
    QTemporaryDir dir;
    const QString wav = dir.filePath("live.wav");
    const std::string choice = "wav:" + wav.toStdString();
    ScopedEnv out("SORVELA_MIDI_OUT", choice.c_str());
    plat::FakeClock clock;
    {
        PlayNote player;
        ASSERT_TRUE(player.deviceOpen());
        aPlayInfo info;
        info.Bpm = 120;
        info.MainTrack = 1;
        info.Track.resize(1);
        info.Track[0].Volume = 100;
        info.Track[0].SoundImage = 64;
        player.SetInfoForPlay(0, info);
        std::vector<aCodeEvent> scale;
        for (int16_t p : {60, 62, 64, 65, 67, 69, 71, 72}) {
            scale.push_back({0.5f, p, 100, 0, 0, 0});  // detached: an eighth and an eighth rest
            scale.push_back({0.5f, 0, 0, 0, 0, 0});
        }
        player.SetNoteCode(scale, 1);
        player.BeginPlay();
        clock.advance(3800);
        player.CloseMusic();
    }
    const auto e = envelope(readWav(wav));
    ASSERT_GT(e.size(), 1000u);
    // Onsets: where the level jumps well above the 5 ms before (the attack of
    // a sample takes a window or more, hence 20 ms of tolerance).
    const double peak = *std::max_element(e.begin(), e.end());
    std::vector<int> onsets;
    for (size_t k = 0; k < e.size(); ++k)
        if (e[k] > 0.2 * peak && e[k] > 2 * (k ? e[k - 1] : 0) && (onsets.empty() || static_cast<int>(k) * 5 - onsets.back() > 100))
            onsets.push_back(static_cast<int>(k) * 5);
    ASSERT_GE(onsets.size(), 8u);
    for (size_t n = 0; n < 8; ++n) EXPECT_NEAR(onsets[n], 500.0 * n, 20.0) << n;
    // All notes off at 3800 ms: quiet within the release time.
    for (size_t k = 4400 / 5; k < e.size(); ++k) EXPECT_LT(e[k], 0.01 * peak) << k * 5 << " ms";
}
