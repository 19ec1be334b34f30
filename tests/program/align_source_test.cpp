// The alignment source lines when their words are deleted: the source is
// forgotten, and after undo the frame on the page, the 设置 menu and Ctrl+Tab
// all still say there is none.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "support/song_form_fixture.h"
#include "tools/records/Enums.h"

namespace {

class AlignSource : public main_form_test::SongFormTest {
  protected:
    void SetUp() override {
        SongFormTest::SetUp();
        openSong("display/molihua.JpRtf", "molihua.JpRtf");
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(editor, k, modifiers);
    }
    // The first line of notes, below the title lines.
    int32_t firstNotesLine() {
        for (int32_t line = 0; line < doc().LineCount; ++line) {
            const aWordInfo& w = doc().WordInfo.at(static_cast<size_t>(doc().LineList.at(line).Start));
            if (w.nLogFont.FontTblIndex == doc().FileInfo.BaseFontTblIndex) return line;
        }
        return -1;
    }
    void goToLine(int32_t line) {
        key(Qt::Key_Home, Qt::ControlModifier);
        for (int32_t k = 0; k < line; ++k) key(Qt::Key_Down);
    }
    // The 设置 menu's two target-line captions, as the menu shows them opened.
    std::pair<QString, QString> targetCaptions() {
        emit form->Setting->aboutToShow();
        return {form->Mydq[0]->text(), form->MyXjdq[0]->text()};
    }
    QImage page() {
        QCoreApplication::processEvents();
        return form->VOVudi1->view().EditImage().copy();
    }
    // What Ctrl+Tab says on the caret's line, its paragraph aligned to the source.
    std::u16string ctrlTabOn(Alignment alignment) {
        form->VOVudi1->Alignment(alignment);
        plat::DialogScript script;
        script.then(plat::IdOk);
        key(Qt::Key_Tab, Qt::ControlModifier);
        return script.requests().empty() ? u"" : script.requests().back().text;
    }
};

TEST_F(AlignSource, ASourceLineWhoseWordsAreDeletedIsForgottenAlsoAfterUndo) {
    const int32_t notes = firstNotesLine();
    ASSERT_GT(notes, 0);
    goToLine(notes);
    form->Mydq[0]->trigger();
    form->MyXjdq[0]->trigger();
    ASSERT_EQ(targetCaptions(), std::make_pair(QStringLiteral("目标行：%1").arg(notes),
                                               QStringLiteral("目标行：%1").arg(notes)));
    const int32_t lines = doc().LineCount;
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    const auto none = std::make_pair(QStringLiteral("目标行：无"), QStringLiteral("目标行：无"));
    EXPECT_EQ(targetCaptions(), none) << "after the delete";
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(doc().LineCount, lines) << "the song is back";
    EXPECT_EQ(targetCaptions(), none) << "after the undo";

    // Ctrl+Tab on the lyrics under the notes finds no source either.
    goToLine(notes + 1);
    EXPECT_EQ(ctrlTabOn(AlignmentCpDq), u"先使用菜单，设定词谱对齐源行(即简谱行)。");
    EXPECT_EQ(ctrlTabOn(AlignmentxjDq), u"先使用菜单，设定小节对齐源行。");

    // No frame on the page: it looks as it does once both sources are cleared.
    const QImage undone = page();
    form->Mydq[1]->trigger();
    form->MyXjdq[1]->trigger();
    EXPECT_TRUE(page() == undone) << "a source frame stands on the page";
}

}  // namespace
