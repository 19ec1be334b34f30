// The caret's line after what places the caret other than a line move:
// opening a song from the File menu or the recent list, page setup and its
// undo, deleting dragged lines and deleting everything, and the re-layouts of
// the spacing dialog, the font panel, the paragraph dialog and the alignment
// buttons. The status bar names the caret's own line, and Down goes on to the
// line below it. Backspace and a click leave the input state and font what
// the user had or the click chose.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <functional>

#include "button/control/Button.h"
#include "editor/document/word_lookup.h"
#include "format_dialog_fixture.h"
#include "platform/dialogs/file_dialog.h"
#include "program/dialogs/FontExSeting.h"
#include "program/dialogs/PageSeting.h"
#include "program/dialogs/PartSeting.h"
#include "support/song_form_fixture.h"

namespace {

using format_dialog_test::okAfter;
using format_dialog_test::retype;

class CaretLine : public main_form_test::SongFormTest {
  protected:
    std::u16string song;

    void SetUp() override {
        SongFormTest::SetUp();
        song = openSong("display/molihua.JpRtf", "molihua.JpRtf");
    }
    int32_t caretLine() { return LineOfWord(doc(), doc().m_selstart); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(editor, k, modifiers);
    }
    // Down from the first word, as far as the line.
    void goToLine(int32_t line) {
        key(Qt::Key_Home, Qt::ControlModifier);
        for (int32_t k = 0; k < line; ++k) key(Qt::Key_Down);
        ASSERT_EQ(caretLine(), line);
    }
    // What the bar shows once the queued reports are in.
    QString bar() {
        QCoreApplication::processEvents();
        return form->StatusBar1[0]->text();
    }
    static QString barFor(int32_t start, int32_t line, int32_t selected = 0) {
        return QStringLiteral("  位置：%1  当前行：%2  选中：%3  ").arg(start).arg(line).arg(selected);
    }
    // The bar names the caret's line; Down reaches the next one, or stays on the last.
    void expectDownFrom(int32_t line) {
        EXPECT_EQ(caretLine(), line);
        EXPECT_EQ(bar(), barFor(doc().m_selstart, line));
        const int32_t before = doc().m_selstart;
        key(Qt::Key_Down);
        if (line + 1 < doc().LineCount) {
            EXPECT_EQ(caretLine(), line + 1) << "Down reaches the line below";
            EXPECT_EQ(bar(), barFor(doc().m_selstart, line + 1));
        } else {
            EXPECT_EQ(doc().m_selstart, before) << "Down on the last line stays";
        }
    }
    // A client point of a word's box: its left edge or right of its line's end.
    QPoint pointAt(int32_t word, bool pastLineEnd) {
        const DocumentState& d = doc();
        const aWordInfo& w = d.WordInfo.at(size_t(word));
        const double s = d.PageInfo.nScale;
        const double x = pastLineEnd ? d.PageWidthPx * s - 2 : w.Left * s + 1;
        const double y = (w.Top + w.Bottom) / 2 * s;
        return {int(std::lround(x + d.ScrollInfo.FristPageScrollX().toDouble() + d.ScrollInfo.PageSpaceX())),
                int(std::lround(y + d.ScrollInfo.FristPageScrollY().toDouble() + d.ScrollInfo.PageSpaceY()))};
    }
    void mouse(uint32_t msg, plat::WParam flags, QPoint p) {
        plat::sendMessage(form->VOVudi1->hwnd(), msg, flags, plat::packWords(p.x(), p.y()));
    }
};

TEST_F(CaretLine, OpeningASongStartsOnItsFirstLine) {
    const std::u16string other = copy("display/molihua.JpRtf", "again.JpRtf");
    goToLine(4);
    plat::DialogScript script;
    script.then(std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{other, 1}));
    form->OpenFile->trigger();
    ASSERT_EQ(form->VOVudi1->FileName(), other);
    EXPECT_EQ(doc().m_selstart, 0);
    expectDownFrom(0);

    // From the recent list, a shorter song than the line the caret was on.
    const std::u16string shorter = copy("jprtf/marks.JpRtf", "shorter.JpRtf");
    ASSERT_TRUE(form->LoadJpFile(shorter));
    const int32_t shorterLines = doc().LineCount;
    ASSERT_TRUE(form->LoadJpFile(other));
    goToLine(shorterLines + 1);
    ASSERT_EQ(form->RecentFiles[1]->text().toStdU16String(), shorter);
    form->RecentFiles[1]->trigger();
    ASSERT_EQ(form->VOVudi1->FileName(), shorter);
    expectDownFrom(0);
}

TEST_F(CaretLine, PageSetupAndItsUndoStartOnTheFirstLine) {
    goToLine(5);
    okAfter<PageSeting>([&] { form->UserSetPage_Click(); }, &PageSeting::Command1,
                        [](PageSeting& dialog) {
                            dialog.PaperFX[1]->click();
                            retype(dialog.ScaleText, "1.5");
                        });
    ASSERT_FLOAT_EQ(doc().PageInfo.nScale, 1.5f);
    expectDownFrom(0);

    goToLine(5);
    form->Undo->trigger();
    ASSERT_FLOAT_EQ(doc().PageInfo.nScale, 1.0f);
    expectDownFrom(caretLine());
}

// Lines 3 to 8 dragged over from the first word to past the end, then Del.
TEST_F(CaretLine, DeletingDraggedLinesLeavesTheCaretOnTheirLine) {
    const int32_t first = doc().LineList.at(3).Start;
    const aLineInfo& eighth = doc().LineList.at(8);
    const int32_t last = eighth.Start + eighth.Length - 1;
    mouse(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, pointAt(first, false));
    mouse(plat::WM_MOUSEMOVE, plat::MK_LBUTTON, pointAt(last, true));
    mouse(plat::WM_LBUTTONUP, 0, pointAt(last, true));
    ASSERT_EQ(doc().m_selstart, first);
    ASSERT_GE(doc().m_sellength, last - first);
    key(Qt::Key_Delete);
    ASSERT_EQ(doc().m_selstart, first);
    expectDownFrom(3);
}

TEST_F(CaretLine, DeletingEverythingLeavesTheCaretOnTheOnlyLine) {
    goToLine(doc().LineCount - 1);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    ASSERT_EQ(doc().LineCount, 1);
    expectDownFrom(0);
}

// Re-layouts that leave the caret or the selection where it was, as the
// issue's user met them: the bar names the line where the selection's last
// word, or the caret's word, now stands, and Down goes on to the line below.
TEST_F(CaretLine, AfterARelayoutTheBarAndDownFollowTheWordsNewLine) {
    struct Case {
        const char* name;
        std::function<void()> select, change;
    };
    const Case cases[] = {
        {"字符间距 40 over seven words",
         [&] {
             goToLine(3);
             for (int k = 0; k < 7; ++k) key(Qt::Key_Right, Qt::ShiftModifier);
         },
         [&] {
             okAfter<FontExSeting>([&] { form->munFontExSeting->trigger(); }, &FontExSeting::cmdOK,
                                   [](FontExSeting& dialog) { retype(dialog.txt[0], "40"); });
         }},
        {"字号 72 over six lines",
         [&] {
             key(Qt::Key_Home, Qt::ControlModifier);
             for (int k = 0; k < 6; ++k) key(Qt::Key_Down, Qt::ShiftModifier);
         },
         [&] {
             form->CmbFontSize->lineEdit()->setText(QStringLiteral("72"));
             QTest::keyClick(form->CmbFontSize->lineEdit(), Qt::Key_Return);
         }},
        {"首行缩进 999 on line 4", [&] { goToLine(4); },
         [&] {
             okAfter<PartSeting>([&] { form->UserSetPart->trigger(); }, &PartSeting::cmdOK,
                                 [](PartSeting& dialog) { retype(dialog.txt[0], "999"); });
         }},
    };
    int copies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openSong("display/molihua.JpRtf", QStringLiteral("relaid%1.JpRtf").arg(++copies));
        c.select();
        const int32_t start = doc().m_selstart;
        const int32_t selected = doc().m_sellength;
        const int32_t word = selected > 0 ? start + selected - 1 : start;
        c.change();
        ASSERT_EQ(doc().m_selstart, start);
        ASSERT_EQ(doc().m_sellength, selected);
        const int32_t line = LineOfWord(doc(), word);
        EXPECT_EQ(bar(), barFor(start, line, selected));
        key(Qt::Key_Down);
        EXPECT_EQ(caretLine(), line + 1) << "Down reaches the line below";
        EXPECT_EQ(bar(), barFor(doc().m_selstart, line + 1));
    }
}

// 居中 over a selected title drops the selection, and the bar says so.
TEST_F(CaretLine, AnAlignmentButtonShowsTheSelectionItDropped) {
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_End, Qt::ShiftModifier);
    ASSERT_GT(doc().m_sellength, 0);
    ASSERT_EQ(bar(), barFor(0, 0, doc().m_sellength));
    form->CmdFoamatDq[1]->events.Click();
    EXPECT_EQ(doc().m_sellength, 0);
    EXPECT_EQ(form->VOVudi1->Alignment(), ::Alignment(1));
    EXPECT_EQ(bar(), barFor(0, 0));
    EXPECT_TRUE(form->CmdFoamatDq[1]->ButtonDown());
}

// The caret at the start of the lyric line "好一朵…", Backspace, then "x": the
// letter is a lyric in the lyric's own size and spacing, as the bar shows.
TEST_F(CaretLine, BackspaceKeepsTheLyricsFontForTheNextLetter) {
    goToLine(4);
    key(Qt::Key_Home);
    const int32_t start = doc().LineList.at(4).Start;
    ASSERT_EQ(doc().m_selstart, start);
    const aWordInfo lyric = doc().WordInfo.at(size_t(start));
    ASSERT_EQ(lyric.IsJpGcCtl, KindText);
    QCoreApplication::processEvents();
    const QString sizeAndSpacing = form->StatusBar1[1]->text();
    key(Qt::Key_Backspace);
    QTest::keyClicks(editor, QStringLiteral("x"));
    const aWordInfo& typed = doc().WordInfo.at(size_t(doc().m_selstart - 1));
    EXPECT_EQ(typed.IsJpGcCtl, KindText);
    EXPECT_EQ(typed.SelSize, lyric.SelSize);
    EXPECT_EQ(typed.WdSpace, lyric.WdSpace);
    EXPECT_EQ(typed.nLogFont, lyric.nLogFont);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->StatusBar1[1]->text(), sizeAndSpacing);
}

// A letter typed among line 3's notes turns the input to lyrics; Backspace
// takes it away, and a click on the same spot gives notes again.
TEST_F(CaretLine, ALeftClickOnNotesGivesNotesAgain) {
    const aLineInfo& line = doc().LineList.at(3);
    int32_t note = line.Start + line.Length / 2;
    while (doc().WordInfo.at(size_t(note)).IsJpGcCtl != KindNote) ++note;
    const QPoint at = pointAt(note, false);
    QTest::mouseClick(editor, Qt::LeftButton, {}, at);
    const int32_t caret = doc().m_selstart;
    QTest::keyClicks(editor, QStringLiteral("a"));
    ASSERT_EQ(doc().WordInfo.at(size_t(caret)).IsJpGcCtl, KindText);
    key(Qt::Key_Backspace);
    QTest::mouseClick(editor, Qt::LeftButton, {}, at);
    ASSERT_EQ(doc().m_selstart, caret);
    QTest::keyClicks(editor, QStringLiteral("5"));
    EXPECT_EQ(doc().WordInfo.at(size_t(caret)).IsJpGcCtl, KindNote);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->StatusBar1[4]->text().trimmed(), QStringLiteral("简谱输入模式"));
}

}  // namespace
