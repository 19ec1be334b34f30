// Ties made with 通用 › 弧线相关 › 弧线 on notes typed into a new song, and
// moved with the keys a user spaces notes with: Ctrl+→ on other notes, or on
// the tied ones, leaves the tie where it stood over its notes, and one Ctrl+Z
// takes back both the spacing and the tie's height; P↓ on the mark panel
// moves the tie down to its notes' guard and beeps at the press past it.
#include <QApplication>
#include <QTest>
#include <string>

#include "button/control/Button.h"
#include "editor/support/drawn_page.h"
#include "platform/window/window.h"
#include "support/song_form_fixture.h"
#include "tools/records/Enums.h"

namespace {

constexpr int32_t TieStart = 72;

class ArcCarryWindow : public main_form_test::SongFormTest {
  protected:
    // A new song with the notes typed in notation input, the caret after them.
    void newSong(const QString& notes) {
        reopen(u"");
        form->VOVudi1->InputState(JpState);
        QTest::keyClicks(editor, notes);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(editor, k, modifiers);
    }
    // A Ctrl key with its control character, as a keyboard sends it.
    void controlKey(Qt::Key k, char16_t character) {
        QTest::sendKeyEvent(QTest::Click, editor, k, QChar(character), Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // Selects `count` words from `from` with the arrow keys.
    void select(int32_t from, int32_t count) {
        key(Qt::Key_Home, Qt::ControlModifier);
        key(Qt::Key_Right, Qt::NoModifier, from);
        key(Qt::Key_Right, Qt::ShiftModifier, count);
    }
    void tie(int32_t from, int32_t count) {
        select(from, count);
        form->SymbolItems.at(u"HuXian").at(0)->trigger();
    }
    int32_t tieValue(int32_t w) {
        for (const aExtralWordInfo& m : doc().WordInfo.at(static_cast<size_t>(w)).ExtralWordInfo)
            if (m.IndexType == TieStart) return m.ExtralWordVal1;
        ADD_FAILURE() << "no tie starts on word " << w;
        return 0;
    }
    // White rows between the tie and its notes, as the window draws them now.
    int rowsOver(int32_t from, int32_t to) {
        VOVudi& control = *form->VOVudi1;
        return drawn_page::whiteRowsOver(drawn_page::atZoom(control, 0, control.pScale()), doc(), from, to);
    }
};

}  // namespace

// Ctrl+→ three times on the notes after a tie, on its first note, and on
// either note of a tie over two neighbouring notes: the tie keeps its place
// over its notes within a row, and one Ctrl+Z gives back the spacing and the
// tie's stored height together.
TEST_F(ArcCarryWindow, CtrlRightLeavesATieInPlaceAndOneUndoTakesBackBoth) {
    const struct {
        const char* name;
        QString notes;
        int32_t tieFrom, tieCount;
        int32_t spacedFrom, spacedCount;
    } rows[] = {
        {"other notes spaced", "5 5 6 6 1 2 3 4", 0, 3, 4, 11},
        {"the first tied note spaced", "5 5 6 6 1 2 3 4", 0, 3, 0, 1},
        {"two neighbours, the first spaced", "55661234", 0, 2, 0, 1},
        {"two neighbours, the second spaced", "55661234", 0, 2, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        newSong(row.notes);
        tie(row.tieFrom, row.tieCount);
        const int32_t last = row.tieFrom + row.tieCount - 1;
        const int before = rowsOver(row.tieFrom, last);
        EXPECT_GE(before, 1);
        const int32_t value = tieValue(row.tieFrom);
        const float spacing = doc().WordInfo.at(static_cast<size_t>(row.spacedFrom)).WdSpace;
        select(row.spacedFrom, row.spacedCount);
        key(Qt::Key_Right, Qt::ControlModifier, 3);
        ASSERT_EQ(doc().WordInfo.at(static_cast<size_t>(row.spacedFrom)).WdSpace, spacing + 3);
        EXPECT_NEAR(rowsOver(row.tieFrom, last), before, 1) << "the tie moved off its place";
        controlKey(Qt::Key_Z, 0x1A);
        EXPECT_EQ(doc().WordInfo.at(static_cast<size_t>(row.spacedFrom)).WdSpace, spacing);
        EXPECT_EQ(tieValue(row.tieFrom), value);
        EXPECT_EQ(rowsOver(row.tieFrom, last), before);
    }
}

// At the window's zooms, P↓ pressed on the panel moves a new tie down until
// the guard holds it a white row over its notes; the press past it beeps and
// changes nothing.
TEST_F(ArcCarryWindow, PDownStopsWithABeepAtTheGuardAtEveryZoom) {
    for (const float zoom : {0.8f, 0.95f, 1.0f, 1.4f}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        newSong("5566");
        tie(0, 2);
        form->VOVudi1->pScale(zoom);
        key(Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_EQ(form->CurExtralType, TieStart);
        Button* down = form->CmdChangExtralValue[1];
        int presses = 0;
        int beeps = plat::beepCount();
        while (plat::beepCount() == beeps && presses < 80) {
            const int32_t value = tieValue(0);
            QTest::mouseClick(down, Qt::LeftButton);
            ++presses;
            if (plat::beepCount() == beeps) EXPECT_EQ(tieValue(0), value - 1);
        }
        ASSERT_LT(presses, 80) << "no press was refused";
        EXPECT_GE(rowsOver(0, 1), 1) << "no white row left at the guard";
        const int32_t held = tieValue(0);
        beeps = plat::beepCount();
        QTest::mouseClick(down, Qt::LeftButton);
        EXPECT_EQ(plat::beepCount(), beeps + 1);
        EXPECT_EQ(tieValue(0), held);
    }
}

// On a left-aligned line of a stored song, 弧线 over two notes with a space
// between stores the height the Parts propose for the notes where they
// stand: the first note's box height less the distance of the centres in
// proportion, in twentieths of the font height; Ctrl+S keeps it.
TEST_F(ArcCarryWindow, AnArcOnALeftAlignedLineOfAStoredSongStoresTheProposalForItsNotes) {
    const std::u16string song = openSong("display/molihua.JpRtf", "molihua.JpRtf");
    // The first note of the song, and the next note after a space word.
    int32_t first = -1;
    for (int32_t k = 0; k + 2 < doc().FileInfo.WordCount && first < 0; ++k) {
        const aWordInfo& w = doc().WordInfo.at(static_cast<size_t>(k));
        const aWordInfo& next = doc().WordInfo.at(static_cast<size_t>(k + 2));
        const bool note = w.IsJpGcCtl == KindNote && w.WdAsc >= u'1' && w.WdAsc <= u'7';
        if (note && next.IsJpGcCtl == KindNote && next.WdAsc >= u'1' && next.WdAsc <= u'7' &&
            doc().WordInfo.at(static_cast<size_t>(k + 1)).WdAsc == u' ')
            first = k;
    }
    ASSERT_GE(first, 0);
    const aWordInfo& a = doc().WordInfo.at(static_cast<size_t>(first));
    const aWordInfo& b = doc().WordInfo.at(static_cast<size_t>(first + 2));
    const double d = b.Left + b.WdSize.cx / 2.0 - (a.Left + a.WdSize.cx / 2.0);
    const double h = a.nLogFont.lfHeight;
    ASSERT_LE(d, 3.5 * a.WdSize.cx);
    const double proposed = 20.4 * (h - d * (30.0 / 24.0) / (1.0 + 2.0 / 28.0)) / h;
    tie(first, 3);
    EXPECT_NEAR(tieValue(first), proposed, 0.5);
    controlKey(Qt::Key_S, 0x13);
    reopen(song);
    EXPECT_NEAR(tieValue(first), proposed, 0.5);
}
