// A fixture song with a drum accompaniment exported through the control and
// played by a software synthesizer into a WAV file: the sound must hold each
// note's pitch at its time, at the editor's tempo, and a drum on every beat.
#include <gtest/gtest.h>
#include "support/wav_reader.h"
#include <fluidsynth.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "tools/midi/DrumPatterns.h"

namespace {

const std::u16string kSong = QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf").toStdU16String();
const char* const kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kRate = 22050;

struct Note {
    double start, length;  // seconds
    int pitch;
};

void render(const QString& midi, const QString& wav) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setstr(settings, "audio.file.name", wav.toUtf8().constData());
    fluid_settings_setstr(settings, "audio.file.type", "wav");
    fluid_settings_setstr(settings, "audio.file.format", "s16");
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    ASSERT_NE(fluid_synth_sfload(synth, kSoundFont, 1), FLUID_FAILED);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add(player, midi.toUtf8().constData());
    fluid_player_play(player);
    fluid_file_renderer_t* renderer = new_fluid_file_renderer(synth);
    ASSERT_NE(renderer, nullptr);
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING)
        if (fluid_file_renderer_process_block(renderer) != FLUID_OK) break;
    fluid_player_stop(player);
    fluid_player_join(player);
    delete_fluid_file_renderer(renderer);
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}

// Power of the frequency over the samples from..to (Goertzel).
double power(const std::vector<float>& s, double from, double to, double hz) {
    const size_t a = static_cast<size_t>(from * kRate), b = std::min(s.size(), static_cast<size_t>(to * kRate));
    const double c = 2 * std::cos(2 * std::numbers::pi * hz / kRate);
    double s1 = 0, s2 = 0;
    for (size_t k = a; k < b; ++k) {
        const double s0 = s[k] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

double hzOf(double pitch) { return 440 * std::pow(2, (pitch - 69) / 12); }

// Energy below about 120 Hz, where only the bass drum sounds, over the samples from..to.
double lowEnergy(const std::vector<float>& lowPassed, double from, double to) {
    double e = 0;
    for (size_t k = static_cast<size_t>(from * kRate); k < std::min(lowPassed.size(), static_cast<size_t>(to * kRate)); ++k)
        e += lowPassed[k] * lowPassed[k];
    return e;
}

std::vector<float> lowPass(const std::vector<float>& s) {
    // Two one-pole passes at 120 Hz.
    const float a = static_cast<float>(1 - std::exp(-2 * std::numbers::pi * 120 / kRate));
    std::vector<float> out(s.size());
    float y1 = 0, y2 = 0;
    for (size_t k = 0; k < s.size(); ++k) {
        y1 += a * (s[k] - y1);
        y2 += a * (y1 - y2);
        out[k] = y2;
    }
    return out;
}

TEST(RenderedSong, PitchesTimesAndDrumBeatsOfTheExportedSong) {
    ASSERT_TRUE(QFile::exists(kSoundFont)) << "scripts/deps.sh installs the General MIDI sound font";
    QWidget host;
    PropertyBag bag;
    auto control = std::make_unique<VOVudi>(&host, bag);
    control->FileName(kSong);
    DocumentState& d = control->document();
    ASSERT_GT(d.FileInfo.WordCount, 100);
    const double secondsPerBeat = 60.0 / d.PlayInfo.Bpm;
    ASSERT_EQ(d.PlayInfo.JiePai, 1);  // 2/4

    // A first export gives the melody's length; then one pattern per bar: the
    // bass drum on both beats, a closed hi-hat on the eighths between.
    QTemporaryDir dir;
    const QString midi = dir.filePath("molihua.mid");
    plat::DialogScript answers;
    answers.then(plat::IdOk).then(plat::IdOk);
    ASSERT_TRUE(control->SaveMidFile(midi.toStdU16String()));
    std::vector<Note> melody;
    double beats = 0;
    for (const aMidEvent& e : d.MidEvents) {
        beats += e.DeltaTime;
        if (e.EventType == 9 && e.vv > 0) melody.push_back({beats * secondsPerBeat, 0, e.cc});
        if (e.EventType == 8 && !melody.empty() && melody.back().pitch == e.cc && melody.back().length == 0)
            melody.back().length = beats * secondsPerBeat - melody.back().start;
    }
    ASSERT_GT(melody.size(), 50u);
    const int bars = static_cast<int>(std::ceil(beats / 2));
    分析鼓点 drums;
    for (int p = 0; p < bars; ++p) {
        drums.AddLastNullDrumData();
        drums.DrumTimeSignature(p, 1);
        drums.DrumChannel(p, 0, true);
        drums.DrumChannel(p, 1, true);
        drums.DrumSounds(p, 0, 36 - 13);  // bass drum 1
        drums.DrumSounds(p, 1, 42 - 13);  // closed hi-hat
        for (int ch : {0, 1}) {
            drums.DrumVolume(p, ch, 110);
            drums.DrumSoundImage(p, ch, 64);
        }
        for (int X : {0, 4}) drums.DrumRhythms(p, X, 0, true);
        for (int X : {2, 6}) drums.DrumRhythms(p, X, 1, true);
    }
    d.XjDrum = drums.DrumArrData();
    d.PlayInfo.XjDrumCount = static_cast<int16_t>(bars);
    d.PlayInfo.IsPlayDrum = VbTrue;
    ASSERT_TRUE(control->SaveMidFile(midi.toStdU16String()));
    EXPECT_EQ(answers.requests().back().text, u"保存成功！");

    const QString wav = dir.filePath("molihua.wav");
    render(midi, wav);
    const std::vector<float> sound = readWav(wav);
    const double seconds = static_cast<double>(sound.size()) / kRate;
    const double songSeconds = beats * secondsPerBeat;
    // The synthesizer plays on a few seconds after the last event; the song is silent by then.
    EXPECT_GT(seconds, songSeconds);
    EXPECT_LT(seconds, songSeconds + 4);
    auto loudest = [&](double from, double to) {
        double m = 0;
        for (size_t k = static_cast<size_t>(from * kRate); k < std::min(sound.size(), static_cast<size_t>(to * kRate)); ++k)
            m = std::max(m, double{std::abs(sound[k])});
        return m;
    };
    EXPECT_GT(loudest(0, songSeconds), 0.05);
    EXPECT_LT(loudest(songSeconds + 1.5, seconds), loudest(0, songSeconds) / 50);

    // Each note of at least a quarter of a second: its pitch is the strongest
    // of the eleven semitones around it, a little after it starts.
    int heard = 0, checked = 0;
    for (const Note& n : melody) {
        if (n.length < 0.25) continue;
        ++checked;
        const double from = n.start + 0.04, to = n.start + std::min(n.length, 0.3);
        const double own = power(sound, from, to, hzOf(n.pitch));
        bool strongest = true;
        for (int k = -5; k <= 5; ++k)
            if (k != 0 && power(sound, from, to, hzOf(n.pitch + k)) >= own) strongest = false;
        heard += strongest;
        if (!strongest) ADD_FAILURE() << "pitch " << n.pitch << " not heard at " << n.start << " s";
    }
    EXPECT_GT(checked, 40);
    EXPECT_EQ(heard, checked);

    // A bass drum on every beat, and none halfway between beats.
    const std::vector<float> low = lowPass(sound);
    for (int beat = 0; beat + 1 < static_cast<int>(beats); ++beat) {
        const double t = beat * secondsPerBeat;
        const double onBeat = lowEnergy(low, t, t + 0.08);
        const double between = lowEnergy(low, t + secondsPerBeat / 2, t + secondsPerBeat / 2 + 0.08);
        EXPECT_GT(onBeat, 8 * between) << "beat " << beat << " at " << t << " s";
    }
}

}  // namespace
