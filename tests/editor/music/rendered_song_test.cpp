// A fixture song with a drum accompaniment exported through the control and
// played by a software synthesizer into a WAV file: the sound must hold each
// note's pitch at its time, at the editor's tempo, and a drum on every beat.
#include <gtest/gtest.h>
#include "support/render_midi.h"
#include "support/sound_measures.h"
#include "support/wav_reader.h"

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
#include "exported_song.h"

namespace {

const std::u16string kSong = QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf").toStdU16String();
constexpr int kRate = 22050;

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
    ASSERT_TRUE(QFile::exists(plat::soundFontPath())) << "scripts/deps.sh installs the General MIDI sound font";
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
    const music_test::ExportedNotes exported = music_test::exportedNotes(d);
    const std::vector<music_test::Note>& melody = exported.notes;
    const double beats = exported.beats;
    ASSERT_GT(melody.size(), 50u);
    const int bars = static_cast<int>(std::ceil(beats / 2));
    d.XjDrum = music_test::beatDrums(bars);
    d.PlayInfo.XjDrumCount = static_cast<int16_t>(bars);
    d.PlayInfo.IsPlayDrum = VbTrue;
    ASSERT_TRUE(control->SaveMidFile(midi.toStdU16String()));
    EXPECT_EQ(answers.requests().back().text, u"保存成功！");

    const QString wav = dir.filePath("molihua.wav");
    ASSERT_TRUE(renderMidiFile(midi, wav, kRate, false));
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
    for (const music_test::Note& n : melody) {
        if (n.length < 0.25) continue;
        ++checked;
        const double from = n.start + 0.04, to = n.start + std::min(n.length, 0.3);
        const double own = tonePower(sound, kRate, from, to, hzOfPitch(n.pitch));
        bool strongest = true;
        for (int k = -5; k <= 5; ++k)
            if (k != 0 && tonePower(sound, kRate, from, to, hzOfPitch(n.pitch + k)) >= own) strongest = false;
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
