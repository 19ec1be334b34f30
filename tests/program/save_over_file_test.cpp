// Saving over the open song's own file with Ctrl+S, as a user does: a song
// that was read from it only in part is never put in place of the whole file
// without a question, and a file another program holds keeps no save
// waiting: it says so, and the song stays open, changed and free to save
// under another name.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QTest>
#include <any>
#include <chrono>
#include <optional>

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/text/text.h"
#include "support/song_form_fixture.h"
#include "support/written_files.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

using main_form_test::SongFormTest;
using plat::DialogScript;

const std::vector<std::u16string> kChoices = {u"另存为...", u"仍然保存", u"保留原文件"};

class SaveOverFileTest : public SongFormTest {
  protected:
    QByteArray molihua() {
        return written_files::bytesOf(QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf"));
    }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }
    // Opens the song as the program starts with it, answering the warnings it gives.
    void open(const QString& path) {
        DialogScript script;
        script.otherwise(plat::IdOk);
        reopen(path.toStdU16String());
    }
    void ctrlS() {
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_S, QChar(0x13), Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // The message boxes the script was asked, as they were shown.
    static std::vector<plat::DialogRequest> boxes(const DialogScript& script) {
        std::vector<plat::DialogRequest> shown;
        for (const plat::DialogRequest& r : script.requests())
            if (r.kind == plat::DialogKind::MessageBox) shown.push_back(r);
        return shown;
    }
    // Whether the file holds a whole song, as a save writes it.
    static bool whole(const QString& path) {
        ReadWriteRtf rtf;
        rtf.ReadRtfFile(0, path.toStdU16String());
        return !rtf.CutShort() && !rtf.RunsOn();
    }
};

// Each file read only in part, and each choice of the question Ctrl+S asks:
// keep the file, save anyway, or save under another name. The close prompt's
// 是 asks it too.
TEST_F(SaveOverFileTest, ASongOpenedInPartIsNotSavedOverItsFileWithoutAQuestion) {
    const QByteArray song = molihua();
    const QByteArray spans = written_files::bytesOf(QStringLiteral(SORVELA_FIXTURES "/display/spans.JpRtf"));
    const struct {
        const char* what;
        QByteArray bytes;
    } files[] = {
        {"followed by another song's second half", song + spans.mid(spans.size() / 2)},
        {"without its last line", song.left(song.lastIndexOf('\n', song.size() - 3) + 1)},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const QString path = write("part.JpRtf", f.bytes);
        open(path);
        ASSERT_EQ(form->VOVudi1->FileName(), path.toStdU16String());
        ASSERT_TRUE(form->VOVudi1->ReadInPart());
        {
            SCOPED_TRACE("保留原文件");
            DialogScript script;
            script.then(plat::IdCancel);
            ctrlS();
            const auto shown = boxes(script);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].text.find(u"只读入了一部分"), std::u16string::npos)
                << plat::utf8(shown[0].text);
            EXPECT_EQ(std::any_cast<std::vector<std::u16string>>(shown[0].details), kChoices);
            EXPECT_TRUE(written_files::bytesOf(path) == f.bytes);
        }
        {
            SCOPED_TRACE("the close prompt's 是, then 保留原文件");
            QTest::keyClick(editor, Qt::Key_7);
            ASSERT_TRUE(form->VOVudi1->Modified());
            DialogScript script;
            script.then(plat::IdYes).then(plat::IdCancel);
            EXPECT_FALSE(form->close());
            EXPECT_EQ(boxes(script).size(), 2u);
            EXPECT_TRUE(written_files::bytesOf(path) == f.bytes);
            EXPECT_TRUE(form->VOVudi1->Modified());
        }
        {
            SCOPED_TRACE("另存为");
            const QString other = dir.filePath("other.JpRtf");
            QFile::remove(other);
            DialogScript script;
            script.then(plat::IdYes)
                .then(
                    std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{other.toStdU16String(), 2}));
            ctrlS();
            EXPECT_EQ(boxes(script).size(), 1u);
            EXPECT_TRUE(written_files::bytesOf(path) == f.bytes);
            EXPECT_TRUE(whole(other));
            EXPECT_EQ(form->VOVudi1->FileName(), other.toStdU16String());
            EXPECT_FALSE(form->VOVudi1->Modified());
        }
        {
            SCOPED_TRACE("Ctrl+S over the file saved under another name: no question");
            DialogScript script;
            QTest::keyClick(editor, Qt::Key_7);
            ctrlS();
            EXPECT_TRUE(boxes(script).empty());
            EXPECT_FALSE(form->VOVudi1->Modified());
        }
        {
            SCOPED_TRACE("仍然保存");
            open(path);
            DialogScript script;
            script.then(plat::IdNo);
            ctrlS();
            EXPECT_EQ(boxes(script).size(), 1u);
            EXPECT_TRUE(whole(path));
            EXPECT_FALSE(form->VOVudi1->ReadInPart());
        }
        {
            SCOPED_TRACE("Ctrl+S again: the file holds the song now");
            DialogScript script;
            ctrlS();
            EXPECT_TRUE(boxes(script).empty());
        }
    }
}

// A song with a second name is rewritten in place, under the file's lock.
// Another program holding that lock (flock(1) needs only read access) makes
// the save give up after a few seconds and say so: the song stays open and
// changed, the file as it was, and 另存为 saves it.
TEST_F(SaveOverFileTest, ASaveAgainstAFileAnotherProgramHoldsGivesUpAndSaysSo) {
    const QString path = write("a.JpRtf", molihua());
    const QString second = dir.filePath("b.JpRtf");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
    open(path);
    QTest::keyClick(editor, Qt::Key_7);
    ASSERT_TRUE(form->VOVudi1->Modified());
    const int held = ::open(QFile::encodeName(second).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    {
        DialogScript script;
        script.then(plat::IdOk);
        const auto start = std::chrono::steady_clock::now();
        ctrlS();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        const auto shown = boxes(script);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].text.find(u"正被另一个程序使用"), std::u16string::npos)
            << plat::utf8(shown[0].text);
        EXPECT_NE(shown[0].text.find(path.toStdU16String()), std::u16string::npos)
            << plat::utf8(shown[0].text);
    }
    EXPECT_TRUE(written_files::bytesOf(path) == molihua());
    EXPECT_TRUE(form->VOVudi1->Modified());
    EXPECT_EQ(form->VOVudi1->FileName(), path.toStdU16String());
    {
        DialogScript script;
        const QString other = dir.filePath("other.JpRtf");
        script.then(std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{other.toStdU16String(), 2}));
        form->SaveAS_Click();
        EXPECT_TRUE(boxes(script).empty());
        EXPECT_FALSE(form->VOVudi1->Modified());
        EXPECT_FALSE(written_files::bytesOf(other) == molihua());
        EXPECT_TRUE(whole(other));
    }
    ::close(held);
}

}  // namespace
