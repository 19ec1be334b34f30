// The control playing a song on a fake clock into a recording output: the
// host told of start and stop, the sounding note scrolled to and highlighted,
// and stop, the end and the control's end leaving nothing sounding.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <memory>

#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "support/play_fixture.h"

namespace {

const std::u16string kSong = QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf").toStdU16String();

struct PlaybackTest : testing::Test, play_test::PlayFixture {
    QWidget host;
    PropertyBag bag;
    std::unique_ptr<VOVudi> control;
    std::vector<intptr_t> hostHeard;  // wParam of each EM_PlayInfo
    int depth = 0, deepest = 0;

    void SetUp() override {
        host.resize(900, 700);
        const plat::Hwnd h = plat::createWindow(&host);
        control = std::make_unique<VOVudi>(&host, bag);
        control->resize(900, 700);
        control->FileName(kSong);
        plat::setWindowProc(h, [this](plat::Hwnd, uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
            if (m == EM_PlayInfo) hostHeard.push_back(w);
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

TEST_F(PlaybackTest, PictureMidPlayback) {
    control->播放音乐();
    clock.advance(3100);
    const QImage shot = control->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    const QString path = qEnvironmentVariable("SORVELA_SHOT_DIR");
    if (!path.isEmpty()) shot.save(path + "/playback.png");
    control->关闭音乐();
}
