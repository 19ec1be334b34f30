// The File menu driven as a user drives it, the file dialogs and questions
// answered by a script: recent files, names by filter, the questions before
// work is lost, and saves that fail.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/dialogs/print_dialogs.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"
#include "program/status/status_texts.h"
#include "support/main_form_fixture.h"
#include "support/scoped_env.h"
#include "support/written_files.h"

namespace {

using main_form_test::MainFormTest;
using main_form_test::RecordingSaver;
using plat::DialogScript;
using FileAnswer = std::optional<plat::FileDialogAnswer>;

// Filters count from 1, as the dialog's filterIndex does. A default-constructed FileAnswer holds
// no value and stands for Cancel.
FileAnswer chosen(const std::u16string& path, int filter = 1) { return plat::FileDialogAnswer{path, filter}; }

std::u16string recent(const MainForm& form, int i) {
    return form.RecentFiles[size_t(i)]->text().toStdU16String();
}

// Visibility marks an entry as used, so hidden ones are skipped and the result is the list as a
// user sees it, newest first. The loop stops at four because that is the limit for files; entry 4
// is no part of this list.
std::vector<std::u16string> recentList(const MainForm& form) {
    std::vector<std::u16string> list;
    for (int i = 0; i < 4; ++i)
        if (form.RecentFiles[size_t(i)]->isVisible()) list.push_back(recent(form, i));
    return list;
}

// The settings file's lines that hold a recent file.
int recentKeys() {
    // Reads the file itself instead of asking the form, so the count shows what was stored. A file
    // that can't be opened counts as no entries.
    QFile file(QString::fromStdU16String(plat::userFile(u"UserSetInfo.ini")));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = file.readAll();
    // The settings are stored in GBK, so the bytes must be decoded before the Chinese key name can
    // be compared.
    const QString text =
        QString::fromStdU16String(plat::fromGbk(std::string_view(bytes.constData(), size_t(bytes.size()))));
    // section(u'=', 1) takes everything after the first equals sign, so a path that contains one
    // is still seen whole. A key with an empty value is not counted.
    int keys = 0;
    for (const QString& line : text.split(u'\n'))
        if (line.startsWith(QStringLiteral("最近文件")) && !line.section(u'=', 1).trimmed().isEmpty()) ++keys;
    return keys;
}

// The index counts message boxes as well as file dialogs, in the order they were asked. If request
// i was not a file dialog, any_cast to a reference throws std::bad_any_cast and the test fails
// there.
const plat::FileDialogRequest& fileRequest(const DialogScript& script, size_t i) {
    return std::any_cast<const plat::FileDialogRequest&>(script.requests()[i].details);
}

}  // namespace

// Entries are compared by exact spelling: A and a are two files, while adding a a second time
// moves it up. When d arrives the list holds c, A, a, b, so b is dropped.
TEST_F(MainFormTest, RecentFileList) {
    MainForm form(u"");
    form.AddRecentFile(u"/s/a.JpRtf");
    form.AddRecentFile(u"/s/b.JpRtf");
    form.AddRecentFile(u"/s/a.JpRtf");  // to the top, no duplicate
    EXPECT_EQ(recentList(form), (std::vector<std::u16string>{u"/s/a.JpRtf", u"/s/b.JpRtf"}));
    form.AddRecentFile(u"/s/A.JpRtf");  // another name on this system
    EXPECT_EQ(recentList(form), (std::vector<std::u16string>{u"/s/A.JpRtf", u"/s/a.JpRtf", u"/s/b.JpRtf"}));
    form.AddRecentFile(u"/s/c.JpRtf");
    form.AddRecentFile(u"/s/d.JpRtf");  // the fifth drops the oldest
    EXPECT_EQ(recentList(form),
              (std::vector<std::u16string>{u"/s/d.JpRtf", u"/s/c.JpRtf", u"/s/A.JpRtf", u"/s/a.JpRtf"}));
    EXPECT_EQ(recentKeys(), 4);
    EXPECT_TRUE(form.RecentFiles[4]->isVisible());

    // A long path with Chinese folders survives the settings file.
    std::u16string longPath = u"/歌曲";
    while (plat::gbkLength(longPath) < 290) longPath += u"/很长的文件夹名";
    // In GBK a Chinese character takes two bytes, so the path starts at 5 and grows by 15 a turn:
    // 19 turns give 290, and this name adds 11 for 301. The check below keeps the path long enough
    // to matter if the folder names are changed.
    longPath += u"/春天.JpRtf";
    ASSERT_GE(plat::gbkLength(longPath), 300u);
    form.AddRecentFile(longPath);
    EXPECT_EQ(recent(form, 0), longPath);
    // A new window has nothing but the settings file to take its list from, so this checks the
    // stored path and not the one in memory.
    MainForm again(u"");
    EXPECT_EQ(recent(again, 0), longPath);
}

TEST_F(MainFormTest, OpeningARecentFile) {
    const std::u16string a = copy("jprtf/marks.JpRtf", "a.JpRtf");
    const std::u16string gone = dir.path().toStdU16String() + u"/gone.JpRtf";
    MainForm form(u"");
    // The last file added is entry 0, so the missing file has to go in first to end up as entry 1.
    // The list is unchanged after the failed click: a file that isn't found keeps its entry.
    form.AddRecentFile(gone);
    form.AddRecentFile(a);
    ASSERT_TRUE(form.LoadJpFile(a));
    const int32_t words = form.VOVudi1->document().FileInfo.WordCount;

    DialogScript script;
    script.then(plat::IdOk);
    form.最近打开文件_Click(1);  // the one that has gone
    EXPECT_EQ(lastPrompt(script), u"文件未找到...");
    EXPECT_EQ(script.requests().back().style, plat::MbIconInformation);
    EXPECT_EQ(recentList(form), (std::vector<std::u16string>{a, gone}));

    // The open document, changed: asked, then loaded again from its file.
    change(form);
    // Cancel stops the command and leaves the change. No goes on without saving, and since the
    // entry is the open document itself, its file is read again and the change is gone, which the
    // word count confirms.
    script.then(plat::IdCancel);
    form.最近打开文件_Click(0);
    EXPECT_TRUE(form.VOVudi1->Modified());
    script.then(plat::IdNo);
    form.最近打开文件_Click(0);
    EXPECT_EQ(lastPrompt(script), u"先保存当前文档吗?");
    EXPECT_FALSE(form.VOVudi1->Modified());
    EXPECT_EQ(form.VOVudi1->document().FileInfo.WordCount, words);
    // Nothing pending means that each scripted answer was used, so a question that was expected
    // but not asked would show up here.
    EXPECT_EQ(script.pending(), 0u);
}

// A second document opened from the recent list with the caret staying at
// its start: the status bar, the font panel and the mark list show it, not
// the reading's progress or the first document.
TEST_F(MainFormTest, ASecondDocumentFromTheRecentListShowsItsOwnStatus) {
    const std::u16string first = copy("display/molihua.JpRtf", "first.JpRtf");
    const std::u16string second = copy("jprtf/marks.JpRtf", "second.JpRtf");
    MainForm form(u"");
    // Loading this document first and the other one after it puts it at entry 1, where the click
    // below expects it. The one open before the click has two pages or more, so leftovers from it
    // can be told apart.
    ASSERT_TRUE(form.LoadJpFile(second));
    ASSERT_TRUE(form.LoadJpFile(first));
    ASSERT_GE(form.VOVudi1->document().PageCount, 2);
    ASSERT_EQ(recent(form, 1), second);
    form.最近打开文件_Click(1);
    const DocumentState& d = form.VOVudi1->document();
    ASSERT_EQ(form.VOVudi1->FileName(), second);
    ASSERT_EQ(d.m_selstart, 0);
    const aSendMsg& shown = form.WinProc.EditStatus;
    EXPECT_EQ(shown, d.SendMsgInfo);
    EXPECT_EQ(form.StatusBar1[0]->text().toStdU16String().find(u"进度"), std::u16string::npos);
    EXPECT_EQ(form.StatusBar1[3]->text(), QStringLiteral("  总页：%1  ").arg(d.PageCount));
    // The expected texts come from the same functions and the same document state, so the checks
    // are about whether the controls were refreshed for this document, not about the wording. The
    // font name is optional and is compared just when there is one.
    const StatusTexts texts = StatusTextsOf(d.SendMsgInfo, form.WinProc.ScreenDpi);
    if (texts.fontName) {
        EXPECT_EQ(form.cmbFontName->currentText().toStdU16String(), *texts.fontName);
    }
    EXPECT_EQ(form.CmbFontSize->currentText().toStdU16String(), texts.fontSize);
    const std::vector<MarkListItem> marks = MarkListItems(d.SendMsgInfo, form.WinProc.ExtralWordNames);
    ASSERT_EQ(form.ExtralValCombo->count(), int(marks.size()));
    for (size_t k = 0; k < marks.size(); ++k)
        EXPECT_EQ(form.ExtralValCombo->itemText(int(k)).toStdU16String(), marks[k].text);
}

TEST_F(MainFormTest, OpenDialogAndItsQuestions) {
    const std::u16string a = copy("jprtf/marks.JpRtf", "a.JpRtf");
    const std::u16string b = copy("jpdoc/minimal.JpDoc", "b.JpDoc");
    RecordingSaver saver;
    MainForm form(u"", saver.saver());
    change(form);
    DialogScript script;
    // Yes for the untitled document, then Cancel in its save dialog: nothing opens.
    script.then(plat::IdYes).then(FileAnswer());
    // Two requests, the question and the save dialog, show that Cancel in the save dialog also
    // ends the open command: no open dialog follows.
    form.OpenFile_Click();
    EXPECT_EQ(script.requests().size(), 2u);
    EXPECT_EQ(caption(form), u"Sorvela--新文档");
    EXPECT_TRUE(saver.calls.empty());

    script.then(plat::IdNo).then(chosen(a));
    form.OpenFile_Click();
    // Request 3 is the open dialog: the first command asked 0 and 1, and the second asked its
    // question as 2.
    const plat::FileDialogRequest& open = fileRequest(script, 3);
    EXPECT_EQ(open.title, u"选择打开文件");
    EXPECT_TRUE(open.mustExist);
    EXPECT_EQ(open.filters.size(), 3u);
    EXPECT_EQ(open.filterIndex, 1);
    EXPECT_EQ(caption(form), u"Sorvela--" + a);
    EXPECT_EQ(recent(form, 0), a);

    // The open document chosen again: nothing happens, the change stays.
    change(form);
    script.then(plat::IdNo).then(chosen(a));
    form.OpenFile_Click();
    EXPECT_TRUE(form.VOVudi1->Modified());

    // Yes saves the named document in place before the other opens; a save
    // that fails opens nothing.
    saver.fail = true;
    // A single answer is enough here, because the failed save ends the command before the open
    // dialog. The file name checked below is therefore still the old one.
    script.then(plat::IdYes);
    form.OpenFile_Click();
    EXPECT_EQ(form.VOVudi1->FileName(), a);
    saver.fail = false;
    script.then(plat::IdYes).then(chosen(b));
    form.OpenFile_Click();
    // The save went to the document's own path with the main window's handle, and it happened
    // before the other document replaced the name.
    EXPECT_EQ(saver.calls.back(), std::pair(a, form.hWnd()));
    EXPECT_EQ(form.VOVudi1->FileName(), b);
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(MainFormTest, AFailedOpenKeepsTheDocument) {
    const std::u16string a = copy("jprtf/marks.JpRtf", "a.JpRtf");
    const QString bad = dir.path() + "/bad.JpDoc";
    QFile::copy(QStringLiteral(SORVELA_FIXTURES "/jpdoc/truncated.JpDoc"), bad);
    MainForm form(a);
    change(form);
    const int32_t words = form.VOVudi1->document().FileInfo.WordCount;
    DialogScript script;
    // The answers are No to saving, the truncated file, and OK to the message about the failure.
    // Answering No must not drop the change by itself: the old document gives way once the new one
    // has loaded, so the change is still there afterwards.
    script.then(plat::IdNo).then(chosen(bad.toStdU16String())).then(plat::IdOk);
    form.OpenFile_Click();
    EXPECT_EQ(form.VOVudi1->FileName(), a);
    EXPECT_EQ(caption(form), u"Sorvela--" + a);
    EXPECT_EQ(form.VOVudi1->document().FileInfo.WordCount, words);
    EXPECT_TRUE(form.VOVudi1->Modified());
    // A file joins the recent list when it has opened, so the bad one is absent.
    EXPECT_EQ(recentList(form), std::vector<std::u16string>{a});
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(MainFormTest, NamesByFilter) {
    // The length 3 is needed: built from the pointer alone, the string would stop at the null
    // character and hold just "a". The function drops the null and then adds the ending.
    EXPECT_EQ(MainForm::nFileName(std::u16string(u"a\0b", 3), u".JpRtf"), u"ab.JpRtf");
    EXPECT_EQ(MainForm::nFileName(u"a.jprtf", u".JpRtf"), u"a.jprtf");
    EXPECT_EQ(MainForm::nFileName(u"a", u""), u"a");

    const std::u16string base = dir.path().toStdU16String() + u"/";
    // What is typed, the filter chosen, and the name that must reach the saver. Filter 1 adds
    // .JpDoc and filter 2 .JpRtf, unless the name already has one of the two endings in upper or
    // lower case. Under filter 3 a foreign ending is kept and .JpRtf follows it, so a.txt becomes
    // a.txt.JpRtf.
    struct Case {
        const char16_t* typed;
        int filter;
        const char16_t* saved;
    };
    const Case cases[] = {
        {u"a", 2, u"a.JpRtf"},
        {u"a.jprtf", 2, u"a.jprtf"},
        {u"b", 1, u"b.JpDoc"},
        {u"c.JPDOC", 3, u"c.JPDOC"},
        {u"a.txt", 3, u"a.txt.JpRtf"},
        // The other document ending typed keeps it.
        {u"d.JpRtf", 1, u"d.JpRtf"},
        {u"e.jpdoc", 2, u"e.jpdoc"},
    };
    for (const Case& c : cases) {
        RecordingSaver saver;
        MainForm form(u"", saver.saver());
        DialogScript script;
        script.then(chosen(base + c.typed, c.filter));
        form.SaveAS_Click();
        ASSERT_EQ(saver.calls.size(), 1u) << QString::fromStdU16String(c.typed).toStdString();
        EXPECT_EQ(saver.calls[0].first, base + c.saved);
        EXPECT_EQ(caption(form), u"Sorvela--" + base + c.saved);
    }
}

TEST_F(MainFormTest, AnyOtherNameIsWrittenAsRichText) {
    // No recording saver is passed here, so the form writes a real file. The document then takes
    // the completed name, with the added ending, and not the typed one.
    MainForm form(u"");
    change(form);
    DialogScript script;
    const std::u16string typed = dir.path().toStdU16String() + u"/a.txt";
    script.then(chosen(typed, 3));
    form.SaveAS_Click();
    EXPECT_TRUE(QFile::exists(QString::fromStdU16String(typed + u".JpRtf")));
    EXPECT_FALSE(form.VOVudi1->Modified());
    EXPECT_EQ(form.VOVudi1->FileName(), typed + u".JpRtf");
}

TEST_F(MainFormTest, SaveQuestionsAndFailures) {
    const std::u16string a = copy("jprtf/marks.JpRtf", "a.JpRtf");
    const std::u16string b = copy("jprtf/marks.JpRtf", "b.JpRtf");
    RecordingSaver saver;
    MainForm form(a, saver.saver());
    change(form);
    DialogScript script;
    const std::u16string title = caption(form);

    // Cancel in the overwrite question: nothing saved.
    script.then(chosen(b, 2)).then(plat::IdCancel);
    // b exists on disk, which is what brings up the question. Cancel there must stop the command
    // before the saver is called, as the empty call list shows.
    form.SaveAS_Click();
    EXPECT_EQ(lastPrompt(script), u"文件“" + b + u"”已经存在，覆盖保存？");
    EXPECT_EQ(script.requests().back().style, plat::MbOkCancel | plat::MbIconInformation);
    EXPECT_TRUE(saver.calls.empty());

    // A save that fails leaves caption, recent files and the change as they were.
    saver.fail = true;
    script.then(chosen(b, 2)).then(plat::IdOk);
    form.SaveAS_Click();
    // The count is 1 because the saver records a call even when it is told to fail, while the
    // cancelled attempt above never reached it.
    EXPECT_EQ(saver.calls.size(), 1u);
    EXPECT_EQ(caption(form), title);
    EXPECT_TRUE(form.VOVudi1->Modified());
    EXPECT_EQ(recentList(form), std::vector<std::u16string>{a});

    // Save in place: no dialog.
    saver.fail = false;
    // The failed save to b left the document's name as it was, so saving in place still goes to a.
    form.SaveFile_Click();
    EXPECT_EQ(saver.calls.back(), std::pair(a, form.hWnd()));
    EXPECT_EQ(script.pending(), 0u);
    const plat::FileDialogRequest& save = fileRequest(script, 0);
    EXPECT_EQ(save.title, u"选择保存文件");
    EXPECT_FALSE(save.overwritePrompt);  // the window asks its own question
}

// The real save dialog and question boxes, answered as a user would: choosing
// a file that exists asks once, in the program's own words.
TEST_F(MainFormTest, SavingOverAFileAsksOnce) {
    const std::u16string existing = copy("jprtf/marks.JpRtf", "old.JpRtf");
    RecordingSaver saver;
    MainForm form(u"", saver.saver());
    change(form);
    QStringList questions;
    QObject answering;
    std::function<void()> answer = [&] {
        // The next turn is set up before anything is answered, because accepting the file dialog
        // can open the question box inside that very call, and something must be left to answer
        // it. The answering object is the timer's context: once it is destroyed, a pending turn no
        // longer runs on locals that have gone.
        QTimer::singleShot(10, &answering, answer);
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(QString::fromStdU16String(existing));
            // Called by name because accept is protected in QFileDialog and can't be called
            // directly from here.
            QMetaObject::invokeMethod(files, "accept");  // its Save button
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            questions << box->text();
            const bool ok = box->standardButtons() & QMessageBox::Ok;
            box->button(ok ? QMessageBox::Ok : QMessageBox::Yes)->click();
        }
    };
    QTimer::singleShot(10, &answering, answer);
    form.SaveAS_Click();
    // The list must hold exactly this one text. An overwrite question from the file dialog itself
    // would be answered by the same timer and appear here as a second entry.
    EXPECT_EQ(questions,
              QStringList{QString::fromStdU16String(u"文件“" + existing + u"”已经存在，覆盖保存？")});
    ASSERT_EQ(saver.calls.size(), 1u);
    EXPECT_EQ(saver.calls[0].first, existing);
}

TEST_F(MainFormTest, UntitledSaveProposesTheFirstLine) {
    RecordingSaver saver;
    MainForm form(u"", saver.saver());
    for (char16_t c : u"1 2 3") plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, c, 0);
    DialogScript script;
    script.then(FileAnswer());
    form.SaveFile_Click();  // untitled: save as
    // The name comes from the document's first line, in which the typed spaces do not appear: keys
    // 1, 2 and 3 with spaces between give a name that starts with 123. Cancelling the dialog then
    // leaves the saver unused.
    EXPECT_EQ(script.requests()[0].text, form.VOVudi1->FristLineStr());
    EXPECT_TRUE(QString::fromStdU16String(script.requests()[0].text).startsWith(QStringLiteral("123")));
    EXPECT_TRUE(saver.calls.empty());
}

// A first line with a repeat sign, whose character is a backslash: the name
// proposed by 保存 and by 导出MID, accepted as it stands in the real dialog,
// saves the file in the folder shown, with no message of failure.
TEST_F(MainFormTest, TheProposedNameOfAFirstLineWithARepeatSignSaves) {
    struct Case {
        const char* command;
        std::function<void(MainForm&)> run;
        const char16_t* ending;
    };
    const Case cases[] = {
        {"保存", [](MainForm& f) { f.SaveFile_Click(); }, u".JpDoc"},
        {"导出MID", [](MainForm& f) { f.OutputMid_Click(); }, u".Mid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        MainForm form(u"");
        const auto type = [&](std::u16string_view keys) {
            for (char16_t k : keys) plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, k, 0);
        };
        type(u"1 2 3 4 ");
        form.SymbolItems.at(u"XJX").at(6)->trigger();  // 前段落反复号
        type(u"5 5 6 6");
        const auto& words = form.VOVudi1->document().WordInfo;
        // Guards the test itself: if the menu entry stopped inserting a backslash character, the
        // rest would pass without trying the case it is for.
        ASSERT_TRUE(std::any_of(words.begin(), words.end(),
                                [](const aWordInfo& w) { return plat::charOfGbkCode(w.WdAsc) == u'\\'; }));
        const std::u16string proposed = form.VOVudi1->FristLineStr();
        // The folder is emptied for each command, so the listing afterwards holds just what this
        // command wrote and no older file can raise an overwrite question.
        QDir folder(QString::fromStdU16String(plat::userFile(u"歌曲")));
        folder.removeRecursively();
        folder.mkpath(".");
        QStringList said;
        QObject answering;
        std::function<void()> answer = [&] {
            QTimer::singleShot(10, &answering, answer);
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                QMetaObject::invokeMethod(files, "accept");  // its Save button, the name as proposed
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                said << box->text();
                box->button(box->standardButtons() & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::Yes)
                    ->click();
            }
        };
        QTimer::singleShot(10, &answering, answer);
        // Returns when the dialogs have closed, since the timer answers them from inside their
        // event loops. The folder can be listed directly afterwards.
        c.run(form);
        const QStringList saved = folder.entryList(QDir::Files);
        // Comparing the whole listing with a single name catches a file that was saved under a
        // shortened or altered name as well as one not saved at all.
        EXPECT_EQ(saved, QStringList{QString::fromStdU16String(proposed + c.ending)})
            << QString::fromStdU16String(proposed).toStdString() << " " << said.join(" / ").toStdString();
        // Messages are allowed as such, because the MIDI export reports success in one; those that
        // begin with the word for "cannot" are failures.
        for (const QString& text : said)
            EXPECT_FALSE(text.startsWith(QStringLiteral("无法"))) << text.toStdString();
    }
}

TEST_F(MainFormTest, PagePictures) {
    const std::u16string song = copy("jprtf/marks.JpRtf", "春天.JpRtf");
    MainForm form(song);
    const std::u16string base = dir.path().toStdU16String() + u"/p";
    const char* endings[] = {"*.Gif", "*.jpg", "*.BMP", "*.PNG"};
    // Filters count from 1 and the array from 0, hence filter - 1. mid(1) removes the star, so
    // filter 1 looks for "p1" + ".Gif", the typed name with the ending its filter adds.
    for (int filter = 1; filter <= 4; ++filter) {
        DialogScript script;
        script.then(chosen(base + QString::number(filter).toStdU16String(), filter));
        form.SaveASPic_Click();
        EXPECT_EQ(script.requests()[0].text, u"春天");
        EXPECT_EQ(fileRequest(script, 0).filters.size(), 5u);
        const QString prefix = QStringLiteral("p%1").arg(filter);
        EXPECT_FALSE(
            QDir(dir.path()).entryList({prefix + QString::fromUtf8(endings[filter - 1]).mid(1)}).isEmpty())
            << endings[filter - 1];
    }
    {
        // A name typed with another picture ending keeps it.
        DialogScript script;
        script.then(chosen(base + u"5.png", 1));
        form.SaveASPic_Click();
        EXPECT_FALSE(QDir(dir.path()).entryList({QStringLiteral("p5.png")}).isEmpty());
        // Looks for a second ending after the typed one, such as p5.png.Gif, which the chosen
        // filter 1 would otherwise add.
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("p5.png.*")}).isEmpty());
    }
    const qsizetype files = QDir(dir.path()).entryList(QDir::Files).size();
    DialogScript script;
    script.then(FileAnswer());
    form.SaveASPic_Click();  // Cancel writes nothing
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), files);
}

// Printing to a file proposes the song's own name beside it, and for a song
// never saved its first line in the songs folder, as saving does.
TEST_F(MainFormTest, PrintingToAFileProposesTheSongsNameAndFolder) {
    // Triggers printing, answers the dialog with Cancel and returns the file name it offered. The
    // empty answer has to be of the print dialog's own type, not the file dialog's.
    auto proposed = [](MainForm& form) {
        DialogScript script;
        script.then(std::optional<plat::PrintDialogAnswer>());
        form.PrintFile->trigger();  // Ctrl+P
        return std::any_cast<const plat::PrintDialogRequest&>(script.requests().at(0).details).fileName;
    };
    {
        MainForm form(copy("display/molihua.JpRtf", "茉莉花.JpRtf"));
        EXPECT_EQ(proposed(form), dir.path().toStdU16String() + u"/茉莉花.pdf");
    }
    MainForm untitled(u"");
    for (char16_t c : std::u16string_view(u"1 2 3"))
        plat::sendMessage(untitled.VOVudi1->hwnd(), plat::WM_CHAR, c, 0);
    const std::u16string name = proposed(untitled);
    EXPECT_EQ(name, plat::joinPath(plat::userFile(u"歌曲"), untitled.VOVudi1->FristLineStr() + u".pdf"));
    EXPECT_TRUE(QString::fromStdU16String(name).endsWith(QStringLiteral("/歌曲/123写简谱用Sorvela.pdf")));
}

// A user with no settings yet: every dialog that proposes a place for a new
// song proposes the 歌曲 folder in the documents folder, made for it, and a
// song opened from elsewhere is saved, exported and printed beside itself.
TEST_F(MainFormTest, NewSongsAreProposedTheSongFolderInTheDocumentsFolder) {
    ScopedEnv noSorvelaHome("SORVELA_HOME", nullptr);
    ScopedEnv noXdgData("XDG_DATA_HOME", nullptr);
    ScopedEnv noXdgConfig("XDG_CONFIG_HOME", nullptr);
    const std::string fresh = dir.filePath("home").toStdString();
    // The environment has to be in place before the first window is built. With no XDG folders
    // set, HOME decides both places checked here: songs under Documents, and settings under
    // .local/share, the XDG default.
    ScopedEnv homeVar("HOME", fresh.c_str());
    const std::u16string songs = dir.filePath("home/Documents/歌曲").toStdU16String();
    const std::u16string elsewhere = dir.path().toStdU16String();

    struct Command {
        const char* name;
        std::function<void(MainForm&)> run;
    };
    const Command commands[] = {
        {"打开", [](MainForm& f) { f.OpenFile_Click(); }},
        {"另存为", [](MainForm& f) { f.SaveAS_Click(); }},
        {"保存为图片", [](MainForm& f) { f.SaveASPic_Click(); }},
        {"导出MID", [](MainForm& f) { f.OutputMid_Click(); }},
        {"打印", [](MainForm& f) { f.PrintFile->trigger(); }},
    };
    // The folder a command's dialog starts in, or its proposed file's folder.
    auto proposedFolder = [](MainForm& form, const Command& c) {
        // Runs one command, cancels its dialog and reports the folder offered. The pointer form of
        // any_cast gives null for another type instead of throwing, so it tells a file dialog from
        // the print dialog. The print dialog offers a full path, which is cut at its last slash:
        // /x/歌曲/a.pdf gives /x/歌曲.
        DialogScript script;
        if (std::string_view(c.name) == "打印")
            script.then(std::optional<plat::PrintDialogAnswer>());
        else
            script.then(FileAnswer());
        c.run(form);
        const auto& details = script.requests().at(0).details;
        if (const auto* files = std::any_cast<plat::FileDialogRequest>(&details)) return files->folder;
        const std::u16string pdf = std::any_cast<const plat::PrintDialogRequest&>(details).fileName;
        return pdf.substr(0, pdf.rfind(u'/'));
    };
    MainForm untitled(u"");
    // The dialogs are all cancelled, so the folder found on disk afterwards was made for the
    // proposal and not by a save.
    for (const Command& c : commands) EXPECT_EQ(proposedFolder(untitled, c), songs) << c.name;
    EXPECT_TRUE(QFileInfo(QString::fromStdU16String(songs)).isDir());

    // With a song open from another folder, opening still starts in the songs folder, while the
    // four commands that write something follow the song.
    MainForm opened(copy("display/molihua.JpRtf", "茉莉花.JpRtf"));
    for (const Command& c : commands)
        EXPECT_EQ(proposedFolder(opened, c), std::string_view(c.name) == "打开" ? songs : elsewhere)
            << c.name;
    // Settings stay in the user folder.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("home/.local/share/sorvela/UserSetInfo.ini")));
}

// A new song printed to the file the print dialog proposes, with no settings
// and no song folder yet: 打印 as it stands writes the page, asking nothing.
TEST_F(MainFormTest, ANewSongPrintsToTheProposedPdfWithNoQuestion) {
    const std::string fresh = dir.filePath("fresh user").toStdString();
    ScopedEnv freshHome("SORVELA_HOME", fresh.c_str());
    MainForm form(u"");
    for (char16_t c : std::u16string_view(u"5 5 6 6 5 |"))
        plat::sendMessage(form.VOVudi1->hwnd(), plat::WM_CHAR, c, 0);
    QString proposed;
    QStringList asked;
    // trigger() does not return while the print dialog is open, so the answer has to be queued
    // beforehand; it runs in the dialog's own event loop.
    QTimer::singleShot(0, &form, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* field = dialog ? dialog->findChild<QLineEdit*>("filename") : nullptr;
        auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
        // Without rejecting the dialog here, trigger() would never return and a failed lookup
        // would hang the test instead of reporting it.
        if (!field || !buttons) {
            ADD_FAILURE() << "no print dialog";
            if (dialog) dialog->reject();
            return;
        }
        proposed = field->text();
        // Queued before the click because a question box would block inside it. If there is one,
        // its text is noted and it is closed; the dialog is rejected a turn later, when the box's
        // own loop has had a chance to end.
        QTimer::singleShot(0, dialog, [dialog, &asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked << box->text();
                box->close();
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            }
        });
        buttons->button(QDialogButtonBox::Ok)->click();  // 打印
    });
    form.PrintFile->trigger();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(" / ").toStdString();
    EXPECT_EQ(proposed, QString::fromStdString(fresh) + "/歌曲/" +
                            QString::fromStdU16String(form.VOVudi1->FristLineStr()) + ".pdf");
    EXPECT_EQ(written_files::pdfPages(proposed), 1);
}

TEST_F(MainFormTest, MidiExport) {
    const std::u16string song = copy("display/molihua.JpRtf", "molihua.JpRtf");
    MainForm form(song);
    const std::u16string name = dir.path().toStdU16String() + u"/春天";
    DialogScript script;
    script.then(chosen(name, 1)).then(plat::IdOk);
    form.OutputMid_Click();
    EXPECT_EQ(lastPrompt(script), u"保存成功！");  // the control's word
    EXPECT_EQ(fileRequest(script, 0).title, u"选择导出文件");
    EXPECT_EQ(script.requests()[0].text, form.VOVudi1->FristLineStr());
    const QString mid = QString::fromStdU16String(name + u".Mid");
    ASSERT_TRUE(QFile::exists(mid));
    // Emptying the file makes an overwrite visible: it stays at 0 bytes after Cancel, and any
    // export would have given it contents. The name is typed without an ending again, so the
    // question shows that .Mid is added before the check for an existing file.
    QFile(mid).resize(0);
    script.then(chosen(name, 1)).then(plat::IdCancel);
    form.OutputMid_Click();
    EXPECT_EQ(lastPrompt(script), u"文件“" + name + u".Mid”已经存在，覆盖保存？");
    EXPECT_EQ(QFile(mid).size(), 0);
}

TEST_F(MainFormTest, NewStartsAnotherWindow) {
    const std::u16string a = copy("jprtf/marks.JpRtf", "a.JpRtf");
    std::vector<std::u16string> started;
    // The third argument stands in for starting a program and just records the path. A new song
    // gets its own window, so the changed document here stays open and unsaved, and no question is
    // asked.
    MainForm form(a, ControlSaver(), [&](const std::u16string& program) { started.push_back(program); });
    change(form);
    form.CreatFile_Click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(QString::fromStdU16String(started[0]).endsWith(QStringLiteral("/sorvela")));
    EXPECT_EQ(form.VOVudi1->FileName(), a);
    EXPECT_TRUE(form.VOVudi1->Modified());
}

TEST_F(MainFormTest, HelpDocument) {
    MainForm form(u"");
    DialogScript script;  // no question, no message: the document reads cleanly
    form.HelpDoc_Click();
    const std::u16string help = plat::userFile(u"帮助文档.JpRtf");
    EXPECT_EQ(form.VOVudi1->FileName(), help);
    // Help is shown by a title without folder or ending, unlike an ordinary document, whose
    // caption is its full path. It still joins the recent files, and its menu entry is hidden
    // while it is open.
    EXPECT_EQ(caption(form), u"Sorvela--帮助文档");
    EXPECT_EQ(recent(form, 0), help);
    EXPECT_FALSE(form.HelpDoc->isVisible());
}
