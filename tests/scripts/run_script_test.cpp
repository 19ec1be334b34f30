// The README's run command, run from the folder that holds a song: the
// editor it starts is given a name that finds the song from where it starts,
// and a name that finds nothing reaches it as the user typed it, for it to
// name. The build steps are stand-ins; the script is the checkout's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

void writeProgram(const QString& path, const QByteArray& body) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class RunScript : public testing::Test {
  protected:
    QTemporaryDir dir;
    QString checkout = dir.filePath("checkout");
    QString songs = dir.filePath("songs");
    QString started = dir.filePath("started");  // what the editor stand-in was given

    void SetUp() override {
        QDir().mkpath(checkout + "/scripts");
        ASSERT_TRUE(QFile::copy(RUN_SCRIPT, checkout + "/scripts/run.sh"));
        QFile(checkout + "/scripts/run.sh").setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        writeProgram(checkout + "/scripts/deps.sh", "exit 0");
        writeProgram(dir.filePath("tools/cmake"), "exit 0");
        writeProgram(checkout + "/build/bin/sorvela",
                     "{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '" + started.toUtf8() + "'");
        QDir().mkpath(songs);
        QFile song(songs + "/song.JpRtf");
        ASSERT_TRUE(song.open(QIODevice::WriteOnly));
        song.write("{\\jprtf}");
    }

    // The editor's folder and arguments after the command ran from the song folder.
    QStringList run(const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", dir.filePath("tools") + ":" + env.value("PATH"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(songs);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QDir(songs).relativeFilePath(checkout + "/scripts/run.sh"), arguments);
        EXPECT_TRUE(p.waitForFinished(30'000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        QFile f(started);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

}  // namespace

TEST_F(RunScript, ASongNamedFromItsOwnFolderIsTheOneTheEditorOpens) {
    for (const QString& name : {QStringLiteral("song.JpRtf"), QStringLiteral("./song.JpRtf")}) {
        SCOPED_TRACE(name.toStdString());
        const QStringList editor = run({name});
        ASSERT_EQ(editor.size(), 2);
        EXPECT_EQ(QFileInfo(QDir(editor[0]), editor[1]).canonicalFilePath(),
                  QFileInfo(songs + "/song.JpRtf").canonicalFilePath());
    }
}

TEST_F(RunScript, ANameThatFindsNothingReachesTheEditorAsTyped) {
    const QStringList editor = run({"no such song.JpRtf"});
    ASSERT_EQ(editor.size(), 2);
    EXPECT_EQ(QFileInfo(editor[0]).canonicalFilePath(), QFileInfo(songs).canonicalFilePath());
    EXPECT_EQ(editor[1], "no such song.JpRtf");
    EXPECT_EQ(run({}), QStringList{QFileInfo(songs).canonicalFilePath()});
}
