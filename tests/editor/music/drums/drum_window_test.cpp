// The drum editor window as the user drives it: the step grid under the
// pointer, the right-click paste mode, closing, and both tabs as drawn (a
// loaded pattern, and a list audition with the list following).
// SORVELA_SHOTS names a folder to keep the pictures in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>

#include "drum_fixture.h"
#include "editor/music/drums/DrumEditWindow.h"
#include "editor/music/drums/DrumStepRow.h"

namespace {

using drum_test::Opened;
using drum_test::pattern;

// Sends a press without a release straight to the widget. sendEvent returns after the event has
// been handled, so the model can be checked on the next line.
void press(QWidget* w, QPoint at, Qt::MouseButton button) {
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

// Pending events are handled even when no picture is kept, so the tests run alike with and without
// SORVELA_SHOTS.
void keep(QWidget& window, const char* name) {
    const QString shots = qEnvironmentVariable("SORVELA_SHOTS");
    QApplication::processEvents();
    if (!shots.isEmpty()) window.grab().save(QDir(shots).filePath(QString("drums-%1.png").arg(name)));
}

// Two bars of a song rhythm, one loaded into the editor.
std::vector<XjDrumData> songBars() {
    // Seven records, one for each bar in the fixture's play order 1, 2, 1.
    std::vector<XjDrumData> bars(7, pattern(u"小节鼓点"));
    分析鼓点 s{std::span<XjDrumData>(bars)};
    for (int k = 0; k < 7; ++k) {
        s.DrumName(k, k % 2 ? u"过门" : u"主歌");
        // The sound fields hold the note number less 13: 25 + 13 = 38 and 29 + 13 = 42.
        s.DrumSounds(k, 1, 25);  // 38: snare
        s.DrumSounds(k, 2, 29);  // 42: closed hi-hat
        for (int x : {4, 12}) s.DrumRhythms(k, x, 1, true);
        for (int x = 0; x < 16; x += 2) s.DrumRhythms(k, x, 2, true);
        s.DrumChannel(k, 3, false);
    }
    return bars;
}

TEST(DrumWindow, GridCellsToggleUnderThePointerWithEitherButton) {
    Opened o;
    DrumEdit& e = o.open(songBars());
    e.DrumList_Click(0, 0);
    e.DrumList_DblClick(0);
    鼓点编辑界面 window(e);
    window.show();
    // songBars leaves row 5 empty, so the cells on afterwards are just the ones clicked.
    DrumStepRow* row = window.Grid[5];
    const int y = row->height() / 2;
    press(row, {row->cellLeft(9) + 2, y}, Qt::LeftButton);
    // Cell 31 lies past the 16 steps of a 4/4 bar and still toggles; the grid itself does not stop
    // at the bar's length.
    press(row, {row->cellLeft(31) + 2, y}, Qt::RightButton);
    std::array<bool, 32> expected{};
    expected[9] = expected[31] = true;
    EXPECT_EQ(e.Edit.Rows[5].Label5, expected);
    // The row widget must follow the model by itself, as the test does not call showModel after
    // the clicks.
    EXPECT_EQ(row->steps(), expected);
    window.close();
}

TEST(DrumWindow, RightClickChoosesThePasteModeByThePointer) {
    Opened o;
    DrumEdit& e = o.open(songBars());
    鼓点编辑界面 window(e);
    window.show();
    QApplication::processEvents();
    e.DrumList_Click(0, 2);
    window.showModel();
    QListWidget* list = window.DrumList[0];
    const QRect item = list->visualItemRect(list->item(2));
    // Two pixels above the selected item is enough to insert above it. The height chooses the
    // mode, while the global point tells where the menu opens.
    window.rightClick(0, item.top() - 2, list->mapToGlobal(item.center()));
    EXPECT_EQ(window.munPasteXjDrum->text(), "在上方插入");
    EXPECT_EQ(e.PasteMode(), 1);
    window.mun1->hide();
    window.rightClick(0, item.center().y(), list->mapToGlobal(item.center()));
    EXPECT_EQ(window.munPasteXjDrum->text(), "覆盖");
    // PasteMode numbers the modes differently from GetClickPosition: a pointer on the item is
    // position 0 there, but overwriting is mode 2 here.
    EXPECT_EQ(e.PasteMode(), 2);
    window.mun1->hide();
    window.close();
}

TEST(DrumWindow, CancelInTheTemplateQuestionKeepsTheWindowOpen) {
    Opened o;
    o.writeTemplates({pattern(u"甲")});
    DrumEdit& e = o.open();
    鼓点编辑界面 window(e);
    window.show();
    // Marking the templates as changed is what makes closing ask; the records themselves need not
    // differ.
    e.ListSaved[1] = false;
    plat::DialogScript script;
    script.then(plat::IdCancel).then(plat::IdNo);
    window.reject();
    EXPECT_TRUE(window.isVisible());
    // The cancelled attempt leaves the list marked, so the question comes again. No closes the
    // window without saving, and the document then no longer refers to an open editor.
    window.reject();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(o.song.doc.DrumKeep.Open, nullptr);
}

TEST(DrumWindow, TabsAsDrawn) {
    Opened o;
    // The mirroring is kept with the document, so it is set to a known state here; the click on
    // Image1 further down must turn it on.
    o.song.doc.DrumKeep.PanMirrored = false;
    DrumEdit& e = o.open(songBars());
    鼓点编辑界面 window(e);
    window.resize(1000, 560);
    window.show();
    e.DrumList_Click(0, 1);
    e.DrumList_DblClick(0);
    window.showModel();
    EXPECT_TRUE(window.Frame2->isEnabled());
    EXPECT_EQ(window.Text1->text(), "过门");
    EXPECT_EQ(window.ComboDrum[2]->currentText(), "42 闭合踩镲");
    keep(window, "bars-loaded");

    // The list audition on the bar list, halfway through its second pattern.
    e.DrumList_Click(0, 2);
    e.munPlayAllXjDrum_Click();
    o.play.clock.advance(2000 + 1000);  // 125 ms a step: pattern 3 from 2000 ms
    window.showModel();
    // The audition starts at item 2, so its second pattern is item 3 and the list's current row
    // has moved along with it.
    EXPECT_EQ(window.DrumList[0]->currentRow(), 3);
    EXPECT_FALSE(window.Frame2->isEnabled());
    EXPECT_FALSE(window.TabStrip1->isEnabled());
    keep(window, "bars-audition");
    // The tabs are disabled while an audition runs, so it has to end before the templates can be
    // shown.
    e.StopPlay_Click();

    // The templates, the pans mirrored.
    window.Image1->click();
    window.TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(e.DrumListIndex(), 1);
    // No template file was written for this test, so opening seeded the five starting templates.
    EXPECT_EQ(window.StatusBar1->text(), "模板鼓点有5个，当前为第1个。");
    keep(window, "templates");
    window.reject();
}

}  // namespace
