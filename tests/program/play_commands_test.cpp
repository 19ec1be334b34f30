// The Play menu over a song played on a fake clock into a recording output:
// the menu's states, the rest of the window locked while the music plays and
// unlocked however it ends, and a song refused for want of a 开始位.
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

#include "button/control/Button.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/text/text.h"
#include "program/window/panel_frame.h"
#include "support/main_form_fixture.h"
#include "support/play_fixture.h"

namespace {

using main_form_test::MainFormTest;
using plat::DialogScript;

struct PlayCommandsTest : MainFormTest, play_test::PlayFixture {
    // Every command the window locks while music plays, with its state.
    static std::vector<bool> lockable(const MainForm& form) {
        std::vector<bool> states;
        for (QMenu* menu : {form.File, form.FileEdit, form.Setting, form.Common, form.YueQi, form.Help}) {
            states.push_back(menu->menuAction()->isEnabled());
            for (QAction* item : menu->actions()) states.push_back(item->isEnabled());
        }
        for (QWidget* panel :
             {static_cast<QWidget*>(form.TopFaceFrame), static_cast<QWidget*>(form.FaceFrame[0]),
              static_cast<QWidget*>(form.FaceFrame[1])})
            states.push_back(panel->isEnabled());
        states.push_back(form.PlayMusic->isEnabled());
        states.push_back(form.SetPlaying->isEnabled());
        return states;
    }
    // The Play menu as it drops down: pause caption, pause and stop enabled.
    static std::tuple<QString, bool, bool> playMenu(MainForm& form) {
        emit form.Play->aboutToShow();
        return {form.PausePlay->text(), form.PausePlay->isEnabled(), form.CloesMusic->isEnabled()};
    }
};

}  // namespace

TEST_F(PlayCommandsTest, PlayPauseResumeStop) {
    MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
    form.Undo->setEnabled(false);  // disabled for a reason of its own
    const std::vector<bool> before = lockable(form);
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("暂停"), false, false));

    form.PlayMusic_Click();
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("暂停"), true, true));
    const std::vector<bool> locked = lockable(form);
    EXPECT_TRUE(std::none_of(locked.begin(), locked.end(), [](bool on) { return on; }));
    EXPECT_TRUE(form.Play->menuAction()->isEnabled());
    clock.advance(1000);
    EXPECT_FALSE(onsets(0).empty());

    form.PausePlay_Click();
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("继续"), true, false));
    form.PausePlay_Click();
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("暂停"), true, true));

    form.CloesMusic_Click();
    EXPECT_FALSE(form.VOVudi1->正在播放());
    EXPECT_EQ(lockable(form), before);
    EXPECT_FALSE(form.Undo->isEnabled());
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("暂停"), false, false));
    expectAllSilenced();
}

TEST_F(PlayCommandsTest, ASongThatEndsUnlocks) {
    MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
    const std::vector<bool> before = lockable(form);
    form.PlayMusic_Click();
    EXPECT_FALSE(form.File->menuAction()->isEnabled());
    clock.runUntilIdle();
    QCoreApplication::processEvents();  // the player's deferred release
    EXPECT_FALSE(form.VOVudi1->正在播放());
    EXPECT_EQ(lockable(form), before);
}

TEST_F(PlayCommandsTest, WithoutASoundDeviceEachPlaySaysSoOnceAndRunsSilently) {
    deviceFails = true;
    MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
    DialogScript script;
    for (int k = 0; k < 4; ++k) script.then(plat::IdOk);
    for (size_t play = 1; play <= 2; ++play) {
        form.PlayMusic_Click();
        EXPECT_TRUE(form.VOVudi1->正在播放());
        ASSERT_EQ(script.requests().size(), play);
        EXPECT_EQ(lastPrompt(script), u"无法打开MIDI设备");
        clock.runUntilIdle();
        QCoreApplication::processEvents();  // the player's deferred release
        EXPECT_FALSE(form.VOVudi1->正在播放());
    }
}

TEST_F(PlayCommandsTest, NothingToPlayLocksNothing) {
    MainForm form(u"");
    const std::vector<bool> before = lockable(form);
    DialogScript script;
    script.then(plat::IdOk);  // the control says why it plays nothing
    form.PlayMusic_Click();
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_EQ(lockable(form), before);
    EXPECT_EQ(playMenu(form), std::tuple(QStringLiteral("暂停"), false, false));
}

TEST_F(PlayCommandsTest, ShortcutsAreSilentWhileMusicPlays) {
    MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    DialogScript script;
    script.then(std::optional<plat::FileDialogAnswer>());
    form.PlayMusic_Click();
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(script.pending(), 1u);  // no open dialog
    form.CloesMusic_Click();
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(script.pending(), 0u);
}

// A typed song of bars has no 开始位, so nothing plays: the message says
// where the button that puts one in is, and a 开始位 put in with that button
// lets the song play.
TEST_F(PlayCommandsTest, ASongWithoutAStartMarkIsToldWhereToFindTheButton) {
    MainForm form(u"");
    QWidget* editor = notationInput(form);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("1 2 3 4|5 6 7 1|"));
    DialogScript script;
    script.then(plat::IdOk);
    form.PlayMusic->trigger();
    ASSERT_EQ(script.requests().size(), 1u);
    const std::u16string told = script.requests()[0].text;
    EXPECT_NE(
        told.find(u"请在乐曲开始的地方加上“开始位”记号：上方工具面板“常用格式及字符”中的“演唱开始标志”按钮"),
        std::u16string::npos)
        << plat::utf8(told);
    EXPECT_FALSE(form.VOVudi1->正在播放());

    // The button as the message names it: in that panel, by its tip.
    ASSERT_EQ(form.TopFaceFrame->title(), QStringLiteral("常用格式及字符"));
    Button* startMark = nullptr;
    for (Button* button : form.TopFaceFrame->findChildren<Button*>())
        if (button->toolTip() == QStringLiteral("演唱开始标志")) startMark = button;
    ASSERT_TRUE(startMark);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::mouseClick(startMark, Qt::LeftButton, {}, QPoint(4, 4));
    form.PlayMusic->trigger();
    EXPECT_EQ(script.requests().size(), 1u);
    EXPECT_TRUE(form.VOVudi1->正在播放());
    clock.advance(1000);
    EXPECT_FALSE(onsets(0).empty());
    form.CloesMusic_Click();
}
