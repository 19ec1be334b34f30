// The program's own small files grown far beyond any real size (a damaged
// disk, a file put there by mistake): not read, the user told once, the
// program going on with its defaults, and the file left as it is.
#include <QFile>

#include "editor/music/drums/DrumTemplates.h"
#include "platform/dialogs/dialogs.h"
#include "support/main_form_fixture.h"
#include "support/scoped_env.h"
#include "support/written_files.h"

namespace {

using main_form_test::MainFormTest;
using plat::DialogScript;

constexpr qint64 kHuge = qint64{6} << 20;

QString hugeFile(const QString& path, const QByteArray& head) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(head);
    file.resize(kHuge);
    return path;
}

std::u16string toldOnce(const DialogScript& script) {
    EXPECT_EQ(script.requests().size(), 1u);
    return script.requests().empty() ? u"" : script.requests().front().text;
}

TEST_F(MainFormTest, SettingsOrHelpTextsFarTooLargeAreNotReadAndStayAsTheyAre) {
    ScopedEnv home("SORVELA_HOME", dir.path().toUtf8().constData());
    for (const char* name : {"UserSetInfo.ini", "jpHlpInfo.ini"}) {
        SCOPED_TRACE(name);
        const QString path = hugeFile(dir.path() + "/" + name, "[面板0]\r\n可见性=0\r\n");
        const QByteArray before = written_files::bytesOf(path);
        {
            DialogScript script;
            script.then(plat::IdOk);
            MainForm form(u"");
            EXPECT_NE(toldOnce(script).find(u"太大"), std::u16string::npos);
            form.AddRecentFile(u"/s/a.JpRtf");
        }
        EXPECT_EQ(written_files::bytesOf(path), before);
        QFile::remove(path);
    }
}

TEST_F(MainFormTest, DrumTemplatesFarTooLargeAreNotReadAndStayAsTheyAre) {
    const QString path = hugeFile(dir.path() + "/DrumMod.dat", {});
    DialogScript script;
    script.then(plat::IdOk);
    EXPECT_TRUE(LoadModFile(path.toStdU16String()).empty());
    EXPECT_NE(toldOnce(script).find(u"太大"), std::u16string::npos);
    EXPECT_EQ(QFile(path).size(), kHuge);
}

}  // namespace
