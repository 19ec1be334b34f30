// Help texts of the kinds of marks: stored under one key per kind, shown in
// the panel's help box and as a balloon at the editor.
#include <QFile>
#include <QPlainTextEdit>

#include "platform/ini/ini.h"
#include "support/mark_panel_fixture.h"

namespace {

using mark_panel_test::MarkPanelTest;

std::u16string helpFile() { return plat::userFile(u"jpHlpInfo.ini"); }
std::u16string stored(const std::u16string& key) { return plat::iniRead(helpFile(), u"说明", key); }
std::u16string box(const MainForm& form) { return form.RichTextBox1->toPlainText().toStdU16String(); }
std::u16string balloon(const MainForm& form) { return form.TT.balloonText().toStdU16String(); }

}  // namespace

TEST_F(MarkPanelTest, EveryNamedMarkStartsWithAHelpText) {
    for (int16_t type = 1; type <= kLastMarkType; ++type) {
        const std::u16string key = MarkHelpKey(MarkName(form->WinProc.ExtralWordNames, type));
        if (key.empty()) continue;  // 127 and 162 have no name
        EXPECT_FALSE(form->ReadHelpInfo(key).empty()) << type;
    }
}

TEST_F(MarkPanelTest, SlurStartsShareOneHelpText) {
    mark(5, 0, 72, 0, 1);
    mark(5, 1, 72, 0, 2);
    select(5, 0);
    form->GetCurrIndexType();
    ASSERT_EQ(itemText(1), u"弧线起点2     ");
    form->RichTextBox1->setPlainText(QStringLiteral("连线的开始"));
    form->CmdInfo_Click(0);
    EXPECT_EQ(stored(u"弧线起点"), u"连线的开始");
    form->RichTextBox1->clear();
    form->PickExtralItem(0);
    EXPECT_EQ(box(*form), u"连线的开始");
    // The padded ten-character name and the bare one address the same text.
    form->SaveHelpInfo(u"弱         ", u"轻");
    EXPECT_EQ(form->ReadHelpInfo(u"弱"), u"轻");
    EXPECT_EQ(form->ReadHelpInfo(u"  弱  "), u"轻");
}

TEST_F(MarkPanelTest, HelpTextsAreSavedAndReadWhole) {
    mark(5, 0, 25);
    mark(5, 1, 24);
    select(5, 0);
    form->GetCurrIndexType();
    ASSERT_EQ(form->CurExtralType, 24);
    const std::u16string before = stored(u"弱");
    // 400 bytes of text, read back to the last character.
    const std::u16string longText = std::u16string(199, u'长') + u"尾";
    form->RichTextBox1->setPlainText(QString::fromStdU16String(longText));
    form->CmdInfo_Click(0);
    EXPECT_EQ(form->ReadHelpInfo(u"很弱"), longText);
    // A pasted line break is saved as a blank: one line, the next key intact.
    form->RichTextBox1->setPlainText(QStringLiteral("第一行\n第二行"));
    form->CmdInfo_Click(0);
    EXPECT_EQ(form->ReadHelpInfo(u"很弱"), u"第一行 第二行");
    EXPECT_EQ(stored(u"弱"), before);
    form->PickExtralItem(0);
    EXPECT_EQ(box(*form), before);
}

TEST_F(MarkPanelTest, NoListTextSavesNothing) {
    select(5, 0);
    form->GetCurrIndexType();
    ASSERT_EQ(form->ExtralValCombo->count(), 0);
    const std::u16string path = plat::joinPath(plat::userDir(), u"jpHlpInfo.ini");
    QFile::remove(QString::fromStdU16String(path));
    form->RichTextBox1->setPlainText(QStringLiteral("无处保存"));
    form->CmdInfo_Click(0);
    EXPECT_FALSE(plat::fileExists(path));

    // A blank name (162) has no help key either.
    mark(5, 0, 162);
    form->GetCurrIndexType();
    ASSERT_EQ(form->CurExtralType, 162);
    form->RichTextBox1->setPlainText(QStringLiteral("无处保存"));
    const QByteArray seeded = [&] {
        QFile file(QString::fromStdU16String(helpFile()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    form->CmdInfo_Click(0);
    QFile file(QString::fromStdU16String(helpFile()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), seeded);
}

TEST_F(MarkPanelTest, BalloonHelp) {
    form->SaveHelpInfo(u"弱", u"轻声");
    mark(5, 0, 25);
    select(5, 0);
    form->GetCurrIndexType();
    ASSERT_TRUE(form->BalloonHelpOn);
    EXPECT_TRUE(balloon(*form).empty());  // picking shows the help box only

    // The pointer on a character shows the balloon; leaving clears it.
    plat::sendMessage(form->hWnd(), EM_OnWord, 1, 0);
    EXPECT_NE(balloon(*form).find(u"轻声"), std::u16string::npos);
    EXPECT_TRUE(form->BalloonShown);
    plat::sendMessage(form->hWnd(), EM_OnWord, 0, 0);
    EXPECT_TRUE(balloon(*form).empty());
    EXPECT_FALSE(form->BalloonShown);

    // Switching off clears a standing balloon and shows the state at once.
    plat::sendMessage(form->hWnd(), EM_OnWord, 1, 0);
    const QImage eyeOpen = form->CmdInfo[1]->grab().toImage();
    form->CmdInfo_Click(1);
    EXPECT_FALSE(form->BalloonHelpOn);
    EXPECT_EQ(form->CmdInfo[1]->ButtonIndex(), 3);
    EXPECT_NE(form->CmdInfo[1]->grab().toImage(), eyeOpen);  // redrawn at once
    EXPECT_TRUE(balloon(*form).empty());
    // With balloon help off the pointer only fills the help box.
    form->RichTextBox1->clear();
    plat::sendMessage(form->hWnd(), EM_OnWord, 1, 0);
    EXPECT_EQ(box(*form), u"轻声");
    EXPECT_TRUE(balloon(*form).empty());
    // Switching on shows the balloon for the list text at once.
    form->CmdInfo_Click(1);
    EXPECT_EQ(form->CmdInfo[1]->ButtonIndex(), 2);
    EXPECT_NE(balloon(*form).find(u"轻声"), std::u16string::npos);
}

TEST_F(MarkPanelTest, BalloonLeftStandingIsClearedWhenHelpIsOff) {
    form->SaveHelpInfo(u"弱", u"轻声");
    mark(5, 0, 25);
    select(5, 0);
    form->GetCurrIndexType();
    plat::sendMessage(form->hWnd(), EM_OnWord, 1, 0);
    ASSERT_FALSE(balloon(*form).empty());
    form->BalloonHelpOn = false;  // switched off without clearing
    plat::sendMessage(form->hWnd(), EM_OnWord, 1, 0);
    EXPECT_TRUE(balloon(*form).empty());
    EXPECT_FALSE(form->BalloonShown);
}

TEST_F(MarkPanelTest, EnterInTheHelpBoxInsertsNothing) {
    form->RichTextBox1->setPlainText(QStringLiteral("ab"));
    form->RichTextBox1->moveCursor(QTextCursor::End);
    QTest::keyClick(form->RichTextBox1, Qt::Key_Return);
    QTest::keyClick(form->RichTextBox1, Qt::Key_Enter);
    QTest::keyClick(form->RichTextBox1, Qt::Key_C);
    EXPECT_EQ(box(*form), u"abc");
}
