// The whole program as a new user meets it, in process: no settings, notes
// and lyrics typed with real keys, marks added with the mouse and the menus,
// the song saved, reopened from the recent files, saved as pictures, printed
// to PDF, exported as MIDI and played on the fake clock.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "button/control/Button.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/print_dialogs.h"
#include "platform/printing/printer_dc.h"
#include "program/dialogs/play_speed.h"
#include "support/play_fixture.h"
#include "support/smf_reader.h"
#include "support/symbol_fixture.h"
#include "support/written_files.h"

namespace {

using plat::DialogScript;

std::optional<plat::FileDialogAnswer> chosen(const QString& path, int filter) {
    return plat::FileDialogAnswer{path.toStdU16String(), filter};
}

struct WholeProgramTest : symbol_test::SymbolTest, play_test::PlayFixture {
    // Gives the control the focus and asks Qt which widget received it, since keys must be sent to
    // that one. The form has to be the active window by then.
    static QWidget* editorWidget(MainForm& form) {
        form.VOVudi1->SetFocus();
        return QApplication::focusWidget();
    }
    static void select(MainForm& form, int32_t start, int32_t length) {
        form.VOVudi1->SelStart(start);
        form.VOVudi1->SelLength(length);
    }
    // Without a point QTest would click the button's centre.
    static void click(Button* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 4)); }
    // How many characters of each kind the document holds.
    static std::map<int, int> kinds(const MainForm& form) {
        std::map<int, int> count;
        const DocumentState& d = form.VOVudi1->document();
        // WordCount bounds the walk, not the size of WordInfo.
        for (int32_t w = 0; w < d.FileInfo.WordCount; ++w) ++count[d.WordInfo[size_t(w)].IsJpGcCtl];
        return count;
    }
    // The mark types the document carries, each once.
    static std::set<int32_t> marks(const MainForm& form) {
        std::set<int32_t> types;
        const DocumentState& d = form.VOVudi1->document();
        // A slot whose IndexType is 0 holds no mark and is passed over.
        for (int32_t w = 0; w < d.FileInfo.WordCount; ++w)
            for (const aExtralWordInfo& slot : d.WordInfo[size_t(w)].ExtralWordInfo)
                if (slot.IndexType) types.insert(slot.IndexType);
        return types;
    }
};

}  // namespace

TEST_F(WholeProgramTest, TypeMarkSaveReopenPrintExportAndPlay) {
    const QString song = dir.path() + "/新歌.JpRtf";
    // Mark types the steps below must leave in the document, looked up one by one before saving
    // and after reopening, so further types do no harm.
    const std::set<int32_t> added{72, 73, 74, 75, 89, 90, 24, 1, 163};
    {
        // This form lives only in this block: it is gone before the second one opens the song, so
        // the marks found there come from the saved file.
        MainForm form(u"");
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.InputStateItems[0]->trigger();
        // A new document already holds characters; they are taken off below to leave what was
        // typed.
        const std::map<int, int> before = kinds(form);
        QWidget* editor = editorWidget(form);
        // The bars hold 4 + 4 + 3 + 4 = 15 digits and dashes, with four bar lines and one dot
        // making 5 symbols.
        QTest::keyClicks(editor, "1235|6-5-|1.23|5---|");
        QTest::keyClick(editor, Qt::Key_Return);
        form.InputStateItems[1]->trigger();
        QTest::keyClicks(editorWidget(form), "la la la");
        std::map<int, int> typed = kinds(form);
        // A kind present before that gained nothing would stay in the map as 0 and fail the
        // comparison.
        for (auto& [kind, count] : before) typed[kind] -= count;
        // Digits and dashes are notes; the bar lines and the dot symbols; "la la la" text.
        EXPECT_EQ(typed, (std::map<int, int>{{KindText, 8}, {KindNote, 15}, {KindSymbol, 5}, {KindPartEnd, 1}}));

        DialogScript script;
        select(form, 0, 3);
        click(form.MunButton[7]);  // slur
        select(form, 0, 3);
        click(form.MunButton[21]);  // triplet
        select(form, 5, 4);
        // Queued before the click, because the click is what asks for it.
        script.then(std::u16string(u"1."));
        click(form.MunButton[3]);  // volta
        select(form, 0, 0);
        click(form.MunButton[11]);  // dynamics
        select(form, 2, 0);
        form.SymbolItems.at(u"YcH").at(0)->trigger();  // fermata
        select(form, 1, 0);
        // The tempo dialog is modal and holds up the click below, so its button is pressed from a
        // timer that fires inside the dialog's own event loop.
        QTimer::singleShot(0, [] {
            auto* dialog = dynamic_cast<PlaySpeed*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Command1->click();
        });
        click(form.MunButton[5]);  // tempo
        for (int32_t type : added) EXPECT_TRUE(marks(form).count(type)) << type;

        script.then(chosen(song, 2));  // the rich-text filter
        form.SaveAS_Click();
        ASSERT_TRUE(QFile::exists(song));
        // Both queued answers, the volta text and the file choice, must have been used.
        EXPECT_EQ(script.pending(), 0u);
    }

    MainForm form(u"");
    ASSERT_TRUE(form.RecentFiles[0]->isVisible());
    form.RecentFiles[0]->trigger();
    EXPECT_EQ(form.VOVudi1->FileName(), song.toStdU16String());
    for (int32_t type : added) EXPECT_TRUE(marks(form).count(type)) << type;
    const int32_t pages = form.VOVudi1->document().PageCount;
    // With no pages, the picture and PDF counts below could agree at 0 and prove nothing.
    ASSERT_GT(pages, 0);

    DialogScript script;
    // A folder of its own, so its file count is the number of pictures saved, one a page.
    const QString pictures = dir.path() + "/pages";
    QDir().mkpath(pictures);
    script.then(chosen(pictures + "/页", 4));
    form.SaveASPic_Click();
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files).size(), pages);

    const QString pdf = dir.path() + "/新歌.pdf";
    plat::PrintDialogAnswer printer;
    printer.printer = plat::pdfPrinter(pdf.toStdU16String(), 300);
    script.then(std::optional(printer));
    form.PrintFile_Click();
    EXPECT_EQ(written_files::pdfPages(pdf), pages);

    // Given without an extension; the export is read back with ".Mid" added.
    const QString mid = dir.path() + "/新歌";
    script.then(chosen(mid, 1)).then(plat::IdOk);
    form.OutputMid_Click();
    const smf::File file = smf::read(written_files::bytesOf(mid + ".Mid").toStdString());
    EXPECT_EQ(file.format, 1);
    EXPECT_GE(file.tracks.size(), 2u);

    form.PlayMusic_Click();
    // Playing follows the fixture's clock, so the test moves it on by hand instead of waiting.
    clock.advance(1500);
    EXPECT_FALSE(onsets(0).empty());
    form.CloesMusic_Click();
    // Stopping has to end the playing state and also silence the notes already started.
    EXPECT_FALSE(form.VOVudi1->正在播放());
    expectAllSilenced();
}
