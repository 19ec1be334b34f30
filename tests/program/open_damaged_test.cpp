// Opening what is not a whole document: a song cut short at any point, one
// with a text editor's byte-order mark, and things that are no regular file.
// Each says so once; a refused one leaves the open song, its name and the
// caption as they were.
#include <sys/stat.h>

#include <QFile>

#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"
#include "support/main_form_fixture.h"
#include "support/written_files.h"

namespace {

using main_form_test::MainFormTest;
using plat::DialogScript;

constexpr const char* kSong = "display/molihua.JpRtf";

class OpenDamagedTest : public MainFormTest {
  protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.path() + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    static int32_t words(MainForm& form) { return form.VOVudi1->document().FileInfo.WordCount; }

    // Opens path over the whole song; the one message shown, "" for none.
    std::u16string openOverTheSong(MainForm& form, const std::u16string& path, bool& opened) {
        DialogScript script;
        script.then(plat::IdOk);
        opened = form.LoadJpFile(path);
        EXPECT_LE(script.requests().size(), 1u);
        return script.requests().empty() ? u"" : script.requests().front().text;
    }
    void expectTheSongStays(MainForm& form, const std::u16string& song, int32_t songWords) {
        EXPECT_EQ(form.VOVudi1->FileName(), song);
        EXPECT_EQ(caption(form), u"Sorvela--" + song);
        EXPECT_EQ(words(form), songWords);
    }
};

TEST_F(OpenDamagedTest, EveryCutOfASongIsRefusedOrOpensWithAWarningFirst) {
    const std::u16string song = copy(kSong, "whole.JpRtf");
    const QByteArray whole = written_files::bytesOf(QString::fromStdU16String(song));
    MainForm form(u"");
    ASSERT_TRUE(form.LoadJpFile(song));
    const int32_t songWords = words(form);
    int refused = 0;
    for (int tenth = 0; tenth < 10; ++tenth) {
        SCOPED_TRACE(tenth * 10);
        const QString cut = write(QString("cut%1.JpRtf").arg(tenth), whole.left(whole.size() * tenth / 10));
        bool opened = false;
        const std::u16string told = openOverTheSong(form, cut.toStdU16String(), opened);
        if (opened) {
            EXPECT_NE(told.find(u"不完整"), std::u16string::npos) << plat::utf8(told);
            EXPECT_NE(told.find(u"截断"), std::u16string::npos);
            EXPECT_LT(words(form), songWords);
            ASSERT_TRUE(form.LoadJpFile(song));
        } else {
            ++refused;
            EXPECT_EQ(told.rfind(u"无法读取文档", 0), 0u) << plat::utf8(told);
            expectTheSongStays(form, song, songWords);
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 10);

    // Whole, with or without a text editor's byte-order mark: no word of warning.
    for (const QByteArray& bytes : {whole, "\xEF\xBB\xBF" + whole}) {
        bool opened = false;
        EXPECT_EQ(openOverTheSong(form, write("again.JpRtf", bytes).toStdU16String(), opened), u"");
        EXPECT_TRUE(opened);
        EXPECT_EQ(words(form), songWords);
    }
}

TEST_F(OpenDamagedTest, WhatIsNoRegularFileIsRefusedAndTheSongStays) {
    const std::u16string song = copy(kSong, "whole.JpRtf");
    MainForm form(u"");
    ASSERT_TRUE(form.LoadJpFile(song));
    const int32_t songWords = words(form);
    const QString fifo = dir.path() + "/pipe.JpRtf";
    ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
    const QString zero = dir.path() + "/zero.JpRtf";
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    for (const QString& path : {fifo, zero, QString("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        bool opened = true;
        const std::u16string told = openOverTheSong(form, path.toStdU16String(), opened);
        EXPECT_FALSE(opened);
        EXPECT_NE(told.find(u"不是普通文件"), std::u16string::npos) << plat::utf8(told);
        expectTheSongStays(form, song, songWords);
    }
}

}  // namespace
