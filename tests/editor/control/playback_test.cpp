// The control playing a song on a fake clock into a recording output: the
// host told of start and stop, the sounding note scrolled to and highlighted,
// and stop, the end and the control's end leaving nothing sounding.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/caret/caret.h"
#include "support/play_fixture.h"
#include "tools/midi/DrumPatterns.h"
#include "tools/records/Enums.h"

namespace {

const std::u16string kSong = QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf").toStdU16String();

struct PlaybackTest : testing::Test, play_test::PlayFixture {
    QWidget host;
    PropertyBag bag;
    std::unique_ptr<VOVudi> control;
    std::vector<intptr_t> hostHeard;  // wParam of each EM_PlayInfo
    std::function<void(intptr_t)> onHost;

    void SetUp() override {
        host.resize(900, 700);
        const plat::Hwnd h = plat::createWindow(&host);
        control = std::make_unique<VOVudi>(&host, bag);
        control->resize(900, 700);
        control->FileName(kSong);
        plat::setWindowProc(h, [this](plat::Hwnd, uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
            if (m == EM_PlayInfo) hostHeard.push_back(w);
            if (m == EM_PlayInfo && onHost) onHost(w);
            return 0;
        });
    }
    DocumentState& doc() { return control->document(); }
};

}  // namespace

TEST_F(PlaybackTest, PlaysShowsTheSoundingNoteAndStopsSilenced) {
    const int32_t selStart = control->SelStart();
    control->播放音乐();
    ASSERT_TRUE(control->正在播放());
    EXPECT_EQ(hostHeard, (std::vector<intptr_t>{0}));
    clock.advance(1600);
    EXPECT_FALSE(onsets(0).empty());
    EXPECT_EQ(control->SelStart(), selStart);
    control->暂停(true);
    EXPECT_TRUE(control->暂停());
    expectAllSilenced();
    control->暂停(false);
    clock.advance(700);
    control->关闭音乐();
    EXPECT_FALSE(control->正在播放());
    EXPECT_EQ(hostHeard.back(), 1);
    expectAllSilenced();
    EXPECT_TRUE(allNotesOff().contains(0));
    EXPECT_TRUE(clock.idle());
    // Pausing with nothing playing only keeps the value.
    control->暂停(true);
    EXPECT_TRUE(control->暂停());
}

TEST_F(PlaybackTest, TheEndStopsOnceAndReleasesThePlayerAfterItsHandler) {
    control->播放音乐();
    clock.runUntilIdle();
    EXPECT_FALSE(control->正在播放());
    EXPECT_EQ(hostHeard.front(), 0);
    EXPECT_EQ(hostHeard.back(), 1);
    EXPECT_FALSE(doc().PlayNoteObj);
    QCoreApplication::processEvents();  // the deferred release
    expectAllSilenced();
    EXPECT_TRUE(allNotesOff().contains(0));
}

// A stop asked for inside a player's report (the user's, at a sounding note,
// or the end's) runs once at the outermost level: the end reports it causes
// come back while playback is already off and only tell the host again. The
// player lives until its handler has returned.
TEST_F(PlaybackTest, AStopFromInsideAReportNeverNestsAndFreesThePlayerAfterIt) {
    struct Case {
        const char* name;
        int stopAtNote;  // 0: the song's end
        bool hostStopsAgain;
    };
    const Case cases[] = {{"stop at the third note", 3, false},
                          {"the end", 0, false},
                          {"a host that stops again when told of the stop", 3, true}};
    struct End {
        int depth;  // of reports on the stack
        bool playing;
    };
    std::vector<End> ends;
    int depth = 0, notes = 0, stopAt = 0;
    bool aliveAfterStop = false;
    const plat::Hwnd edit = doc().EditHwnd;
    plat::WindowProcRef inner;
    inner = plat::setWindowProc(edit, [&](plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
        ++depth;
        const bool wasPlaying = control->正在播放();
        if (m == WM_ShowPlayPos && w == -1) ends.push_back({depth, wasPlaying});
        const plat::LResult r = plat::callWindowProc(inner, h, m, w, l);
        if (m == WM_ShowPlayPos && w >= 0 && ++notes == stopAt) control->关闭音乐();
        if (wasPlaying && !control->正在播放()) aliveAfterStop = playerAlive();
        --depth;
        return r;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ends.clear();
        hostHeard.clear();
        notes = 0;
        stopAt = c.stopAtNote;
        aliveAfterStop = false;
        int hostDepth = 0;
        onHost = [&](intptr_t w) {
            if (!c.hostStopsAgain || w != 1 || hostDepth > 0) return;
            ++hostDepth;
            control->关闭音乐();
            --hostDepth;
        };
        control->播放音乐();
        clock.runUntilIdle();
        EXPECT_FALSE(control->正在播放());
        // A stop that did the work began at the outermost report, once at most.
        EXPECT_EQ(std::count_if(ends.begin(), ends.end(), [](const End& e) { return e.playing; }), c.stopAtNote ? 0 : 1);
        for (const End& e : ends) {
            if (e.playing) {
                EXPECT_EQ(e.depth, 1);
            }
        }
        EXPECT_FALSE(ends.empty());
        EXPECT_EQ(hostHeard.front(), 0);
        EXPECT_EQ(hostHeard.back(), 1);  // the host ends unlocked
        EXPECT_TRUE(std::all_of(hostHeard.begin() + 1, hostHeard.end(), [](intptr_t w) { return w == 1; }));
        EXPECT_TRUE(aliveAfterStop);
        EXPECT_FALSE(doc().PlayNoteObj);
        QCoreApplication::processEvents();  // the deferred release
        EXPECT_FALSE(playerAlive());
        expectAllSilenced();
    }
    onHost = nullptr;
    plat::setWindowProc(edit, inner);
}

// Two bars of drums under the song: the bass drum and the hi-hat on channel 9
// beat by beat, each pattern one bar, then none while the melody goes on.
TEST_F(PlaybackTest, PlaysTheSongsDrumsBarByBar) {
    分析鼓点 drums;
    for (int p = 0; p < 2; ++p) {
        drums.AddLastNullDrumData();
        drums.DefDrumData(p);
        drums.DrumTimeSignature(p, 1);  // 2/4: 8 steps
        for (int ch = 0; ch < 8; ++ch) drums.DrumChannel(p, ch, ch < 2);
        for (int X = 0; X < 32; ++X) drums.DrumRhythms(p, X, 0, false);
        drums.DrumSounds(p, 0, 36 - 13);  // bass drum
        drums.DrumSounds(p, 1, 42 - 13);  // closed hi-hat
        drums.DrumRhythms(p, p == 0 ? 0 : 4, 0, true);
        drums.DrumRhythms(p, p == 0 ? 4 : 0, 1, true);
    }
    doc().XjDrum = drums.DrumArrData();
    doc().PlayInfo.XjDrumCount = 2;
    doc().PlayInfo.IsPlayDrum = VbTrue;
    doc().PlayInfo.DrumVolume = 100;
    const double beat = 60000.0 / doc().PlayInfo.Bpm;
    control->播放音乐();
    clock.advance(static_cast<int64_t>(8 * beat));
    std::vector<std::pair<int64_t, uint32_t>> struck;  // (ms, note)
    for (const auto& r : out->messages)
        if ((r.message & 0xFF) == 0x99 && (r.message >> 16) > 0) struck.emplace_back(r.ms, (r.message >> 8) & 0x7F);
    const std::vector<uint32_t> expected{36, 42, 42, 36};
    ASSERT_EQ(struck.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(struck[k].second, expected[k]) << k;
        EXPECT_NEAR(static_cast<double>(struck[k].first), k * beat, 1.0) << k;
    }
    EXPECT_GT(onsets(0).size(), 4u);  // the melody went on
    EXPECT_TRUE(control->正在播放());
    control->关闭音乐();
    expectAllSilenced();
    EXPECT_TRUE(allNotesOff().contains(9));
}

// A host that starts again when told of the stop (the stop's first end
// report tells it while the old player is still stopping): the old player
// finishes its stop, the new one plays and stops cleanly.
TEST_F(PlaybackTest, AHostThatRestartsWhenToldOfTheStop) {
    bool restarted = false;
    onHost = [&](intptr_t w) {
        if (w != 1 || restarted) return;
        restarted = true;
        control->播放音乐();
    };
    control->播放音乐();
    clock.advance(1000);
    control->关闭音乐();
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(control->正在播放());
    const size_t before = onsets(0).size();
    clock.advance(1000);
    EXPECT_GT(onsets(0).size(), before);
    onHost = nullptr;
    control->关闭音乐();
    QCoreApplication::processEvents();
    EXPECT_FALSE(playerAlive());
    expectAllSilenced();
}

TEST_F(PlaybackTest, AControlDestroyedWhilePlayingStopsAndSilences) {
    control->播放音乐();
    clock.advance(1200);
    control.reset();
    QCoreApplication::processEvents();
    expectAllSilenced();
    EXPECT_TRUE(clock.idle());
}

TEST_F(PlaybackTest, RefusesASongWithNothingToPlayOrNoTempo) {
    plat::DialogScript answers;
    answers.then(plat::IdOk).then(plat::IdOk);
    doc().PlayInfo.Bpm = 0;
    control->播放音乐();
    doc().PlayInfo.Bpm = 120;
    for (auto& t : doc().PlayInfo.Track) t.tPlayOrder = {};
    control->播放音乐();
    EXPECT_FALSE(control->正在播放());
    EXPECT_TRUE(hostHeard.empty());
    ASSERT_EQ(answers.requests().size(), 2u);
    EXPECT_TRUE(out->messages.empty());
}

// Mid-playback the sounding note stays highlighted through a repaint (the
// picture is painted anew) and the caret is hidden; the stop takes both back.
TEST_F(PlaybackTest, PictureMidPlayback) {
    host.show();  // the control learns its size as a user's would
    QCoreApplication::processEvents();
    ASSERT_EQ(doc().ScrollInfo.ClientHeight(), control->height());
    intptr_t sounding = -1;
    plat::WindowProcRef inner;
    inner = plat::setWindowProc(doc().EditHwnd, [&](plat::Hwnd h, uint32_t m, plat::WParam w, plat::LParam l) {
        if (m == WM_ShowPlayPos && w >= 0) sounding = w;
        return plat::callWindowProc(inner, h, m, w, l);
    });
    control->播放音乐();
    clock.advance(3100);
    ASSERT_GE(sounding, 0);
    const QImage shot = control->grab().toImage();
    EXPECT_FALSE(plat::caretToDraw(doc().EditHwnd));
    const QString path = qEnvironmentVariable("SORVELA_SHOT_DIR");
    if (!path.isEmpty()) shot.save(path + "/playback.png");
    control->关闭音乐();
    plat::setWindowProc(doc().EditHwnd, inner);
    const QImage after = control->grab().toImage();
    // The note's box, on screen: darker while it sounded.
    const aWordInfo& w = doc().WordInfo[static_cast<size_t>(sounding)];
    const auto& si = doc().ScrollInfo;
    const QRect box(static_cast<int>(w.Left) + si.PageSpaceX() + static_cast<int>(si.FristPageScrollX().toDouble()),
                    static_cast<int>(w.Top) + si.PageSpaceY() + static_cast<int>(si.FristPageScrollY().toDouble()),
                    static_cast<int>(w.Right - w.Left), static_cast<int>(w.Bottom - w.Top));
    ASSERT_TRUE(shot.rect().contains(box));
    int darker = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            darker += qGray(shot.pixel(x, y)) + 20 < qGray(after.pixel(x, y));
    EXPECT_GT(darker, box.width() * box.height() / 2);
}
