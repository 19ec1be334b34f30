// sorvela-export --midi as a user runs it from the command line: the file it
// writes is the one the editor's own export writes, byte for byte, a
// separate MIDI reader finds the song's notes in it, and it writes nothing
// else.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <optional>
#include <string>

#include "bench/support/generated_song.h"
#include "editor/control/VOVudi.h"
#include "editor/control/property_bag.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "support/export_program.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

Exported exportMidi(const QString& midi, const QString& document) {
    return runExport({QStringLiteral("--midi"), midi, document});
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 开始位, then 1 2 3 5 | 6 5 3 2 | in quarters: one track at 120 beats a
// minute, volume 100.
void writeStartMarkedSong(const QString& path) {
    auto [items, lyric, mark, note] = NewDocumentWords();
    aWordInfo bar = note;
    bar.IsJpGcCtl = KindSymbol;
    items.WordInfo.clear();
    for (char c : std::string("[1235|6532|")) {
        aWordInfo w = note;
        w.Yc = 0;
        w.YG = 0;
        w.WdAsc = c;
        if (c == '[' || c == '|') {
            w = bar;
            w.WdAsc = c == '[' ? 88 : 91;
        }
        items.WordInfo.push_back(w);
    }
    items.WordInfo.push_back(mark);
    items.FileInfo.WordCount = static_cast<int32_t>(items.WordInfo.size());
    aPlayInfo& play = items.PlayInfo;
    play.TotalTrack = 1;
    play.MainTrack = 1;
    play.Bpm = 120;
    play.JiePai = 3;
    play.IsPlayDrum = VbFalse;
    play.Track.assign(1, aTrackInfo{});
    play.Track[0].Volume = 100;
    play.Track[0].SoundImage = 64;
    play.Track[0].IsUser = VbTrue;
    play.Track[0].tPlayOrder[0] = {1, VbTrue};
    DocumentState song;
    static_cast<JpDocItems&>(song) = items;
    FormatAll(song);
    ReadWriteRtf writer;
    writer.LetJpData(song);
    writer.WriteRtfFile(path.toStdU16String(), 0);
}

// The editor's own export of the song, as the user saves it: the document
// opened in the control, then Save as MIDI; nothing when it cannot export.
std::optional<QByteArray> editorExport(const QString& document, const QString& midi) {
    QWidget host;
    const PropertyBag bag;
    VOVudi control(&host, bag);
    plat::DialogScript answers;
    for (int k = 0; k < 16; ++k) answers.then(plat::IdOk);
    control.FileName(document.toStdU16String());
    if (!control.SaveMidFile(midi.toStdU16String())) return std::nullopt;
    return bytesOf(midi);
}

TEST(ExportMidi, TheFileIsTheEditorsExportByteForByte) {
    QTemporaryDir dir;
    // The generated four-page song the export is timed on.
    const QString generated = dir.filePath("song4.JpRtf");
    {
        DocumentState song;
        static_cast<JpDocItems&>(song) = GeneratedSongOfPages(4);
        FormatAll(song);
        ReadWriteRtf writer;
        writer.LetJpData(song);
        writer.WriteRtfFile(generated.toStdU16String(), 0);
    }
    const QString fixtures = QStringLiteral(SORVELA_FIXTURES);
    // Every fixture song but the two marks.JpRtf: their meter marks disagree
    // with their play settings, and the editor takes meter, tempo and key from
    // the marks of the pages it draws, which the command line never draws.
    QStringList songs;
    for (const char* folder : {"display", "jprtf", "layout", "jpdoc"})
        for (const QString& name : QDir(fixtures + "/" + folder).entryList({"*.JpRtf", "*.JpDoc"}, QDir::Files))
            if (name != "marks.JpRtf") songs << fixtures + "/" + folder + "/" + name;
    songs << generated;
    int exported = 0;
    for (const QString& song : songs) {
        SCOPED_TRACE(song.toStdString());
        const QString out = dir.filePath("out/song.mid");
        QDir(dir.filePath("out")).removeRecursively();
        QDir().mkpath(dir.filePath("out"));
        const Exported run = exportMidi(out, song);
        const std::optional<QByteArray> editor = editorExport(song, dir.filePath("editor.mid"));
        if (!editor) {
            // A song the editor cannot export fails here too, writing nothing.
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(QDir(dir.filePath("out")).isEmpty());
            continue;
        }
        ++exported;
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains("sorvela-export:")) << run.errors.toStdString();
        // The MIDI file and nothing else.
        EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"song.mid"});
        EXPECT_GT(editor->size(), 100);
        EXPECT_EQ(bytesOf(out), *editor);
    }
    // The songs with notes to play: all but the few that have none.
    EXPECT_EQ(exported, 10);
}

TEST(ExportMidi, AnotherReaderFindsTheSongsNotes) {
    QTemporaryDir dir;
    const QString song = dir.filePath("start.JpRtf"), midi = dir.filePath("start.mid");
    writeStartMarkedSong(song);
    const Exported run = exportMidi(midi, song);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    // Every note struck: track, channel, note, velocity and tick from the start.
    QProcess mido;
    mido.start(QStringLiteral(SORVELA_PYTHON), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, mido
for k, track in enumerate(mido.MidiFile(sys.argv[1]).tracks):
    now = 0
    for m in track:
        now += m.time
        if m.type == 'note_on' and m.velocity > 0:
            print(k, m.channel, m.note, m.velocity, now)
)"), midi});
    ASSERT_TRUE(mido.waitForFinished(60'000));
    ASSERT_EQ(mido.exitCode(), 0) << "scripts/deps.sh installs python3-mido: "
                                  << mido.readAllStandardError().toStdString();
    std::string expected;
    const int pitches[] = {60, 62, 64, 67, 69, 67, 64, 62};
    for (int k = 0; k < 8; ++k) expected += "1 0 " + std::to_string(pitches[k]) + " 100 " + std::to_string(240 * k) + "\n";
    EXPECT_EQ(mido.readAllStandardOutput().toStdString(), expected);
}

// A MIDI file the user may not write, and a FIFO at the name, as the user
// meets them: the export fails saying so, and leaves them as they were.
TEST(ExportMidi, WhatCannotTakeTheFileIsLeftAsItWas) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() == 0 && !nobody) GTEST_SKIP() << "there is no ordinary user to export as";
    const uid_t uid = nobody ? nobody->pw_uid : ::geteuid();
    const gid_t gid = nobody ? nobody->pw_gid : ::getegid();
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString readOnly = dir.filePath("read-only.mid"), fifo = dir.filePath("fifo.mid");
    {
        QFile old(readOnly);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old MIDI file");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const struct {
        const char* what;
        QString midi;
        bool ordinaryUser;  // else whoever runs the tests, root too
        const char* reason;
    } cases[] = {
        {"a MIDI file the user may only read", readOnly, true, "权限被拒绝"},
        {"a FIFO", fifo, false, "这不是普通文件，而是管道、设备或套接字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(c.midi).constData(), &before), 0);
        QProcess p;
        if (c.ordinaryUser && ::geteuid() == 0)
            p.setChildProcessModifier([uid, gid] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(127);
            });
        const QString song = QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf");
        p.start(QStringLiteral(SORVELA_EXPORT), {QStringLiteral("--midi"), c.midi, song});
        ASSERT_TRUE(p.waitForFinished(120'000));
        EXPECT_EQ(p.exitCode(), 1);
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        const QString told = QStringLiteral("sorvela-export: 无法保存文件“%1”：%2\n").arg(c.midi, c.reason);
        EXPECT_TRUE(errors.contains(told)) << errors.toStdString();
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(c.midi).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
    }
    EXPECT_EQ(bytesOf(readOnly), "old MIDI file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System),
              (QStringList{"fifo.mid", "read-only.mid"}));
}

// An ordinary user without a home (HOME=/nonexistent, no data folder set)
// exports over a MIDI file they may write, in a folder they may not: the file
// is rewritten where it is, its old bytes kept meanwhile in the temporary
// folder; with no temporary folder either, the export fails naming both
// folders the copy could not go to, and the file is left as it was.
TEST(ExportMidi, AUserWithoutAHomeExportsOverAFileInAFolderClosedToThem) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() == 0 && !nobody) GTEST_SKIP() << "there is no ordinary user to export as";
    const uid_t uid = nobody ? nobody->pw_uid : ::geteuid();
    const gid_t gid = nobody ? nobody->pw_gid : ::getegid();
    const QString song = QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf");
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString expected = dir.filePath("expected.mid");
    ASSERT_EQ(exportMidi(expected, song).exitCode, 0);
    const QString temporary = dir.filePath("tmp"), closed = dir.filePath("closed");
    const QString midi = closed + "/song.mid";
    for (const QString& folder : {temporary, closed}) {
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }
    const struct {
        const char* what;
        QString temporaryFolder;
        bool exported;
    } cases[] = {
        {"with a temporary folder", temporary, true},
        {"without one", QStringLiteral("/nonexistent/tmp"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(QFile::encodeName(closed).constData(), 0777);
        {
            QFile old(midi);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old MIDI file");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(midi).constData(), 0666), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0555), 0);
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(midi).constData(), &before), 0);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"SORVELA_HOME", "XDG_DATA_HOME"}) env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
        env.insert(QStringLiteral("TMPDIR"), c.temporaryFolder);
        p.setProcessEnvironment(env);
        if (::geteuid() == 0)
            p.setChildProcessModifier([uid, gid] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(127);
            });
        p.start(QStringLiteral(SORVELA_EXPORT), {QStringLiteral("--midi"), midi, song});
        ASSERT_TRUE(p.waitForFinished(120'000));
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        if (c.exported) {
            EXPECT_EQ(p.exitCode(), 0) << errors.toStdString();
            EXPECT_TRUE(bytesOf(midi) == bytesOf(expected));
        } else {
            EXPECT_EQ(p.exitCode(), 1);
            const QString told =
                QStringLiteral(
                    "sorvela-export: 无法保存文件“%1”：无法在文件夹“/nonexistent/.local/share/"
                    "sorvela”中存放原文件的副本：此文件或目录不存在；临时文件夹“/nonexistent/tmp”不存在\n")
                    .arg(midi);
            EXPECT_TRUE(errors.contains(told)) << errors.toStdString();
            EXPECT_EQ(bytesOf(midi), "old MIDI file");
        }
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(midi).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // Nothing beside it, and the copy is gone once the file is whole.
        EXPECT_EQ(QDir(closed).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"song.mid"});
        EXPECT_TRUE(QDir(temporary).isEmpty());
    }
    ::chmod(QFile::encodeName(closed).constData(), 0777);
}

}  // namespace
