// The alignment source lines when their words are deleted: a source follows
// its line while any of its words are left, is forgotten with its whole line,
// and comes back with Ctrl+Z, where the frame on the page, the 设置 menu and
// Ctrl+Tab all name it again.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <functional>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "support/song_form_fixture.h"
#include "tools/records/Enums.h"

namespace {

class AlignSource : public main_form_test::SongFormTest {
  protected:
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

TEST_F(AlignSource, ASourceIsForgottenOnlyWithItsWholeLineAndUndoBringsItBack) {
    const auto none = std::make_pair(QStringLiteral("目标行：无"), QStringLiteral("目标行：无"));
    struct Case {
        const char* name;
        std::function<void()> select;
        bool forgotten;
    };
    const Case cases[] = {
        {"its first note: Shift+→, Delete", [&] { key(Qt::Key_Right, Qt::ShiftModifier); }, false},
        {"the whole song: Ctrl+A, Delete", [&] { key(Qt::Key_A, Qt::ControlModifier); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openSong("display/molihua.JpRtf", "molihua.JpRtf");
        const int32_t notes = firstNotesLine();
        ASSERT_GT(notes, 0);
        const auto source =
            std::make_pair(QStringLiteral("目标行：%1").arg(notes), QStringLiteral("目标行：%1").arg(notes));
        goToLine(notes);
        form->Mydq[0]->trigger();
        form->MyXjdq[0]->trigger();
        ASSERT_EQ(targetCaptions(), source);
        const int32_t lines = doc().LineCount;
        c.select();
        key(Qt::Key_Delete);
        EXPECT_EQ(targetCaptions(), c.forgotten ? none : source) << "after the delete";
        if (c.forgotten) {
            key(Qt::Key_Z, Qt::ControlModifier);
            key(Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(targetCaptions(), none) << "after the delete is undone and done again";
        }
        key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(doc().LineCount, lines) << "the song is back";
        EXPECT_EQ(targetCaptions(), source) << "after the undo";

        // Ctrl+Tab on the lyrics under the notes aligns them without a word.
        goToLine(notes + 1);
        EXPECT_EQ(ctrlTabOn(AlignmentCpDq), u"");
        EXPECT_EQ(ctrlTabOn(AlignmentxjDq), u"");

        // The frame stands on the page: it goes when both sources are cleared.
        const QImage framed = page();
        form->Mydq[1]->trigger();
        form->MyXjdq[1]->trigger();
        EXPECT_FALSE(page() == framed) << "no source frame on the page";
    }
}

}  // namespace
