// Every kind of file the program writes, written when the disk takes no more
// (a cap on file sizes, and a small filesystem filled to its last byte): each
// write fails, the user is told once that the disk is full, the old file
// stays byte for byte with nothing left beside it, and the status bar shows
// what it showed before.
#include "support/full_disk.h"

#include <QDir>
#include <QLabel>
#include <functional>

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/print_dialogs.h"
#include "platform/ini/ini.h"
#include "platform/printing/printer_dc.h"
#include "platform/text/text.h"
#include "support/main_form_fixture.h"
#include "support/scoped_env.h"
#include "support/written_files.h"
#include "tools/files/DocFileError.h"
#include "tools/midi/DrumPatterns.h"

namespace {

using main_form_test::MainFormTest;
using plat::DialogScript;

// The song open in the window: under 16 KB, as most songs are.
constexpr const char* kSong = "display/spans.JpRtf";

// What stands in the file before the write: a settings text of a few KB.
QByteArray oldText() {
    QByteArray text = "[面板0]\r\n位置=0\r\n";
    while (text.size() < 3000) text += "; 一行旧的设置\r\n";
    return text;
}

// What a write left the program believing: written, not written, or nothing
// said but the message.
using Answer = std::optional<bool>;

struct Kind {
    const char* what;
    const char* file;    // the target's name in the folder
    bool toldByMessage;  // false: the caller hears of it by the answer alone
    // Writes as the user does, with the answers of the dialogs it shows
    // queued on the script.
    std::function<Answer(MainForm& form, const std::u16string& path, DialogScript& script)> write;
};

const Kind kKinds[] = {
    {"the open document saved", "song.JpRtf", true,
     [](MainForm& form, const std::u16string&, DialogScript& script) -> Answer {
         script.then(plat::IdOk);
         form.SaveFile_Click();
         return !form.VOVudi1->Modified();
     }},
    {"the document saved as .JpDoc", "song.JpDoc", true,
     [](MainForm& form, const std::u16string& path, DialogScript& script) -> Answer {
         script.then(plat::IdOk);
         return form.VOVudi1->SaveFile(path, form.hWnd());
     }},
    {"the timed backup", "song.Bak.JpRtf", true,
     [](MainForm& form, const std::u16string& path, DialogScript& script) -> Answer {
         script.then(plat::IdOk);
         form.BackupName = path;
         form.AutoSaveTimer_Timer();
         return !form.VOVudi1->Modified();
     }},
    {"the settings", "UserSetInfo.ini", false,
     [](MainForm&, const std::u16string& path, DialogScript&) -> Answer {
         return plat::iniWrite(path, u"面板0", u"位置", u"1");
     }},
    {"a mark's help text", "jpHlpInfo.ini", true,
     [](MainForm& form, const std::u16string&, DialogScript& script) -> Answer {
         script.then(plat::IdOk);
         form.SaveHelpInfo(u"连音线", u"新的说明");
         return std::nullopt;
     }},
    {"the page pictures", "song.PNG", true,
     [](MainForm& form, const std::u16string& path, DialogScript& script) -> Answer {
         script.then(plat::IdOk).then(plat::IdOk);  // overwrite the old picture, then the failure
         form.VOVudi1->SavePic(path);
         return std::nullopt;
     }},
    {"printing to a file", "song.pdf", true,
     [](MainForm& form, const std::u16string& path, DialogScript& script) -> Answer {
         plat::PrintDialogAnswer answer;
         answer.printer = plat::pdfPrinter(path, 300);
         script.then(std::optional(answer)).then(plat::IdOk);
         form.VOVudi1->PrintDoc();
         return std::nullopt;
     }},
    {"the MIDI file", "song.mid", true,
     [](MainForm& form, const std::u16string& path, DialogScript& script) -> Answer {
         script.then(plat::IdOk);
         return form.VOVudi1->SaveMidFile(path);
     }},
    {"the drum templates", "DrumMod.dat", true,
     [](MainForm&, const std::u16string& path, DialogScript& script) -> Answer {
         script.then(plat::IdOk);
         分析鼓点 templates;
         templates.DrumArrData(std::vector<XjDrumData>(40));
         try {
             templates.SaveDrum(path);
             return true;
         } catch (const DocFileError& e) {
             // As the drum editor shows it.
             plat::msgBox(plat::utf16(e.what()), plat::MbIconExclamation);
             return false;
         }
     }},
};

class FullDiskTest : public MainFormTest {
  protected:
    // Writes each kind into folder after putting its old file there, with
    // makeFull turning the disk full just before the write.
    void writeEveryKind(const QString& folder, const std::function<void()>& makeFull,
                        const std::function<void()>& makeRoom) {
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(kind.what);
            const QString target = folder + "/" + kind.file;
            const bool isSong = QString(kind.file) == "song.JpRtf";
            ScopedEnv home("SORVELA_HOME", folder.toUtf8().constData());
            MainForm form(u"");
            if (isSong) {
                ASSERT_TRUE(QFile::copy(QStringLiteral(SORVELA_FIXTURES "/") + kSong, target));
                QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            } else {
                QFile old(target);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write(oldText());
            }
            ASSERT_TRUE(form.LoadJpFile(isSong ? target.toStdU16String() : copy(kSong, "open.JpRtf")));
            change(form);
            const QByteArray before = written_files::bytesOf(target);
            const QStringList files = QDir(folder).entryList(QDir::Files);
            const QString status = form.StatusBar1[0]->text();

            DialogScript script;
            makeFull();
            const Answer written = kind.write(form, target.toStdU16String(), script);
            makeRoom();

            EXPECT_NE(written, true);
            EXPECT_EQ(script.pending(), 0u);
            int toldFull = 0;
            for (const auto& request : script.requests())
                if (request.kind == plat::DialogKind::MessageBox &&
                    request.text.find(u"磁盘已满") != std::u16string::npos)
                    ++toldFull;
            EXPECT_EQ(toldFull, kind.toldByMessage ? 1 : 0);
            EXPECT_TRUE(form.VOVudi1->Modified());
            EXPECT_EQ(written_files::bytesOf(target), before);
            EXPECT_EQ(QDir(folder).entryList(QDir::Files), files);
            // No progress left standing: the bar shows the caret's place again.
            EXPECT_EQ(form.StatusBar1[0]->text().toStdU16String(), status.toStdU16String());
            QFile::remove(target);
        }
    }
};

TEST_F(FullDiskTest, EveryFileWrittenPastAFileSizeLimitFailsAndKeepsTheOldFile) {
    std::optional<full_disk::FileSizeLimit> limit;
    writeEveryKind(
        dir.path(), [&] { limit.emplace(64); }, [&] { limit.reset(); });
}

TEST_F(FullDiskTest, EveryFileWrittenOnAFullFilesystemFailsAndKeepsTheOldFile) {
    full_disk::SmallFilesystem disk;
    if (!disk.mounted()) GTEST_SKIP() << "a filesystem of its own needs the right to mount";
    writeEveryKind(
        disk.path(), [&] { disk.fill(); }, [&] { QFile::remove(disk.path() + "/" + disk.kFiller); });
}

// A first start with too little room for the user's copy of the mark help
// texts: the program's own texts are shown, and a text saved then does not
// become a file holding it alone in place of them all.
TEST_F(FullDiskTest, HelpTextsAtAFirstStartOnANearlyFullDisk) {
    full_disk::SmallFilesystem disk;
    if (!disk.mounted()) GTEST_SKIP() << "a filesystem of its own needs the right to mount";
    ScopedEnv home("SORVELA_HOME", disk.path().toUtf8().constData());
    const QString userCopy = disk.path() + "/jpHlpInfo.ini";
    disk.fill();
    // Room for a file of one text, not for a copy of them all.
    QFile filler(disk.path() + "/" + disk.kFiller);
    ASSERT_TRUE(filler.resize(filler.size() - 8192));

    DialogScript script;
    script.then(plat::IdOk).then(plat::IdOk);
    MainForm form(u"");
    const std::u16string shipped = form.ReadHelpInfo(u"弱");
    EXPECT_FALSE(shipped.empty());
    form.SaveHelpInfo(u"弱", u"轻");
    EXPECT_FALSE(QFile::exists(userCopy));
    ASSERT_EQ(script.requests().size(), 2u);
    EXPECT_NE(script.requests()[0].text.find(u"磁盘已满"), std::u16string::npos);
    EXPECT_NE(script.requests()[1].text.find(u"无法保存“弱”的说明文字：磁盘已满"), std::u16string::npos);

    filler.remove();
    const std::u16string other = form.ReadHelpInfo(u"很弱");
    form.SaveHelpInfo(u"弱", u"轻");
    EXPECT_EQ(form.ReadHelpInfo(u"弱"), u"轻");
    EXPECT_EQ(form.ReadHelpInfo(u"很弱"), other);
    EXPECT_FALSE(other.empty());
    EXPECT_EQ(script.requests().size(), 2u);
}

// The help document asked for at a first start on a full disk: the program's
// own is opened, after the one word on the copy that could not be made.
TEST_F(FullDiskTest, TheHelpDocumentAtAFirstStartOnAFullDisk) {
    full_disk::SmallFilesystem disk;
    if (!disk.mounted()) GTEST_SKIP() << "a filesystem of its own needs the right to mount";
    ScopedEnv home("SORVELA_HOME", disk.path().toUtf8().constData());
    disk.fill();
    DialogScript script;
    script.then(plat::IdOk).then(plat::IdOk);  // the help texts' copy, then the document's
    MainForm form(u"");
    form.HelpDoc_Click();
    EXPECT_EQ(form.VOVudi1->FileName(), plat::joinPath(plat::dataDir(), u"帮助文档.JpRtf"));
    EXPECT_EQ(caption(form), u"Sorvela--帮助文档");
    ASSERT_EQ(script.requests().size(), 2u);
    EXPECT_NE(script.requests()[1].text.find(u"帮助文档.JpRtf”：磁盘已满"), std::u16string::npos);
}

}  // namespace
