/*
 * Builds the program's main window inside the test and works it by calling its handlers,
 * triggering its menu entries or sending it the window messages the editor sends, then reads
 * captions, widgets, settings and files back. Dialogs are answered in advance: a DialogScript
 * takes the answers before the call that shows the dialogs, keeps what was asked in requests() and
 * counts unused answers in pending(). Prompts about saving run against a RecordingSaver in place
 * of the real save, while the backup test writes real files into the fixture's folder. The last
 * tests check geometry, with the scale set through the environment before the window is built.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>

#include "button/control/Button.h"
#include "editor/control/VOVudi.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/paths/paths.h"
#include "platform/window/messages.h"
#include "program/window/MainForm.h"
#include "program/window/panel_frame.h"
#include "support/main_form_fixture.h"
#include "support/scoped_env.h"
#include "tools/records/Enums.h"

using main_form_test::MainFormTest;
using main_form_test::RecordingSaver;
using plat::DialogScript;

// Quotes go only as a pair around the name. An empty name, bare or quoted, stays empty and is not
// turned into the current folder, so it still means that no document was given.
TEST(CommandLine, QuotesAreRemovedOnlyWhenPresent) {
    EXPECT_EQ(CommandLinePath(u"\"/a b/song.JpRtf\""), u"/a b/song.JpRtf");
    EXPECT_EQ(CommandLinePath(u"/a/song.JpRtf"), u"/a/song.JpRtf");
    EXPECT_EQ(CommandLinePath(u""), u"");
    EXPECT_EQ(CommandLinePath(u"\"\""), u"");
    // One quote alone is a (relative) name.
    EXPECT_EQ(CommandLinePath(u"\""), QDir::currentPath().toStdU16String() + u"/\"");
}

TEST_F(MainFormTest, ARelativeCommandLinePathIsKeptFromWhereTheProgramStarted) {
    const std::u16string path = copy("jprtf/marks.JpRtf", "song.JpRtf");
    // The current folder belongs to the whole process, so it is kept here and put back below;
    // otherwise the tests that follow would start in this one's folder.
    const QString started = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The quotes go first, then the name is joined to the current folder and "./sub/.." drops out,
    // which leaves the very text that copy() returned.
    EXPECT_EQ(CommandLinePath(u"\"./sub/../song.JpRtf\""), path);
    MainForm form(CommandLinePath(u"song.JpRtf"));
    EXPECT_EQ(caption(form), u"Sorvela--" + path);
    EXPECT_EQ(form.RecentFiles[0]->text().toStdU16String(), path);

    // Started elsewhere later, the recent entry still opens the same file.
    QDir::setCurrent(started);
    // Without the name cleared, the last check would pass on what the first opening left, even if
    // the recent entry opened nothing.
    form.VOVudi1->FileName(u"");
    DialogScript script;  // no "文件未找到..."
    form.最近打开文件_Click(0);
    EXPECT_EQ(form.VOVudi1->FileName(), path);
}

TEST_F(MainFormTest, OpensTheCommandLineDocument) {
    const std::u16string path = copy("jprtf/marks.JpRtf", "song.JpRtf");
    MainForm form(path);
    EXPECT_EQ(caption(form), u"Sorvela--" + path);
    EXPECT_EQ(form.VOVudi1->FileName(), path);
    EXPECT_EQ(form.RecentFiles[0]->text().toStdU16String(), path);
    EXPECT_TRUE(form.RecentFiles[0]->isVisible());
    // Only the start of the text is compared, since what follows depends on the caret's place.
    EXPECT_TRUE(form.StatusBar1[0]->text().startsWith(QStringLiteral("  位置：")));
    EXPECT_EQ(form.StatusBar1[4]->text(), QStringLiteral("   简谱输入模式   "));
}

TEST_F(MainFormTest, ACommandLineNameThatFindsNothingIsNamedAndANewDocumentOpens) {
    const std::u16string missing = dir.filePath("no such song.JpRtf").toStdU16String();
    // The script has to stand, with its answer queued, before the window is built: the message
    // comes up from within the constructor.
    DialogScript script;
    script.then(plat::IdOk);
    MainForm form(CommandLinePath(missing));
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, u"指定的文件“" + missing + u"”没有找到。");
    EXPECT_EQ(caption(form), u"Sorvela--新文档");
    EXPECT_EQ(form.VOVudi1->FileName(), u"");
    EXPECT_FALSE(form.RecentFiles[0]->isVisible());
}

// Started again with the document that heads the recent list, the editor
// leaves the settings file as it is: each write would put a new file in its
// place.
TEST_F(MainFormTest, StartingAgainWithTheLatestDocumentRewritesNoSettings) {
    const std::u16string path = copy("jprtf/marks.JpRtf", "song.JpRtf");
    const QByteArray settings = QString::fromStdU16String(plat::userFile(u"UserSetInfo.ini")).toLocal8Bit();
    // The inode shows a file put in place of the old one even when both carry the same time; the
    // modification time shows a write into the same file.
    auto stored = [&settings] {
        struct stat st {};
        EXPECT_EQ(::stat(settings.constData(), &st), 0);
        return std::tuple(st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    };
    { MainForm first(path); }
    // Taken after the first window is gone, so that what it wrote on opening or closing is already
    // part of the state compared.
    const auto before = stored();
    MainForm again(path);
    EXPECT_EQ(stored(), before) << "the settings were written again";
    EXPECT_EQ(again.RecentFiles[0]->text().toStdU16String(), path);
}

// Two starts: a path that leads to nothing, which has to use up its one queued answer, and an
// empty path, for which none is queued. Both end in a new document that is not entered in the
// recent list.
TEST_F(MainFormTest, MissingOrEmptyCommandLineKeepsANewDocument) {
    for (const std::u16string& path :
         {std::u16string(dir.path().toStdU16String() + u"/gone.JpRtf"), std::u16string()}) {
        DialogScript script;
        if (!path.empty()) script.then(plat::IdOk);  // the control's "not found"
        MainForm form(path);
        EXPECT_EQ(caption(form), u"Sorvela--新文档");
        EXPECT_FALSE(form.RecentFiles[0]->isVisible());
        EXPECT_FALSE(form.RecentFiles[4]->isVisible());
        EXPECT_EQ(script.pending(), 0u);
    }
}

TEST_F(MainFormTest, StatusRecordFillsTheDisplays) {
    MainForm form(u"");
    // Starts as a copy of the window's present record, so only the fields set below differ from
    // what it already shows.
    aSendMsg status = form.WinProc.EditStatus;
    // Zeros are empty places, so these eight give three list entries. The second 72 is shown with
    // the number 2 and padded with five blanks to ten characters, and the last entry, index 2, is
    // the one picked.
    status.SelIndexType = {72, 72, 73, 0, 0, 0, 0, 0};
    status.PartAlignment = Alignment(2);
    status.cInputState = JpState;
    status.StdFont = {u"Arial", 10.5f, true};
    plat::sendMessage(form.hWnd(), EM_SendMsg, 0, reinterpret_cast<plat::LParam>(&status));
    ASSERT_EQ(form.ExtralValCombo->count(), 3);
    EXPECT_EQ(form.ExtralValCombo->itemText(1), QStringLiteral("弧线起点2     "));
    EXPECT_EQ(form.ExtralValCombo->currentIndex(), 2);
    // 10.5 points has a Chinese size name, so the box shows that name and not the number.
    EXPECT_EQ(form.CmbFontSize->currentText(), QStringLiteral("五号"));
    EXPECT_EQ(form.cmbFontName->currentText(), QStringLiteral("Arial"));
    EXPECT_TRUE(form.CmdFont[0]->ButtonDown());
    EXPECT_TRUE(form.CmdFoamatDq[2]->ButtonDown());
    EXPECT_TRUE(form.InputStateItems[0]->isChecked());

    // Neither number has a button. The first pass must also release the button at index 2, which
    // the record before pressed, and the empty index types must clear the list of its three
    // entries.
    for (const int alignment : {-1, 6}) {
        status.PartAlignment = Alignment(alignment);
        status.SelIndexType = {};
        plat::sendMessage(form.hWnd(), EM_SendMsg, 0, reinterpret_cast<plat::LParam>(&status));
        for (Button* button : form.CmdFoamatDq) EXPECT_FALSE(button->ButtonDown()) << alignment;
    }
    EXPECT_EQ(form.ExtralValCombo->count(), 0);
    EXPECT_FALSE(form.CmdDelExtralWd->Enabled());
    for (Button* button : form.CmdChangExtralValue) EXPECT_FALSE(button->Enabled());

    // Progress travels as the address of the number, not as the number itself, so the variable has
    // to live until the send returns.
    int32_t percent = 37;
    plat::sendMessage(form.hWnd(), EM_RunPre, 0, reinterpret_cast<plat::LParam>(&percent));
    EXPECT_EQ(form.StatusBar1[0]->text(), QStringLiteral("进度 37%"));
}

// With the flag up, a record fills the list but picks nothing, where the record in the test above
// picks its last entry. That one record also takes the flag down.
TEST_F(MainFormTest, NoPickAfterACommandLineOpen) {
    const std::u16string path = copy("jprtf/marks.JpRtf", "song.JpRtf");
    MainForm form(path);
    form.WinProc.OpenedFromCmdLine = true;  // as when the document's first record arrives
    aSendMsg status = form.WinProc.EditStatus;
    status.SelIndexType = {25, 0, 0, 0, 0, 0, 0, 0};
    plat::sendMessage(form.hWnd(), EM_SendMsg, 0, reinterpret_cast<plat::LParam>(&status));
    EXPECT_EQ(form.ExtralValCombo->count(), 1);
    EXPECT_EQ(form.ExtralValCombo->currentIndex(), -1);
    EXPECT_FALSE(form.WinProc.OpenedFromCmdLine);
}

TEST_F(MainFormTest, BraceColourCancelSendsNothing) {
    MainForm form(u"");
    int sent = 0;
    // Stands in for the editor's whole window procedure: every message is answered with 0 and none
    // is passed on, so a colour that was sent would be counted and change nothing.
    auto previous =
        plat::setWindowProc(form.VOVudi1->hwnd(), [&](plat::Hwnd, uint32_t msg, plat::WParam, plat::LParam) {
            if (msg == EM_SetHwColor) ++sent;
            return plat::LResult(0);
        });
    DialogScript script;
    // An empty optional is the answer of a dialog that was cancelled.
    script.then(std::optional<plat::ColourDialogAnswer>());
    plat::sendMessage(form.hWnd(), EM_SetHwColor, 0, 0);
    EXPECT_EQ(sent, 0);
    // Shows that the dialog did come up; without this, a handler that ignored the message would
    // pass too.
    EXPECT_EQ(script.pending(), 0u);
    // The counter is declared after the form and dies before it, so the old procedure must be back
    // by then: a message reaching the editor during its destruction would otherwise touch a dead
    // variable.
    plat::setWindowProc(form.VOVudi1->hwnd(), previous);
}

TEST_F(MainFormTest, ClosePrompts) {
    const std::u16string path = copy("jprtf/marks.JpRtf", "song.JpRtf");
    RecordingSaver saver;
    MainForm form(path, saver.saver());
    EXPECT_TRUE(form.Form_QueryUnload());  // unchanged: nothing asked

    change(form);
    DialogScript script;
    // One answer for each of the next two calls: Cancel keeps the window, No lets it close.
    // Neither may reach the saver.
    script.then(plat::IdCancel).then(plat::IdNo);
    EXPECT_FALSE(form.Form_QueryUnload());
    EXPECT_EQ(lastPrompt(script), u"是否将更改保存到 song.JpRtf？");
    EXPECT_EQ(script.requests().back().style, plat::MbYesNoCancel | plat::MbIconQuestion);
    EXPECT_TRUE(form.Form_QueryUnload());
    EXPECT_TRUE(saver.calls.empty());

    saver.fail = true;  // Yes, and the save fails: the window stays, still modified
    script.then(plat::IdYes);
    EXPECT_FALSE(form.Form_QueryUnload());
    EXPECT_TRUE(form.VOVudi1->Modified());
    saver.fail = false;
    script.then(plat::IdYes);
    EXPECT_TRUE(form.Form_QueryUnload());
    // The failed save is recorded as well, so the two Yes answers make two calls.
    ASSERT_EQ(saver.calls.size(), 2u);
    EXPECT_EQ(saver.calls.back(), std::pair(path, form.hWnd()));
}

TEST_F(MainFormTest, UntitledClosePromptAndCancelledSaveAs) {
    RecordingSaver saver;
    MainForm form(u"", saver.saver());
    change(form);
    DialogScript script;
    // Two dialogs in a row: Yes to the prompt, then a save dialog that is cancelled. Giving no
    // name has to keep the window open, or the text would be lost after the user asked to save it.
    script.then(plat::IdYes).then(std::optional<plat::FileDialogAnswer>());
    EXPECT_FALSE(form.Form_QueryUnload());
    EXPECT_EQ(script.requests()[0].text, u"是否将更改保存为 文档 1.JpRtf？");
    // The save dialog proposes the first line, as 文件另存为 does.
    ASSERT_FALSE(form.VOVudi1->FristLineStr().empty());
    // The cast throws for details of another type, so this also proves that the second request was
    // a file dialog.
    EXPECT_EQ(std::any_cast<plat::FileDialogRequest>(script.requests()[1].details).fileName,
              form.VOVudi1->FristLineStr());
    EXPECT_TRUE(saver.calls.empty());

    const std::u16string typed = dir.path().toStdU16String() + u"/new";
    script.then(plat::IdYes).then(std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{typed, 2}));
    EXPECT_TRUE(form.Form_QueryUnload());
    ASSERT_EQ(saver.calls.size(), 1u);
    // The name was typed without an extension; it is added before the save, so the saver and the
    // caption both get the full name.
    EXPECT_EQ(saver.calls[0].first, typed + u".JpRtf");
    EXPECT_EQ(caption(form), u"Sorvela--" + typed + u".JpRtf");
}

TEST_F(MainFormTest, TimedBackupNamesAndTicks) {
    const std::u16string a = copy("jpdoc/minimal.JpDoc", "a.JpDoc");
    const std::u16string base = dir.path().toStdU16String();
    MainForm form(a);
    change(form);
    DialogScript script;
    // The handler reads the entry's new state, so the check is set before the handler is called,
    // the order a real click gives.
    form.AutoSave->setChecked(true);
    script.then(plat::IdOk);
    form.AutoSave_Click();
    EXPECT_EQ(form.BackupName, base + u"/a.Bak.JpRtf");
    EXPECT_EQ(lastPrompt(script), u"附本文档为：" + base + u"/a.Bak.JpRtf");
    EXPECT_TRUE(form.AutoSaveTimerEnabled());

    const std::u16string before = caption(form);
    form.AutoSaveTimer_Timer();  // the real save, as rich text
    EXPECT_TRUE(QFile::exists(QString::fromStdU16String(form.BackupName)));
    // A backup is no save of the document: it stays modified under its own name, so closing still
    // asks.
    EXPECT_TRUE(form.VOVudi1->Modified());
    EXPECT_EQ(caption(form), before);
    EXPECT_EQ(form.VOVudi1->FileName(), a);

    form.AutoSave->setChecked(false);
    form.AutoSave_Click();
    EXPECT_FALSE(form.AutoSaveTimerEnabled());
    form.AutoSave->setChecked(true);
    script.then(plat::IdOk);
    form.AutoSave_Click();
    // Switching on again adds a second .Bak, so the a.Bak.JpRtf written by the tick above is not
    // the next target.
    EXPECT_EQ(form.BackupName, base + u"/a.Bak.Bak.JpRtf");

    // Another document takes its own backup name.
    form.VOVudi1->Modified(false);
    const std::u16string b = copy("jprtf/marks.JpRtf", "b.JpRtf");
    ASSERT_TRUE(form.LoadJpFile(b));
    // The timer runs on across the load, so the name has to change with the document; otherwise
    // the next tick would write b's text into a's backup.
    EXPECT_EQ(form.BackupName, base + u"/b.Bak.JpRtf");
    EXPECT_TRUE(form.AutoSaveTimerEnabled());
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(MainFormTest, BackupNeedsASavedDocument) {
    MainForm form(u"");
    DialogScript script;
    script.then(plat::IdOk);
    form.AutoSave->setChecked(true);
    form.AutoSave_Click();
    EXPECT_EQ(lastPrompt(script), u"需要先将文档保存！");
    // The handler takes the check back, so the entry does not show a backup that is not running.
    EXPECT_FALSE(form.AutoSave->isChecked());
    EXPECT_FALSE(form.AutoSaveTimerEnabled());
}

TEST_F(MainFormTest, PanelsFromTheWindow) {
    MainForm form(u"");
    form.TopFaceFrame_MouseMove(6400);
    EXPECT_EQ(form.TopFaceFrame->toolTip(), QStringLiteral("小节相关"));
    // This position belongs to no group, so the tip set by the move before has to be emptied, not
    // left standing.
    form.TopFaceFrame_MouseMove(9410);
    EXPECT_TRUE(form.TopFaceFrame->toolTip().isEmpty());
    EXPECT_TRUE(form.CmdFormatYc[0]->toolTip().isEmpty());
    EXPECT_EQ(form.MunButton[0]->toolTip(), QStringLiteral("节拍号"));
    EXPECT_EQ(form.CmbFontSize->currentText(), QStringLiteral("三号"));
    EXPECT_TRUE(form.munToolBar[0]->isChecked());
    EXPECT_TRUE(form.munToolBar[3]->isChecked());

    form.munToolBar[5]->setChecked(true);
    form.munToolBar_Click(5);
    EXPECT_TRUE(form.munToolBar[5]->isChecked());
    EXPECT_FALSE(form.munToolBar[3]->isChecked());
    form.munToolBar[1]->setChecked(false);
    form.munToolBar_Click(1);
    // isVisibleTo asks whether the panel would show along with the window, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(form.FaceFrame[1]->isVisibleTo(&form));
    form.Label2_Click(0);
    EXPECT_EQ(form.Label2[0]->text(), QStringLiteral("▼"));
}

// Buttons and the panels' other widgets are placed in twips at the same
// scale: at 144 DPI the whole of each side panel is drawn half as large again.
TEST_F(MainFormTest, SidePanelWidgetsFollowTheScaleOfTheButtons) {
    // The scale is set before the window is built and the window is gone on return, so what comes
    // back are copies of the geometry, not pointers to widgets.
    auto panelParts = [](const char* dpi) {
        ScopedEnv scale("SORVELA_DPI", dpi);
        MainForm form(u"");
        std::vector<std::pair<QString, QRect>> parts;
        // Direct children only: their geometry is relative to the panel itself. The two runs are
        // later matched by index, which relies on both windows creating their widgets in the same
        // order.
        for (PanelFrame* panel : form.FaceFrame)
            for (QWidget* part : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                parts.emplace_back(part->metaObject()->className(), part->geometry());
        // The help box lies below the step buttons, not over them.
        for (Button* step : form.CmdChangExtralValue)
            EXPECT_GT(form.RichTextBox1->geometry().top(), step->geometry().bottom()) << dpi;
        return parts;
    };
    const auto normal = panelParts("96");
    const auto large = panelParts("144");
    ASSERT_EQ(normal.size(), large.size());
    for (size_t i = 0; i < normal.size(); ++i) {
        const QRect& at96 = normal[i].second;
        const QRect& at144 = large[i].second;
        const QString& name = normal[i].first;
        // One pixel is allowed for rounding at both scales: 156 twips are 10.4 pixels at 96 DPI,
        // kept as 10, and 15.6 at 144 DPI, kept as 16, where 10 times 1.5 gives 15.
        EXPECT_NEAR(at144.x(), at96.x() * 1.5, 1) << name.toStdString();
        EXPECT_NEAR(at144.y(), at96.y() * 1.5, 1) << name.toStdString();
        EXPECT_NEAR(at144.width(), at96.width() * 1.5, 1) << name.toStdString();
        EXPECT_NEAR(at144.height(), at96.height() * 1.5, 1) << name.toStdString();
    }
}

TEST_F(MainFormTest, ASidePanelShownAgainStandsBesideTheEditor) {
    MainForm form(u"");
    // trigger() flips the check and runs the handler as a click does. The side chosen here has to
    // outlast the time in which both panels are hidden and entry 5 is the one checked.
    form.munToolBar[4]->trigger();  // 居右
    form.munToolBar[0]->trigger();
    form.munToolBar[1]->trigger();  // both hidden: the editor takes the width
    EXPECT_TRUE(form.munToolBar[5]->isChecked());
    form.munToolBar[1]->trigger();
    EXPECT_TRUE(form.FaceFrame[1]->isVisibleTo(&form));
    EXPECT_FALSE(form.FaceFrame[1]->geometry().intersects(form.VOVudi1->geometry()));
    EXPECT_GT(form.FaceFrame[1]->geometry().left(), form.VOVudi1->geometry().right());
    EXPECT_TRUE(form.munToolBar[4]->isChecked());
}

// A 1280×1024 screen at 144 DPI offers 853×683 logical pixels, the test
// screen 800×600: less than the window's usual 1024×768. The window opens
// whole on it, its status bar in sight.
TEST_F(MainFormTest, TheWindowOpensInsideTheScreensFreeArea) {
    ScopedEnv scale("SORVELA_DPI", "144");
    MainForm form(u"");
    form.show();
    const QRect room = form.screen()->availableGeometry();
    // On a wider screen the window would fit at its usual size and the test would prove nothing.
    ASSERT_LT(room.width(), 1024);
    EXPECT_TRUE(room.contains(form.frameGeometry()))
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    // The bar's own geometry is relative to its parent, so its corner is mapped to the screen
    // before it is compared with the free area.
    QWidget* bar = form.StatusBar1[0]->parentWidget();
    EXPECT_TRUE(room.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())));
}

// Under a window manager, as the suite's own entries run it (X screens under
// openbox): a window that fits the screen's free area keeps its usual size
// and opens where the manager puts it, so a second one does not cover the
// first; one that does not fit is brought inside with its title bar, its
// status bar in sight.
TEST_F(MainFormTest, UnderAWindowManagerTheWindowOpensWhereItIsPut) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X screen";
    const auto open = [](MainForm& form) {
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The manager adds its frame some time after the window is exposed. Until then both
        // rectangles are equal, and sizes taken from them would leave out the title bar.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry() != form.geometry(); })) << "framed";
    };
    MainForm first(u"");
    open(first);
    const QRect room = first.screen()->availableGeometry();
    // Polled, since a move the window asks for is carried out by the manager later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return room.contains(first.frameGeometry()); }))
        << first.frameGeometry().x() << "," << first.frameGeometry().y() << " "
        << first.frameGeometry().width() << "x" << first.frameGeometry().height();
    QWidget* bar = first.StatusBar1[0]->parentWidget();
    EXPECT_TRUE(room.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())));
    const QSize frame = first.frameGeometry().size() - first.size();
    // The rest holds only where the usual size fits with its frame. On a screen of exactly
    // 1024×768, a title bar of 20 pixels would need 788 and the test ends here.
    if (!room.contains(QRect(room.topLeft(), QSize(1024, 768) + frame))) return;
    EXPECT_EQ(first.size(), QSize(1024, 768));
    MainForm second(u"");
    open(second);
    // The first window is still open at this point, so equal corners would mean that the second
    // one covers it.
    EXPECT_NE(second.frameGeometry().topLeft(), first.frameGeometry().topLeft()) << "one on top of the other";
}
