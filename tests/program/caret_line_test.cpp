// The caret's line after what places the caret other than a line move:
// opening a song from the File menu or the recent list, page setup and its
// undo, deleting dragged lines and deleting everything. The status bar names
// the caret's own line, and Down goes on to the line below it.
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <functional>

#include "editor/document/word_lookup.h"
#include "format_dialog_fixture.h"
#include "platform/dialogs/file_dialog.h"
#include "program/dialogs/PageSeting.h"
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
    static QString barFor(int32_t start, int32_t line) {
        return QStringLiteral("  位置：%1  当前行：%2  选中：0  ").arg(start).arg(line);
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

}  // namespace
