// A scale at 120 beats per minute played live through the synthesizer into a
// WAV file on the fake clock: a note starts every 500 ms, and the sound dies
// away after the stop.
#include <gtest/gtest.h>
#include "support/sound_measures.h"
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
    const auto e = rmsEnvelope(readWav(wav), kRate / 200);
    ASSERT_GT(e.size(), 1000u);
    const std::vector<int> onsets = onsetsMs(e, 1000.0 * (kRate / 200) / kRate);
    ASSERT_GE(onsets.size(), 8u);
    for (size_t n = 0; n < 8; ++n) EXPECT_NEAR(onsets[n], 500.0 * n, 20.0) << n;
    // All notes off at 3800 ms: quiet within the release time.
    const double peak = *std::max_element(e.begin(), e.end());
    for (size_t k = 4400 / 5; k < e.size(); ++k) EXPECT_LT(e[k], 0.01 * peak) << k * 5 << " ms";
}
