// The Edit menu: the input modes with the panels they allow, and the edit
// commands handed to the editor with the focus where the user expects it.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <functional>
#include <string>

#include "platform/clipboard/clipboard.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"
#include "platform/window/menu_script.h"
#include "program/window/panel_frame.h"
#include "support/main_form_fixture.h"

namespace {

using main_form_test::MainFormTest;

// The focus may sit on a child widget of VOVudi1, so descendants count too. With no focused widget
// the result is false.
bool editorHasFocus(const MainForm& form) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == form.VOVudi1 || form.VOVudi1->isAncestorOf(focus));
}

// True only when all three frames are enabled, so a false result doesn't tell which one is off.
// The checks for the disabled state therefore test each frame separately.
bool panelsEnabled(const MainForm& form) {
    return form.TopFaceFrame->isEnabled() && form.FaceFrame[0]->isEnabled() && form.FaceFrame[1]->isEnabled();
}

}  // namespace

TEST_F(MainFormTest, InputModes) {
    MainForm form(copy("jprtf/marks.JpRtf", "a.JpRtf"));
    // A selection of three is set up first, so that the zero length checked below shows the mode
    // switch cleared it.
    form.VOVudi1->SelStart(0);
    form.VOVudi1->SelLength(3);
    form.InputState_Click(3);
    EXPECT_EQ(form.VOVudi1->SelLength(), 0);
    EXPECT_EQ(form.VOVudi1->InputState(), LpxState);
    EXPECT_FALSE(form.TopFaceFrame->isEnabled());
    EXPECT_FALSE(form.FaceFrame[0]->isEnabled());
    EXPECT_FALSE(form.FaceFrame[1]->isEnabled());
    EXPECT_EQ(form.StatusBar1[4]->text(), QStringLiteral("连谱线输入模式"));
    EXPECT_TRUE(form.InputStateItems[3]->isChecked());
    EXPECT_FALSE(form.InputStateItems[0]->isChecked());

    form.InputState_Click(1);
    EXPECT_EQ(form.VOVudi1->InputState(), GcState);
    EXPECT_TRUE(panelsEnabled(form));
    EXPECT_EQ(form.StatusBar1[4]->text(), QStringLiteral("歌词输入模式"));

    // Mode 3 is entered again to disable the panels; otherwise the check after mode 0 would pass
    // on the state left by mode 1.
    form.InputState_Click(3);
    form.InputState_Click(0);
    EXPECT_EQ(form.VOVudi1->InputState(), JpState);
    EXPECT_TRUE(panelsEnabled(form));
    EXPECT_EQ(form.StatusBar1[4]->text(), QStringLiteral("简谱输入模式"));
    // The next status record writes its own, padded text.
    plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, u'1', 0);
    EXPECT_EQ(form.StatusBar1[4]->text(), QStringLiteral("   简谱输入模式   "));
}

TEST_F(MainFormTest, EditCommandsReachTheEditor) {
    MainForm form(u"");
    std::vector<std::pair<uint32_t, int32_t>> sent;
    auto previous = plat::setWindowProc(
        form.VOVudi1->hwnd(), [&](plat::Hwnd, uint32_t msg, plat::WParam wParam, plat::LParam lParam) {
            if (wParam == 0 && lParam) sent.emplace_back(msg, *reinterpret_cast<const int32_t*>(lParam));
            return plat::LResult(0);
        });
    form.Undo_Click();
    form.ReDo_Click();
    form.WordCut_Click();
    form.CopyWord_Click();
    form.WordPaste_Click();
    form.WordDel_Click();
    // The previous procedure goes back before the locals die: sent is destroyed before form, and
    // the lambda holds a reference to it.
    plat::setWindowProc(form.VOVudi1->hwnd(), previous);
    // Order matters: the pairs follow the six calls above, from 0xC7 for Undo_Click to 0x303 for
    // WordDel_Click, each with a pointed-to value of 0.
    const std::vector<std::pair<uint32_t, int32_t>> expected{{0xC7, 0},  {1108, 0},  {0x300, 0},
                                                             {0x301, 0}, {0x302, 0}, {0x303, 0}};
    EXPECT_EQ(sent, expected);
    const std::pair<QAction*, const char*> shortcuts[] = {
        {form.Undo, "Ctrl+Z"},     {form.ReDo, "Ctrl+Y"},      {form.WordCut, "Ctrl+X"},
        {form.CopyWord, "Ctrl+C"}, {form.WordPaste, "Ctrl+V"}, {form.WordDel, "Del"},
        {form.SelAll, "Ctrl+A"},   {form.OpenFile, "Ctrl+O"},  {form.CreatFile, "Ctrl+N"},
        {form.SaveFile, "Ctrl+S"}, {form.PrintFile, "Ctrl+P"}};
    for (const auto& [item, keys] : shortcuts)
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromUtf8(keys))) << keys;
}

TEST_F(MainFormTest, UndoSelectAllAndTheFocus) {
    MainForm form(u"");
    form.show();
    form.activateWindow();
    // Qt reports a focus widget only while one of its windows is active, so the focus checks below
    // need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, u'1', 0);
    plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, u'2', 0);
    const int32_t typed = form.VOVudi1->document().FileInfo.WordCount;

    // Focus is moved to the font box first, so finding it in the editor afterwards proves that
    // Undo_Click brought it back.
    form.cmbFontName->setFocus();
    form.Undo_Click();
    EXPECT_LT(form.VOVudi1->document().FileInfo.WordCount, typed);
    EXPECT_TRUE(editorHasFocus(form));

    // Unlike undo and select all, WordDel_Click leaves the focus outside the editor.
    form.cmbFontName->setFocus();
    form.WordDel_Click();
    EXPECT_FALSE(editorHasFocus(form));

    form.SelAll_Click();
    EXPECT_EQ(form.VOVudi1->SelStart(), 0);
    // Select all covers one entry fewer than WordCount.
    EXPECT_EQ(form.VOVudi1->SelLength(), form.VOVudi1->document().FileInfo.WordCount - 1);
    EXPECT_TRUE(editorHasFocus(form));
}

// Text from another program on the clipboard: opening the Edit menu, Ctrl+C
// with nothing selected and the other Edit keys only ask whether it can be
// pasted, and leave notation input as it was; Ctrl+V puts the notes in as
// notes and the lyrics as lyrics.
TEST_F(MainFormTest, EditQueriesKeepTheInputModeAndCtrlVPastesNotesAndLyrics) {
    // Declared before the guard and the form, the fake clipboard is destroyed after both.
    plat::FakeClipboard clipboard;
    plat::ScopedClipboard installed{clipboard};
    clipboard.gbkText = "1 2 3\r\nab";
    MainForm form(u"");
    QWidget* editor = notationInput(form);
    ASSERT_TRUE(editor && editorHasFocus(form));
    const QString notation = QStringLiteral("   简谱输入模式   ");
    plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, u'1', 0);
    ASSERT_EQ(form.StatusBar1[4]->text(), notation);

    // Ctrl with a letter types the letter's control character, as a keyboard does.
    const auto ctrl = [&](Qt::Key key) {
        // Letters map to 1 through 26: C gives 3 and V gives 22, the 0x16 sent directly in the
        // paste test below.
        QTest::sendKeyEvent(QTest::Click, editor, key, QChar(key - Qt::Key_A + 1), Qt::ControlModifier);
    };
    // Emitting the signal runs the handlers connected to the menu's opening without showing a
    // popup.
    emit form.FileEdit->aboutToShow();
    EXPECT_TRUE(form.WordPaste->isEnabled());
    ctrl(Qt::Key_C);
    ctrl(Qt::Key_Y);
    EXPECT_EQ(form.VOVudi1->InputState(), JpState);
    EXPECT_EQ(form.StatusBar1[4]->text(), notation);

    ctrl(Qt::Key_V);
    const DocumentState& d = form.VOVudi1->document();
    // The first 1 was typed before the paste. The clipboard's five characters "1 2 3" follow as
    // notes, spaces included, then CR LF becomes a single part end at index 6, and a and b are
    // text at 7 and 8.
    const char16_t typed[] = u"11 2 3\rab";
    const uint8_t kinds[] = {KindNote, KindNote,    KindNote, KindNote, KindNote,
                             KindNote, KindPartEnd, KindText, KindText};
    // Stops the test before the loop could index past the document's words; further entries are
    // allowed.
    ASSERT_GE(d.FileInfo.WordCount, int32_t(std::size(kinds)));
    for (size_t k = 0; k < std::size(kinds); ++k) {
        EXPECT_EQ(d.WordInfo[k].IsJpGcCtl, kinds[k]) << k;
        // The part end is checked by kind alone; the \r in typed just keeps the indices of both
        // arrays in step.
        if (kinds[k] != KindPartEnd) {
            EXPECT_EQ(plat::charOfGbkCode(d.WordInfo[k].WdAsc), typed[k]) << k;
        }
    }
}

// Each way a user pastes: Ctrl+V, 编辑 › 粘贴 and the right-click menu's
// 粘贴. A text from another program longer than a paste takes is refused
// with the reason and leaves the song as it was; a short one goes in.
TEST_F(MainFormTest, EveryWayToPasteSaysWhyATextTooLongIsNotPasted) {
    plat::FakeClipboard clipboard;
    plat::ScopedClipboard installed{clipboard};
    MainForm form(u"");
    QWidget* editor = notationInput(form);
    ASSERT_TRUE(editor && editorHasFocus(form));
    plat::MenuScript rightClickMenu;
    constexpr int ContextPaste = 8;

    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Ctrl+V",
         [&] { QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_V, QChar(0x16), Qt::ControlModifier); }},
        {"编辑 › 粘贴",
         [&] {
             // The menu is really shown so that the item has a geometry to click, in the menu's
             // own coordinates.
             form.FileEdit->popup(QPoint(0, 0));
             QTest::mouseClick(form.FileEdit, Qt::LeftButton, {},
                               form.FileEdit->actionGeometry(form.WordPaste).center());
             form.FileEdit->hide();
         }},
        {"right click › 粘贴",
         [&] {
             // The choice is queued before the click, because it has to be ready when the context
             // menu opens.
             rightClickMenu.choose(ContextPaste);
             QTest::mouseClick(editor, Qt::RightButton, {}, editor->rect().center());
         }},
    };
    // Four characters a round give exactly 1,100,000, above the 1,048,576 named in the message.
    std::string tooLong;
    while (tooLong.size() < 1'100'000) tooLong += "5 6 ";
    const std::u16string told = u"剪贴板中的文字太长，无法粘贴：一次最多粘贴 1048576 个字符。";
    for (const auto& [way, paste] : ways) {
        SCOPED_TRACE(way);
        for (const std::string& text : {tooLong, std::string("5 6")}) {
            // The short text "5 6" has exactly three characters, so only the long one counts as
            // refused.
            const bool refused = text.size() > 3;
            clipboard.gbkText = text;
            // A fresh script for each paste keeps requests() to the dialogs of that paste. An
            // answer is queued only where a refusal is expected.
            plat::DialogScript script;
            if (refused) script.then(plat::IdOk);
            // Read again each round, since each successful short paste lengthens the same document
            // for the rounds after it.
            const int32_t words = form.VOVudi1->document().FileInfo.WordCount;
            paste();
            QCoreApplication::processEvents();
            const std::vector<plat::DialogRequest>& shown = script.requests();
            if (refused) {
                EXPECT_EQ(shown.size(), 1u);
                // A failed EXPECT above doesn't stop the test, so this guards shown[0] and lets
                // the remaining ways run.
                if (!shown.empty()) {
                    EXPECT_EQ(shown[0].text, told);
                }
                EXPECT_EQ(form.VOVudi1->document().FileInfo.WordCount, words);
            } else {
                EXPECT_TRUE(shown.empty());
                // The three new entries are 5, the space and 6.
                EXPECT_EQ(form.VOVudi1->document().FileInfo.WordCount, words + 3);
            }
        }
    }
    // Two choices were queued, one for each text; none left means the right click consumed both.
    EXPECT_EQ(rightClickMenu.pending(), 0u);
}
