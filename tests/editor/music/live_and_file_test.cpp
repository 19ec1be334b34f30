// One song with drums played live on the fake clock and exported as a MIDI
// file: the live notes are the file's, and through the same synthesizer the
// live WAV and the rendered file sound alike throughout.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "exported_song.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "support/play_fixture.h"
#include "support/render_midi.h"
#include "support/smf_reader.h"
#include "support/scoped_env.h"
#include "support/sound_measures.h"
#include "support/wav_reader.h"

namespace {

const std::u16string kSong = QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf").toStdU16String();
constexpr int kRate = 44100;  // the live synthesizer's

// When the note's pitch first reaches half its greatest power near where it
// is due (10 ms windows a millisecond apart), in seconds.
double onsetOf(const std::vector<float>& s, const music_test::Note& n) {
    std::vector<double> p;
    for (int ms = -60; ms <= 120; ++ms) {
        const double at = n.start + ms / 1000.0;
        p.push_back(tonePower(s, kRate, at, at + 0.01, hzOfPitch(n.pitch)));
    }
    const double half = *std::max_element(p.begin(), p.end()) / 2;
    const auto first = std::find_if(p.begin(), p.end(), [&](double v) { return v >= half; });
    return n.start + (static_cast<int>(first - p.begin()) - 60) / 1000.0;
}


// Correlation of a with b shifted by lag windows, over the length of both.
double correlation(const std::vector<double>& a, const std::vector<double>& b, int lag) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        const ptrdiff_t j = static_cast<ptrdiff_t>(k) + lag;
        if (j < 0 || static_cast<size_t>(j) >= b.size()) continue;
        ab += a[k] * b[static_cast<size_t>(j)];
        aa += a[k] * a[k];
        bb += b[static_cast<size_t>(j)] * b[static_cast<size_t>(j)];
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The fixture song with a drum pattern on every bar, exported to song.mid.
struct LiveAndFile : testing::Test {
    QTemporaryDir dir;
    const QString midi = dir.filePath("song.mid");
    QWidget host;
    PropertyBag bag;
    std::unique_ptr<VOVudi> control = std::make_unique<VOVudi>(&host, bag);
    DocumentState& d = control->document();

    void SetUp() override {
        control->FileName(kSong);
        plat::DialogScript answers;
        answers.then(plat::IdOk).then(plat::IdOk);
        ASSERT_TRUE(control->SaveMidFile(midi.toStdU16String()));
        const int bars = static_cast<int>(std::ceil(music_test::exportedNotes(d).beats / 2));
        d.XjDrum = music_test::beatDrums(bars);
        d.PlayInfo.XjDrumCount = static_cast<int16_t>(bars);
        d.PlayInfo.IsPlayDrum = VbTrue;
        ASSERT_TRUE(control->SaveMidFile(midi.toStdU16String()));
    }
};

// (channel, note, velocity, ms) of each note-on with a velocity, in that order.
using Strike = std::tuple<int, int, int, double>;

std::vector<Strike> strikesOfFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    const smf::File file = smf::read(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    double usPerQuarter = 500000;  // one tempo for the whole song
    std::vector<Strike> s;
    for (const auto& track : file.tracks)
        for (const smf::Event& e : track) {
            if (e.status == 0xFF && e.metaType == 0x51 && e.data.size() == 3)
                usPerQuarter = static_cast<uint8_t>(e.data[0]) << 16 | static_cast<uint8_t>(e.data[1]) << 8 |
                               static_cast<uint8_t>(e.data[2]);
            if ((e.status & 0xF0) == 0x90 && e.d2 > 0)
                s.emplace_back(e.status & 0x0F, e.d1, e.d2, static_cast<double>(e.tick) * usPerQuarter / 1000 / file.division);
        }
    std::sort(s.begin(), s.end());
    return s;
}

}  // namespace

// On the recording output: every note the file holds, on its channel, with
// its velocity, at its time to the millisecond the live player keeps.
TEST_F(LiveAndFile, TheLiveNotesAreTheFilesNotes) {
    play_test::PlayFixture live;
    control->播放音乐();
    live.clock.runUntilIdle();
    QCoreApplication::processEvents();
    std::vector<Strike> played;
    for (const auto& r : live.out->messages)
        if ((r.message & 0xF0) == 0x90 && (r.message >> 16) > 0)
            played.emplace_back(r.message & 0x0F, (r.message >> 8) & 0x7F, r.message >> 16, static_cast<double>(r.ms));
    std::sort(played.begin(), played.end());
    const std::vector<Strike> written = strikesOfFile(midi);
    ASSERT_GT(written.size(), 300u);
    ASSERT_EQ(played.size(), written.size());
    for (size_t k = 0; k < played.size(); ++k) {
        const auto [c, n, v, ms] = written[k];
        EXPECT_EQ(played[k], (Strike{c, n, v, std::get<3>(played[k])})) << k;
        EXPECT_NEAR(std::get<3>(played[k]), ms, 1.0) << "channel " << c << " note " << n;
    }
}

// Through the synthesizer: the levels of the live WAV and of the rendered
// file, drums included, follow each other closely and line up best with no
// shift.
TEST_F(LiveAndFile, TheLiveSoundAndTheRenderedFileAgree) {
    ASSERT_TRUE(QFile::exists(plat::soundFontPath())) << "scripts/deps.sh installs the General MIDI sound font";
    const QString fileWav = dir.filePath("file.wav"), liveWav = dir.filePath("live.wav");
    const music_test::ExportedNotes song = music_test::exportedNotes(d);
    ASSERT_TRUE(renderMidiFile(midi, fileWav, kRate, true));
    {
        const std::string choice = "wav:" + liveWav.toStdString();
        ScopedEnv out("SORVELA_MIDI_OUT", choice.c_str());
        plat::FakeClock clock;
        control->播放音乐();
        ASSERT_TRUE(control->正在播放());
        clock.runUntilIdle();
        EXPECT_FALSE(control->正在播放());
        QCoreApplication::processEvents();  // the player goes and the output with it
    }
    const std::vector<float> live = readWav(liveWav), file = readWav(fileWav);
    ASSERT_GT(live.size(), static_cast<size_t>(kRate));
    ASSERT_GT(file.size(), static_cast<size_t>(kRate));

    // Where each melody note of at least 0.1 s starts in both sounds: printed,
    // not asserted; the attack measured at one pitch is blurred by the notes
    // and drums around it, so single notes differ by tens of milliseconds
    // while the events above agree to the millisecond.
    double worst = 0, sum = 0;
    int compared = 0;
    for (const music_test::Note& n : song.notes) {
        if (n.length < 0.1) continue;
        const double gap = std::abs(onsetOf(live, n) - onsetOf(file, n));
        worst = std::max(worst, gap);
        sum += gap;
        ++compared;
    }
    ASSERT_GT(compared, 50);

    // The levels, drums included, line up best with no shift and follow each other closely.
    const std::vector<double> el = rmsEnvelope(live, kRate / 200), ef = rmsEnvelope(file, kRate / 200);
    int bestLag = 0;
    for (int lag = -10; lag <= 10; ++lag)
        if (correlation(el, ef, lag) > correlation(el, ef, bestLag)) bestLag = lag;
    const double r = correlation(el, ef, 0);
    EXPECT_EQ(bestLag, 0);
    EXPECT_GT(r, 0.95);
    std::cout << "notes compared " << compared << ", onset difference mean " << sum / compared * 1000 << " ms, worst "
              << worst * 1000 << " ms; level correlation " << r << ", best shift " << bestLag * 5 << " ms; lengths "
              << live.size() * 1000.0 / kRate << " / " << file.size() * 1000.0 / kRate << " ms\n";
}

