// The live player on a fake clock into a recording output: set-up messages,
// channels, start delays, the carry of fractional milliseconds, drums, pattern
// auditions, pause, stop and the end, which leave no note sounding.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "support/play_fixture.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "tools/midi/PlayNote.h"
#include "tools/records/Enums.h"

using play_test::PlayFixture;
using play_test::Report;

namespace {

aPlayInfo songInfo(int tracks, int bpm = 120) {
    aPlayInfo info;
    info.TotalTrack = static_cast<uint8_t>(tracks);
    info.MainTrack = 1;
    info.Bpm = static_cast<int16_t>(bpm);
    info.DrumVolume = 90;
    info.Track.resize(static_cast<size_t>(tracks));
    for (auto& t : info.Track) {
        t.Volume = 100;
        t.ComSounds = 0;
        t.SoundImage = 64;
        t.IsUser = -1;
    }
    return info;
}

aCodeEvent note(float beats, int16_t pitch, int32_t word, uint8_t velocity = 100) {
    aCodeEvent e;
    e.DelayTimer = beats;
    e.Audio = pitch;
    e.Volume = velocity;
    e.SelStart = word;
    return e;
}

// A pattern of 4/4 (16 steps) with row 0 on every step given.
XjDrumData pattern(std::initializer_list<int> steps, uint8_t haveDrum = 1, uint8_t speed = 120) {
    分析鼓点 d;
    d.AddLastNullDrumData();
    d.DefDrumData(0);
    for (int ch = 0; ch < 8; ++ch) {
        d.DrumChannel(0, ch, ch == 0);
        for (int s = 0; s < 32; ++s) d.DrumRhythms(0, s, ch, false);
    }
    for (int s : steps) d.DrumRhythms(0, s, 0, true);
    d.HaveDrum(0, haveDrum);
    d.DrumSpeed(0, speed);
    return d.DrumArrData()[0];
}

// Two rows: a bass drum (row 0, steps 0 and 2) and a closed hi-hat (row 2,
// step 0), each with its own volume and pan.
XjDrumData twoRows() {
    分析鼓点 d;
    d.AddLastNullDrumData();
    d.DefDrumData(0);
    d.DrumRhythms(0, 4, 0, false);
    d.DrumRhythms(0, 8, 0, false);
    d.DrumRhythms(0, 12, 0, false);
    for (int ch = 0; ch < 8; ++ch) d.DrumChannel(0, ch, ch == 0 || ch == 2);
    d.DrumRhythms(0, 2, 0, true);
    d.DrumRhythms(0, 0, 2, true);
    d.DrumSounds(0, 0, 36 - 13);
    d.DrumSounds(0, 2, 42 - 13);
    d.DrumVolume(0, 0, 110);
    d.DrumVolume(0, 2, 80);
    d.DrumSoundImage(0, 0, 30);
    d.DrumSoundImage(0, 2, 100);
    return d.DrumArrData()[0];
}

// The message boxes that said there is no device.
size_t noDeviceSaid(const plat::DialogScript& answers) {
    return static_cast<size_t>(
        std::count_if(answers.requests().begin(), answers.requests().end(),
                      [](const plat::DialogRequest& r) { return r.text == u"无法打开MIDI设备"; }));
}

struct PlayNoteTest : testing::Test, PlayFixture {
    std::unique_ptr<PlayNote> player = std::make_unique<PlayNote>();

    // Runs what when the loop next runs: inside the next tick's yield.
    void atNextYield(std::function<void()> what) { QTimer::singleShot(0, QCoreApplication::instance(), what); }
};

}  // namespace

TEST_F(PlayNoteTest, ThreeTracksOnTheirChannelsAndOnlyTheMainOneReports) {
    aPlayInfo info = songInfo(3);
    info.MainTrack = 2;
    info.Track[0].DelayTimer = 4;  // 250 ms at 120
    info.Track[1].DelayTimer = 1;  // 62.5 → 62
    info.Track[2].ComSounds = 40;
    info.Track[2].SoundImage = 20;
    player->SetInfoForPlay(hwnd, info);
    const std::vector<aCodeEvent> events{note(1, 60, 7), note(1, 62, 8)};
    for (int16_t t = 1; t <= 3; ++t) player->SetNoteCode(events, t);
    // The set-up messages of each track in order: volume, bank, program, pan.
    EXPECT_EQ(messages(), (std::vector<uint32_t>{0x6407B0, 0x00B0, 0x00C0, 0x400AB0, 0x6407B1, 0x00B1, 0x00C1,
                                                 0x400AB1, 0x6407B2, 0x00B2, 0x28C2, 0x140AB2}));
    player->BeginPlay();
    clock.runUntilIdle();
    EXPECT_EQ(onsets(0), (std::vector<int64_t>{250, 750}));
    EXPECT_EQ(onsets(1), (std::vector<int64_t>{62, 562}));
    EXPECT_EQ(onsets(2), (std::vector<int64_t>{0, 500}));
    std::vector<Report> positions;
    for (const Report& r : reports)
        if (r.wParam >= 0) positions.push_back(r);
    EXPECT_EQ(positions, (std::vector<Report>{{62, WM_ShowPlayPos, 7}, {562, WM_ShowPlayPos, 8}}));
    expectAllSilenced();
}

TEST_F(PlayNoteTest, StartDelayAtSeventyAndTheCarryOfFractionalMilliseconds) {
    aPlayInfo info = songInfo(1, 70);
    info.Track[0].DelayTimer = 1;  // 107.14 → 107
    player->SetInfoForPlay(hwnd, info);
    player->SetNoteCode(std::vector<aCodeEvent>(7, note(0.5f, 60, 0)), 1);
    player->BeginPlay();
    clock.runUntilIdle();
    const auto t = onsets(0);
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0], 107);
    // 428.57 ms each: whole milliseconds that keep the long-run rate.
    for (size_t k = 1; k < t.size(); ++k) {
        EXPECT_TRUE(t[k] - t[k - 1] == 428 || t[k] - t[k - 1] == 429);
        EXPECT_NEAR(static_cast<double>(t[k] - t[0]), k * 428.5714, 1.0);
    }
}

TEST_F(PlayNoteTest, NullAndZeroLengthEventsSoundNothing) {
    player->SetInfoForPlay(hwnd, songInfo(1));
    aCodeEvent held = note(1, 60, 1);
    held.Null = -1;
    player->SetNoteCode(std::vector<aCodeEvent>{note(0, 64, 0), note(1, 60, 1), held, note(1, 62, 2)}, 1);
    out->messages.clear();
    player->BeginPlay();
    clock.runUntilIdle();
    // One note-on for 60, held over both beats, switched off by the next note.
    EXPECT_EQ(out->messages, (std::vector<plat::RecordingMidiOut::Message>{
                                 {0, 0x643C90}, {1000, 0x3C80}, {1000, 0x643E90}, {1500, 0x3E80}}));
}

TEST_F(PlayNoteTest, PauseSilencesAndResumeGoesOnAsDue) {
    // A two-beat note (1000 ms at 120) and a one-beat note; drums on every
    // beat of the bar. Paused 400 ms in, for two seconds.
    aPlayInfo info = songInfo(1);
    info.IsPlayDrum = -1;
    player->SetInfoForPlay(hwnd, info);
    player->SetNoteCode(std::vector<aCodeEvent>{note(2, 60, 0), note(1, 62, 1)}, 1);
    player->SetDrumCodes(std::vector<XjDrumData>{pattern({0, 4, 8, 12})}, 1);
    player->BeginPlay();
    clock.advance(400);
    player->暂停(true);
    EXPECT_TRUE(player->暂停());
    clock.advance(2000);
    EXPECT_EQ(onsets(0), (std::vector<int64_t>{0}));
    EXPECT_EQ(onsets(9), (std::vector<int64_t>{0}));
    expectAllSilenced();
    // Resumed: the rest of the paused note, 600 ms, then the next one; the
    // drums go on with the rest of their step.
    player->暂停(false);
    clock.advance(0);
    EXPECT_EQ(onsets(0), (std::vector<int64_t>{0, 2400}));
    clock.runUntilIdle();
    EXPECT_EQ(onsets(0), (std::vector<int64_t>{0, 2400, 3000}));
    const plat::RecordingMidiOut::Message lastOff{3500, 0x3E80};
    EXPECT_NE(std::find(out->messages.begin(), out->messages.end(), lastOff), out->messages.end());
    EXPECT_EQ(onsets(9), (std::vector<int64_t>{0, 2500, 3000, 3500}));
    player->CloseMusic();
    expectAllSilenced();
    EXPECT_EQ(allNotesOff(), (std::set<uint32_t>{0, 9}));
}

// A thousand beats at 120 with a kick on every beat, on a clock whose timers
// fire up to 5 ms late at every tick, as a busy system's do: each note and
// each kick sounds within those 5 ms of its beat, the last as the first.
TEST_F(PlayNoteTest, OnATimerThatFiresLateNotesAndDrumsKeepToTheBeat) {
    constexpr int beats = 1000;
    aPlayInfo info = songInfo(1);
    info.IsPlayDrum = -1;
    player->SetInfoForPlay(hwnd, info);
    std::vector<aCodeEvent> melody;
    for (int k = 0; k < beats; ++k) melody.push_back(note(1, static_cast<int16_t>(60 + k % 12), k));
    player->SetNoteCode(melody, 1);
    player->SetDrumCodes(std::vector<XjDrumData>(beats / 4, pattern({0, 4, 8, 12})), beats / 4);
    clock.fireLate(54, 5);
    player->BeginPlay();
    clock.runUntilIdle();
    for (uint8_t channel : {0, 9}) {
        const std::vector<int64_t> t = onsets(channel);
        ASSERT_EQ(t.size(), size_t(beats)) << "channel " << int(channel);
        for (size_t k = 0; k < t.size(); ++k) {
            const int64_t beat = 500 * static_cast<int64_t>(k);
            EXPECT_TRUE(t[k] >= beat && t[k] <= beat + 5)
                << "channel " << int(channel) << " beat " << k << " at " << t[k] << " ms";
            if (t[k] < beat || t[k] > beat + 5) break;
        }
    }
    expectAllSilenced();
}

TEST_F(PlayNoteTest, ResumingPlayersThatHaveNothingToPlayOrHaveEndedStartsNothing) {
    aPlayInfo info = songInfo(1);
    info.IsPlayDrum = -1;
    player->SetInfoForPlay(hwnd, info);
    player->SetDrumCodes(std::vector<XjDrumData>{}, 0);  // drums on, no pattern
    player->SetNoteCode(std::vector<aCodeEvent>{note(1, 60, 0)}, 1);
    player->BeginPlay();
    clock.advance(100);
    player->暂停(true);
    player->暂停(false);
    clock.advance(3000);  // past the song's end
    player->暂停(true);
    player->暂停(false);
    clock.advance(3000);
    // Resumed at once, the note sounds on for what it had left; nothing after the end.
    EXPECT_EQ(onsets(0), (std::vector<int64_t>{0, 100}));
    EXPECT_TRUE(onsets(9).empty());
    expectAllSilenced();
}

TEST_F(PlayNoteTest, SongDrumsStepAtTheSongTempoAndEndSilently) {
    aPlayInfo info = songInfo(1, 240);
    info.IsPlayDrum = -1;
    player->SetInfoForPlay(hwnd, info);
    std::vector<XjDrumData> patterns{pattern({0, 1, 2, 3}), pattern({0}, 0), pattern({15})};
    player->SetDrumCodes(patterns, 5);  // more than held: those held play
    patterns.clear();                   // the player keeps its own copy
    player->SetNoteCode(std::vector<aCodeEvent>{note(100, 60, 0)}, 1);
    player->BeginPlay();
    clock.advance(10'000);
    const auto t = onsets(9);
    // Steps of 62.5 ms played as 62, 63, 62 …; the second pattern is silent.
    EXPECT_EQ(t, (std::vector<int64_t>{0, 62, 125, 187, 2 * 1000 + 937}));
    std::vector<uint32_t> silent;
    for (const auto& r : out->messages)
        if ((r.message & 0xFF) == 0x99 && (r.message >> 16) == 0) silent.push_back(r.message);
    EXPECT_EQ(silent.size(), 1u);
    EXPECT_TRUE(reports.empty() || std::none_of(reports.begin(), reports.end(),
                                                [](const Report& r) { return r.msg == EM_PlayDrumFrmInfo; }));
    player->CloseMusic();
    EXPECT_EQ(allNotesOff(), (std::set<uint32_t>{0, 9}));
    expectAllSilenced();
}

TEST_F(PlayNoteTest, AuditionReportsEachPatternAndStops) {
    player->SetInfoForPlay(hwnd, songInfo(1));
    std::vector<XjDrumData> list{pattern({0}, 1, 60), pattern({0}, 1, 60), pattern({0}, 1, 120),
                                 pattern({0}, 1, 30), pattern({0}, 1, 30)};
    player->PlayingListDrum(list, 2, 4);
    clock.runUntilIdle();
    std::vector<intptr_t> got;
    for (const Report& r : reports) got.push_back(r.wParam);
    EXPECT_EQ(got, (std::vector<intptr_t>{-1, 3, 4, -2}));
    // Pattern 2's speed for all three: 125 ms a step.
    EXPECT_EQ(onsets(9), (std::vector<int64_t>{0, 2000, 4000}));
    EXPECT_EQ(reports.back().ms, 6000);
}

TEST_F(PlayNoteTest, OneDrumNoteAndBadValues) {
    player->PlayaOneDrumNote(49, 127);
    EXPECT_EQ(messages().back(), 0x7F3199u);
    player->SetInfoForPlay(hwnd, songInfo(1));
    // Notes and velocities above 127 are not sent; the track goes on.
    player->SetNoteCode(std::vector<aCodeEvent>{note(1, 200, 0), note(1, 60, 1, 255), note(1, 61, 2)}, 1);
    out->messages.clear();
    player->BeginPlay();
    clock.runUntilIdle();
    EXPECT_EQ(onsets(0), (std::vector<int64_t>{1000}));
    // A pattern without a speed is auditioned at the song's tempo, as the
    // drum editor shows it: a beat of 75 a minute is 800 ms.
    player->SetInfoForPlay(hwnd, songInfo(1, 75));
    std::vector<XjDrumData> noSpeed{pattern({0, 4}, 1, 0)};
    out->messages.clear();
    const int64_t start = clock.nowMs();
    player->PlayingListDrum(noSpeed, 0, 0);
    clock.runUntilIdle();
    EXPECT_EQ(onsets(9), (std::vector<int64_t>{start, start + 800}));
    aPlayInfo noTempo = songInfo(1, 0);
    EXPECT_THROW(player->SetInfoForPlay(hwnd, noTempo), PlaybackError);
}

TEST_F(PlayNoteTest, NoDeviceIsSaidOnceWhenASoundIsAskedForAndPlaysSilentlyWithItsReports) {
    deviceFails = true;
    player.reset();
    out = std::make_shared<plat::RecordingMidiOut>();  // the shared output closes
    plat::DialogScript answers;
    for (int k = 0; k < 4; ++k) answers.then(plat::IdOk);
    player = std::make_unique<PlayNote>();
    EXPECT_FALSE(player->deviceOpen());
    EXPECT_EQ(noDeviceSaid(answers), 0u);
    player->SetInfoForPlay(hwnd, songInfo(1));
    player->SetNoteCode(std::vector<aCodeEvent>{note(1, 60, 3), note(1, 62, 4)}, 1);
    player->BeginPlay();
    EXPECT_EQ(noDeviceSaid(answers), 1u);
    clock.runUntilIdle();
    EXPECT_EQ(reports, (std::vector<Report>{
                           {0, WM_ShowPlayPos, 3}, {500, WM_ShowPlayPos, 4}, {1000, WM_ShowPlayPos, -1}}));
    player->PlayaOneDrumNote(49, 127);
    std::vector<XjDrumData> one{pattern({0})};
    player->PlayingListDrum(one, 0, 0);
    clock.runUntilIdle();
    EXPECT_EQ(noDeviceSaid(answers), 1u);
}

TEST_F(PlayNoteTest, ADeviceThatOpensLateGetsTheSetUpWithoutAWord) {
    deviceFails = true;
    player.reset();
    out = std::make_shared<plat::RecordingMidiOut>();  // the shared output closes
    plat::DialogScript answers;
    player = std::make_unique<PlayNote>();
    EXPECT_FALSE(player->deviceOpen());
    aPlayInfo info = songInfo(1);
    info.Track[0].Volume = 90;
    info.Track[0].ComSounds = 40;
    info.Track[0].SoundImage = 20;
    player->SetInfoForPlay(hwnd, info);
    player->SetNoteCode(std::vector<aCodeEvent>{note(1, 60, 3)}, 1);
    deviceFails = false;  // a late open keeps the players set up
    player->BeginPlay();
    EXPECT_TRUE(player->deviceOpen());
    // The new output hears the track's volume, instrument and pan before its first note.
    EXPECT_EQ(messages(), (std::vector<uint32_t>{0x5A07B0, 0x00B0, 0x28C0, 0x140AB0}));
    clock.runUntilIdle();
    EXPECT_EQ(onsets(0), (std::vector<int64_t>{0}));
    EXPECT_EQ(reports.back(), (Report{500, WM_ShowPlayPos, -1}));
    EXPECT_EQ(noDeviceSaid(answers), 0u);
}

TEST_F(PlayNoteTest, DrumSetUpAndStepMessagesInOrder) {
    aPlayInfo info = songInfo(1);
    info.IsPlayDrum = -1;
    player->SetInfoForPlay(hwnd, info);
    player->SetNoteCode(std::vector<aCodeEvent>{note(100, 60, 0)}, 1);
    out->messages.clear();
    const std::vector<XjDrumData> patterns{twoRows()};
    player->SetDrumCodes(patterns, 1);
    EXPECT_EQ(messages(), (std::vector<uint32_t>{0x5A07B9}));  // the drums' volume
    out->messages.clear();
    player->BeginPlay();
    clock.advance(400);
    player->CloseMusic();
    // On each step every row sounding on it sets its pan and strikes; steps
    // of 125 ms at 120. The drums ring until the stop switches them off.
    EXPECT_EQ(out->messages, (std::vector<plat::RecordingMidiOut::Message>{
                                 {0, 0x643C90},
                                 {0, 0x1E0AB9}, {0, 0x6E2499}, {0, 0x640AB9}, {0, 0x502A99},
                                 {250, 0x1E0AB9}, {250, 0x6E2499},
                                 {400, 0x3C80}, {400, 0x2489}, {400, 0x2A89}, {400, 0x7BB0}, {400, 0x7BB9}}));

    // An audition: the old one stopped, full volume, the start reported, then the steps.
    reports.clear();
    out->messages.clear();
    player->PlayingListDrum(patterns, 0, 0);
    EXPECT_EQ(messages(), (std::vector<uint32_t>{0x7F07B9}));
    EXPECT_EQ(reports, (std::vector<Report>{{400, EM_PlayDrumFrmInfo, -1}}));
    clock.advance(0);
    EXPECT_EQ(messages(), (std::vector<uint32_t>{0x7F07B9, 0x1E0AB9, 0x6E2499, 0x640AB9, 0x502A99}));
    player->CloseListDrum();
    expectAllSilenced();
}

// A stop that runs while a tick lets the loop run: the tick ends at once, its
// timer stays off, nothing sounds after it and nothing is left sounding; the
// player released there is deleted only after the tick returned.
TEST_F(PlayNoteTest, AStopDuringATicksYieldLeavesTheTimerOff) {
    struct Case {
        const char* name;
        std::vector<aCodeEvent> track;  // notes of 125 ms, or one that outlasts the drums
        std::function<void(PlayNote&)> start;
        std::function<void(PlayNote&)> stop;
    };
    const std::vector<XjDrumData> patterns{twoRows(), twoRows()};
    const std::vector<aCodeEvent> eighths{note(0.25f, 60, 0), note(0.25f, 62, 1), note(0.25f, 64, 2)};
    const std::vector<aCodeEvent> held{note(100, 60, 0)};
    const std::vector<Case> cases{
        {"track", eighths, [](PlayNote& p) { p.BeginPlay(); }, [](PlayNote& p) { p.CloseMusic(); }},
        {"song drums", held,
         [&](PlayNote& p) {
             p.SetDrumCodes(patterns, 2);
             p.BeginPlay();
         },
         [](PlayNote& p) { p.CloseMusic(); }},
        {"audition", held, [&](PlayNote& p) { p.PlayingListDrum(patterns, 0, 1); }, [](PlayNote& p) { p.CloseListDrum(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player = std::make_unique<PlayNote>();
        out->messages.clear();
        aPlayInfo info = songInfo(1);
        info.IsPlayDrum = -1;
        player->SetInfoForPlay(hwnd, info);
        player->SetNoteCode(c.track, 1);
        c.start(*player);
        clock.advance(200);
        bool aliveInTick = false;
        atNextYield([&] {
            c.stop(*player);
            PlayNote::release(std::move(player));
            aliveInTick = playerAlive();
        });
        clock.advance(100);  // the next tick, at 250
        EXPECT_TRUE(aliveInTick);
        EXPECT_TRUE(clock.idle());
        QCoreApplication::processEvents();
        EXPECT_FALSE(playerAlive());
        const size_t after = out->messages.size();
        clock.advance(5000);
        EXPECT_EQ(out->messages.size(), after);
        expectAllSilenced();
    }
}
