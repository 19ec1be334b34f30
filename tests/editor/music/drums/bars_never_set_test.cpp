// A song's drum bars the user never gave a pattern, through the settings
// window and the drum editor as the user drives them: looking at such a bar,
// or saving it unchanged, leaves it a whole bar of the song, so the pattern
// of the next bar sounds where that bar starts, in the MIDI file and live;
// set to 1/4 it is a one-beat pickup. Such a bar shows the rows a new
// pattern starts from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../song_fixture.h"
#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "editor/music/drums/DrumEditWindow.h"
#include "editor/music/drums/DrumStepRow.h"
#include "editor/music/settings/SetPlayInfo.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "support/play_fixture.h"
#include "support/scoped_env.h"
#include "support/smf_reader.h"
#include "support/sound_measures.h"
#include "support/wav_reader.h"
#include "tools/midi/MidiChannels.h"

namespace {

// Four bars of 4/4 at 120, with no drums of their own.
constexpr std::string_view kSong = "[1 2 3 4|5 6 7 1'|1' 7 6 5|4 3 2 1|";

void mouse(QWidget* w, QEvent::Type type, QPoint at) {
    const Qt::MouseButton held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void doubleClick(QListWidget* list, int row) {
    QWidget* surface = list->viewport();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        mouse(surface, type, at);
}

// Types the text over the field's own, key by key.
void typeOver(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    for (QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key(c.unicode()), Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &key);
    }
}

// The first drum note struck in the file: its tick, note and velocity, the
// pan given with it, and the file's ticks per quarter note.
struct FirstKick {
    int64_t tick = -1;
    int note = -1, velocity = -1, pan = -1;
    int division = 0;
};

FirstKick firstKick(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    const smf::File file = smf::read(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    FirstKick first;
    first.division = file.division;
    for (const auto& track : file.tracks)
        for (size_t k = 0; k < track.size(); ++k) {
            const smf::Event& e = track[k];
            if (e.status != 0x99 || e.d2 == 0 ||
                (first.tick >= 0 && static_cast<int64_t>(e.tick) >= first.tick))
                continue;
            first.tick = static_cast<int64_t>(e.tick);
            first.note = e.d1;
            first.velocity = e.d2;
            first.pan = -1;
            for (size_t j = k + 1; j < track.size() && track[j].tick == e.tick; ++j)
                if (track[j].status == 0xB9 && track[j].d1 == 10) first.pan = track[j].d2;
        }
    return first;
}

struct BarsNeverSet : testing::Test, play_test::PlayFixture {
    QTemporaryDir home;
    ScopedEnv env{"SORVELA_HOME", home.path().toUtf8().constData()};
    QWidget host;
    PropertyBag bag;
    std::unique_ptr<VOVudi> control;

    BarsNeverSet() { plat::createWindow(&host); }

    // Opens the song afresh in a new control.
    void openSong() {
        control = std::make_unique<VOVudi>(&host, bag);
        static_cast<JpDocItems&>(control->document()) = music_test::Song(kSong);
    }

    // 演唱参数: ticks 使用鼓点, opens the drum editor, does what there,
    // closes it and confirms the settings.
    void inDrumEditor(const std::function<void(鼓点编辑界面&)>& what) {
        int stage = 0;
        QObject answering;
        std::function<void()> answer = [&] {
            QTimer::singleShot(10, &answering, answer);
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* settings = dynamic_cast<SetPlayInfo*>(modal)) {
                if (stage == 0) {
                    stage = 1;
                    if (!settings->Check3->isChecked()) settings->Check3->click();
                    settings->CmdDrumEdit->click();
                } else if (stage == 2) {
                    stage = 3;
                    settings->SaveFile->click();
                }
            } else if (auto* drums = dynamic_cast<鼓点编辑界面*>(modal); drums && stage == 1) {
                stage = 2;
                what(*drums);
                drums->reject();
            }
        };
        QTimer::singleShot(10, &answering, answer);
        control->设置演唱参数();
        EXPECT_EQ(stage, 3);
    }
};

// Bar 2 given a kick on its first step: checked, sounding, at volume 100.
void kickOnBarTwo(鼓点编辑界面& w) {
    doubleClick(w.DrumList[0], 1);
    w.CheckHaveDrum->click();
    w.CheckChannel[0]->click();
    typeOver(w.TextVolume[0], "100");
    DrumStepRow* row = w.Grid[0];
    mouse(row, QEvent::MouseButtonPress, {row->cellLeft(0) + 2, row->height() / 2});
    w.CmdSave->click();
}

// Bar 1 as a song may hold it before the drum editor opens.
struct StoredBar {
    const char* what;
    XjDrumData record;
    bool pickup;  // an empty pattern of 1/4 the user chose
};

XjDrumData storedPattern(uint8_t version, const std::u16string& name, uint8_t speed) {
    分析鼓点 s;
    s.AddLastNullDrumData();
    s.DrumVer(0, version);
    if (!name.empty()) s.DrumName(0, name);
    s.DrumSpeed(0, speed);
    return s.DrumArrData()[0];
}

const StoredBar kNeverSet[] = {
    {"never given a pattern", {}, false},
    // What an earlier build left after showing the bar: a speed, nothing else.
    {"shown by an earlier build", storedPattern(0, u"", 120), false},
};
// An earlier build showed a bar never set with every row at zero; set to 1/4
// and saved, it kept those rows, with the version and name every save writes.
const StoredBar kEarlierPickup{"saved as 1/4 by an earlier build", storedPattern(1, u"未命名", 120), true};

void setMeterOneFour(鼓点编辑界面& w) {
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(w.ComboTime, &first);
}

}  // namespace

TEST_F(BarsNeverSet, StayWholeBarsOfTheSongAfterTheDrumEditorShowsThem) {
    struct Case {
        const char* what;
        std::function<void(鼓点编辑界面&)> onBarOne;  // after double-clicking it
        bool setsPickup;                              // the user makes bar 1 last one beat
    };
    const Case cases[] = {
        {"looked at", [](鼓点编辑界面&) {}, false},
        {"saved unchanged", [](鼓点编辑界面& w) { w.CmdSave->click(); }, false},
        {"set to 1/4 and saved",
         [](鼓点编辑界面& w) {
             setMeterOneFour(w);
             w.CmdSave->click();
         },
         true},
    };
    std::vector<StoredBar> stored(std::begin(kNeverSet), std::end(kNeverSet));
    stored.push_back(kEarlierPickup);
    for (const StoredBar& bar : stored)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(bar.what) + ", " + c.what);
            openSong();
            DocumentState& d = control->document();
            d.XjDrum = {bar.record};
            plat::DialogScript answers;
            for (int k = 0; k < 4; ++k) answers.then(plat::IdOk);
            std::u16string meterShown;
            inDrumEditor([&](鼓点编辑界面& w) {
                doubleClick(w.DrumList[0], 0);
                meterShown = w.ComboTime->currentText().toStdU16String();
                c.onBarOne(w);
                kickOnBarTwo(w);
            });
            ASSERT_EQ(d.XjDrum.size(), 4u);
            ASSERT_NE(d.PlayInfo.IsPlayDrum, VbFalse);
            // A bar never set is shown in the song's meter.
            EXPECT_EQ(meterShown, bar.pickup ? u"1/4" : PlayInfoEdit::MeterItems().at(d.PlayInfo.JiePai));
            const int barOneSteps = bar.pickup || c.setsPickup ? 4 : drumStepsOf(d.PlayInfo.JiePai);

            // The file: the kick where bar 2 starts.
            QTemporaryDir dir;
            const QString midi = dir.filePath("song.mid");
            ASSERT_TRUE(control->SaveMidFile(midi.toStdU16String()));
            const FirstKick kick = firstKick(midi);
            EXPECT_EQ(kick.tick, barOneSteps * kick.division / 4);

            // Live, at the song's tempo.
            out->messages.clear();
            const int64_t start = clock.nowMs();
            control->播放音乐();
            clock.runUntilIdle();
            QCoreApplication::processEvents();
            const std::vector<int64_t> kicks = onsets(9);
            ASSERT_FALSE(kicks.empty());
            EXPECT_EQ(kicks.front() - start, barOneSteps * 15000 / d.PlayInfo.Bpm);
        }
}

// A bar never set shows the rows a new pattern starts from, so a kick the
// user gives it sounds: the bass drum (35) at volume 100, in the middle.
TEST_F(BarsNeverSet, ShowTheBlankRowsAndAKickGivenThereSoundsFullInTheMiddle) {
    for (const StoredBar& bar : kNeverSet) {
        SCOPED_TRACE(bar.what);
        openSong();
        DocumentState& d = control->document();
        d.XjDrum = {bar.record};
        plat::DialogScript answers;
        for (int k = 0; k < 4; ++k) answers.then(plat::IdOk);
        inDrumEditor([&](鼓点编辑界面& w) {
            doubleClick(w.DrumList[0], 0);
            for (int r = 0; r < DrumRows; ++r) {
                SCOPED_TRACE(r);
                EXPECT_EQ(w.ComboDrum[size_t(r)]->currentText(), QStringLiteral("35 原声大鼓"));
                EXPECT_EQ(w.TextVolume[size_t(r)]->text(), QStringLiteral("100"));
                EXPECT_EQ(w.Slider_Drum[size_t(r)]->value(), 64);
            }
            w.CheckHaveDrum->click();
            w.CheckChannel[0]->click();
            DrumStepRow* row = w.Grid[0];
            mouse(row, QEvent::MouseButtonPress, {row->cellLeft(0) + 2, row->height() / 2});
            w.CmdSave->click();
        });
        QTemporaryDir dir;
        const QString midi = dir.filePath("song.mid");
        ASSERT_TRUE(control->SaveMidFile(midi.toStdU16String()));
        const FirstKick kick = firstKick(midi);
        EXPECT_EQ(kick.tick, 0);
        EXPECT_EQ(kick.note, 35);
        EXPECT_EQ(kick.velocity, 100);
        EXPECT_EQ(kick.pan, 64);
    }
}

// 试听列表 from bar 1 in the drum editor's own list, heard in a WAV: a bar
// never set lasts its whole bar of the song, at the song's tempo, which the
// editor shows it at, so bar 2's four kicks sound where the song puts them,
// at 120 beats a minute and at 72.
TEST_F(BarsNeverSet, AuditionedFromItsListTheNextBarSoundsWhereTheSongPutsIt) {
    // Bar 2: a kick on each beat of 4/4, saved at 120.
    分析鼓点 kicks;
    kicks.AddLastNullDrumData();
    kicks.DrumVer(0, 1);
    kicks.DrumName(0, u"四拍");
    kicks.DrumChannel(0, 0, true);
    kicks.DrumSounds(0, 0, 35 - DrumNoteOffset);
    kicks.DrumVolume(0, 0, 100);
    kicks.DrumSoundImage(0, 0, 64);
    kicks.DrumSpeed(0, 120);
    kicks.DrumTimeSignature(0, 3);
    kicks.HaveDrum(0, 1);
    for (int step : {0, 4, 8, 12}) kicks.DrumRhythms(0, step, 0, true);
    ASSERT_EQ(kicks.DrumTime(0), 16);
    for (int tempo : {120, 72})
        for (const StoredBar& bar : kNeverSet) {
            SCOPED_TRACE(std::string(bar.what) + " at " + std::to_string(tempo));
            QTemporaryDir dir;
            const QString wav = dir.filePath("audition.wav");
            const std::string choice = "wav:" + wav.toStdString();
            ScopedEnv sound("SORVELA_MIDI_OUT", choice.c_str());
            plat::ScopedMidiBackend configured{{}};
            openSong();
            DocumentState& d = control->document();
            d.XjDrum = {bar.record, kicks.DrumArrData()[0], {}, {}};
            d.PlayInfo.XjDrumCount = 4;
            d.PlayInfo.Bpm = static_cast<int16_t>(tempo);
            plat::DialogScript answers;
            for (int k = 0; k < 4; ++k) answers.then(plat::IdOk);
            QString speedShown;
            inDrumEditor([&](鼓点编辑界面& w) {
                doubleClick(w.DrumList[0], 0);
                speedShown = w.Text_Speed->text();
                QListWidget* list = w.DrumList[0];
                const QPoint at = list->visualItemRect(list->item(0)).center();
                mouse(list->viewport(), QEvent::MouseButtonPress, at);
                mouse(list->viewport(), QEvent::MouseButtonRelease, at);
                emit w.mun1->aboutToShow();
                ASSERT_TRUE(w.munPlayAllXjDrum->isEnabled());
                w.munPlayAllXjDrum->trigger();
                clock.advance(8000);
            });
            control.reset();
            QCoreApplication::processEvents();  // the players' deferred release ends the WAV
            EXPECT_EQ(speedShown, QString::number(tempo));
            const auto e = rmsEnvelope(readWav(wav), 44100 / 200);
            const std::vector<int> heard = onsetsMs(e, 1000.0 * (44100 / 200) / 44100);
            ASSERT_EQ(heard.size(), 4u);
            const double barMs = 240000.0 / tempo, beatMs = 60000.0 / tempo;
            for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(heard[k], barMs + beatMs * double(k), 30) << k;
        }
}
