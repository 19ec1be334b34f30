// The test command's run of each test program whole: a program that hangs or
// fails fails the command, named, within the bound, and leaves nothing
// running; programs that pass let it pass.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Outcome {
    int exitCode;
    QString output;
    qint64 ms;
};

// A test program of the given shell body.
QString program(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    const QString path = dir.filePath("bin/" + name);
    QDir().mkpath(dir.filePath("bin"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

Outcome runWhole(const QTemporaryDir& dir, const QStringList& programs) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SORVELA_WHOLE_SECONDS", "2");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(RUN_WHOLE, QStringList{dir.filePath("logs")} + programs);
    EXPECT_TRUE(p.waitForFinished(60'000));
    return {p.exitCode(), QString::fromUtf8(p.readAll()), t.elapsed()};
}

}  // namespace

TEST(RunWhole, AHangingProgramFailsTheCommandByNameWithinTheBound) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("still-running");
    const QStringList programs{
        program(dir, "test_passes", "echo passed"),
        program(dir, "test_hangs", "while true; do touch " + marker.toUtf8() + "; sleep 0.2; done"),
        program(dir, "test_fails", "echo 'one test failed'; exit 1"),
    };
    const Outcome run = runWhole(dir, programs);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_LT(run.ms, 30'000);
    EXPECT_TRUE(run.output.contains("test_hangs did not finish within 2 s.")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("one test failed")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("test_fails failed")) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("test_passes")) << run.output.toStdString();
    // The hanging program is gone: the file it keeps touching is not made again.
    ASSERT_TRUE(QFile::exists(marker));
    QFile::remove(marker);
    QProcess::execute("sleep", {"1"});
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(RunWhole, ProgramsThatPassLetTheCommandPass) {
    QTemporaryDir dir;
    const Outcome run = runWhole(dir, {program(dir, "test_a", "echo a"), program(dir, "test_b", "echo b")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    QFile log(dir.filePath("logs/test_b.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "b\n");
}
