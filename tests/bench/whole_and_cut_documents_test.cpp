// Whole documents and cut ones as a user meets them: each opened through
// 文件 › 打开 in the editor and exported in both modes of sorvela-export. A
// whole one opens without a word and exports, one whose play values were not
// all read with the warning that names them; one cut short, or running on
// past its end, is refused, or opens with a warning, and both exports fail
// with the editor's own message, writing nothing at all. A document that is
// not there is named.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "bench/support/music_song.h"
#include "editor/control/VOVudi.h"
#include "editor/document/read_file.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/text/text.h"
#include "program/window/MainForm.h"
#include "support/export_program.h"
#include "support/written_files.h"
#include "tools/files/ReadWriteDoc.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

using plat::DialogScript;

// A two-track song of eight bars with its drums, as the editor saves it in
// the format the name ends with.
QByteArray savedSong(const QString& path) {
    const bool asJpDoc = path.endsWith(".JpDoc");
    DocumentState song;
    static_cast<JpDocItems&>(song) = MusicSong(8);
    FormatAll(song);
    if (asJpDoc) {
        ReadWriteDoc writer;
        writer.LetJpData(song);
        writer.WriteDocFile(path.toStdU16String(), 0);
    } else {
        ReadWriteRtf writer;
        writer.LetJpData(song);
        writer.WriteRtfFile(path.toStdU16String(), 0);
    }
    return written_files::bytesOf(path);
}

// The lines of a .JpRtf file but those that begin with prefix.
QByteArray withoutLines(const QByteArray& file, const QByteArray& prefix) {
    QList<QByteArray> lines = file.split('\n');
    lines.removeIf([&](const QByteArray& line) { return line.startsWith(prefix); });
    return lines.join('\n');
}

// The file with its first line that begins with prefix cut after `kept`
// values, its line end kept; the line's number, from 1, in line.
QByteArray withShortLine(const QByteArray& file, const QByteArray& prefix, int kept, int& line) {
    QList<QByteArray> lines = file.split('\n');
    for (line = 0; line < lines.size() && !lines[line].startsWith(prefix);) ++line;
    QByteArray& cut = lines[line++];
    const QList<QByteArray> values = cut.left(cut.indexOf('\r')).split('|');
    cut = values.mid(0, kept).join('|') + "\r";
    return lines.join('\n');
}

QByteArray withoutLastLine(const QByteArray& file) {
    return file.left(file.lastIndexOf('\n', file.size() - 2) + 1);
}

// What the user gets from a document.
enum class Outcome {
    Plays,            // whole, with a track that plays
    Warned,           // cut: opens with the warning
    Refused,          // cut: cannot be read
    RefusedOrWarned,  // cut, either way
    RunsOn,           // text after its end: opens up to its end with the warning
    ValuesNotRead     // whole, a track's play line not read whole: opens, plays and exports with the warning
};

struct Document {
    std::string what;
    QString name;
    QByteArray bytes;
    Outcome outcome;
    std::string notRead = {};  // for ValuesNotRead: the line, as the warning names it
    QByteArray midi = {};      // for Plays, when given: the MIDI file the song makes
};

class WholeAndCutDocuments : public ::testing::Test {
  protected:
    QTemporaryDir dir;

    QString write(const Document& d) {
        const QString path = dir.filePath(d.name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(d.bytes);
        return path;
    }

    // Opens the document over the song through 文件 › 打开; the messages shown.
    static std::vector<std::u16string> openInTheEditor(MainForm& form, const QString& path) {
        DialogScript script;
        script.then(std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{path.toStdU16String(), 1}));
        script.then(plat::IdOk).then(plat::IdOk);
        form.OpenFile_Click();
        std::vector<std::u16string> told;
        for (const plat::DialogRequest& r : script.requests())
            if (r.kind == plat::DialogKind::MessageBox) told.push_back(r.text);
        return told;
    }

    // The files a mode wrote into a folder of their own, which it makes.
    QStringList writtenBy(const QString& folder) {
        return QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    void checkEveryPlace(const std::vector<Document>& documents, const QString& song) {
        MainForm form(song.toStdU16String());
        const int32_t songWords = form.VOVudi1->document().FileInfo.WordCount;
        const AboutPageInfo songPage = form.VOVudi1->document().PageInfo;
        for (const Document& d : documents) {
            SCOPED_TRACE(d.what);
            const QString path = write(d);
            QDir(dir.filePath("pics")).removeRecursively();
            QDir(dir.filePath("midi")).removeRecursively();
            QDir().mkpath(dir.filePath("midi"));
            const QString midiFile = dir.filePath("midi/song.mid");
            const Exported pictures = runExport({path, dir.filePath("pics/page.png")});
            const Exported midi = runExport({"--midi", midiFile, path});
            const std::vector<std::u16string> told = openInTheEditor(form, path);

            if (d.outcome == Outcome::Plays || d.outcome == Outcome::ValuesNotRead) {
                // The notes and lyrics are the user's: all of them open, and
                // what was not read is a new song's, so the song plays.
                const bool notRead = d.outcome == Outcome::ValuesNotRead;
                const std::vector<std::u16string> warned = {playLinesNotReadWarning(
                    path.toStdU16String(), {.playLinesNotRead = 1, .namedPlayLines = {d.notRead}})};
                EXPECT_EQ(told, notRead ? warned : std::vector<std::u16string>{});
                EXPECT_EQ(form.VOVudi1->document().FileInfo.WordCount, songWords);
                for (const Exported& run : {pictures, midi})
                    EXPECT_EQ(run.errors.contains(QString::fromStdU16String(warned.front())), notRead)
                        << run.errors.toStdString();
                EXPECT_EQ(form.VOVudi1->FileName(), path.toStdU16String());
                EXPECT_EQ(pictures.exitCode, 0) << pictures.errors.toStdString();
                EXPECT_FALSE(writtenBy("pics").isEmpty());
                // The MIDI file is the editor's own export, byte for byte.
                const QByteArray exported = written_files::bytesOf(midiFile);
                QFile::remove(midiFile);
                DialogScript editorSays;
                editorSays.then(plat::IdOk);
                EXPECT_TRUE(form.VOVudi1->SaveMidFile(midiFile.toStdU16String()));
                EXPECT_EQ(midi.exitCode, 0) << midi.errors.toStdString();
                EXPECT_FALSE(exported.isEmpty());
                EXPECT_EQ(exported, written_files::bytesOf(midiFile));
                if (!d.midi.isEmpty()) EXPECT_TRUE(exported == d.midi) << "the song's own MIDI file";
            } else {
                ASSERT_EQ(told.size(), 1u);
                const std::u16string& message = told.front();
                if (d.outcome == Outcome::RunsOn) {
                    EXPECT_EQ(message, runsOnWarning(path.toStdU16String()));
                    EXPECT_EQ(form.VOVudi1->FileName(), path.toStdU16String());
                    EXPECT_EQ(form.VOVudi1->document().FileInfo.WordCount, songWords);
                    EXPECT_EQ(form.VOVudi1->document().PageInfo, songPage);
                } else if (form.VOVudi1->FileName() == path.toStdU16String()) {
                    EXPECT_NE(d.outcome, Outcome::Refused);
                    EXPECT_EQ(message, cutShortWarning(path.toStdU16String()));
                } else {
                    EXPECT_NE(d.outcome, Outcome::Warned);
                    EXPECT_EQ(message.rfind(u"无法读取文档", 0), 0u) << plat::utf8(message);
                    EXPECT_EQ(form.VOVudi1->FileName(), song.toStdU16String());
                    EXPECT_EQ(form.VOVudi1->document().FileInfo.WordCount, songWords);
                }
                // Both exports say what the editor said, and write nothing, not even a folder.
                for (const Exported& run : {pictures, midi}) {
                    EXPECT_EQ(run.exitCode, 1);
                    EXPECT_TRUE(run.errors.contains(QString::fromStdU16String(message)))
                        << run.errors.toStdString();
                }
                EXPECT_FALSE(QDir(dir.filePath("pics")).exists());
                EXPECT_EQ(writtenBy("midi"), QStringList{});
            }
            ASSERT_TRUE(form.LoadJpFile(song.toStdU16String()));
        }
    }
};

TEST_F(WholeAndCutDocuments, WholeOnesOpenSilentlyAndExportCutOnesAreRefusedOrWarnedOfEverywhere) {
    const QString song = dir.filePath("song.JpRtf");
    const QByteArray whole = savedSong(song);
    std::vector<Document> documents = {
        {"whole", "whole.JpRtf", whole, Outcome::Plays},
        // As another or an older writer saves it: no play settings, so its
        // track plays as a new song's does.
        {"whole, without play lines", "older.JpRtf", withoutLines(whole, "\\playinfo"), Outcome::Plays},
        // The second track's play order lost at a line end.
        {"without its last line", "lastline.JpRtf", withoutLastLine(whole), Outcome::Warned},
    };
    for (int tenth = 0; tenth < 10; ++tenth)
        documents.push_back({"cut at " + std::to_string(tenth * 10) + " %", QString("cut%1.JpRtf").arg(tenth),
                             whole.left(whole.size() * tenth / 10), Outcome::RefusedOrWarned});
    checkEveryPlace(documents, song);
}

// A play line short of its values, its line end kept: a track's keeps what
// it holds, the rest a new song's, and the editor and both exports name it
// and go on; a MAIN line's is refused.
TEST_F(WholeAndCutDocuments, AShortTrackPlayLineOpensPlaysAndExportsTheSongAndNamesTheLine) {
    const QString song = dir.filePath("song.JpRtf");
    const QByteArray whole = savedSong(song);
    int track = 0;
    int order = 0;
    int mainLine = 0;  // named by the refusal, not checked here
    const QByteArray shortTrack = withShortLine(whole, "\\playinfo,TRACK:1", 3, track);
    const QByteArray shortOrder = withShortLine(whole, "\\playinfo,PLAYORDER:0", 10, order);
    const QByteArray shortMain = withShortLine(whole, "\\playinfo,MAIN", 6, mainLine);
    const auto named = [](int line, const std::string& lacks) {
        return "第 " + std::to_string(line) + " 行：播放设置的" + lacks + "没有读入";
    };
    checkEveryPlace({{"a TRACK line of three values", "track.JpRtf", shortTrack, Outcome::ValuesNotRead,
                      named(track, "“TRACK”行少于 8 个值：声像、音调、音轨有效、开始延迟、小节数")},
                     {"a PLAYORDER line of ten values", "order.JpRtf", shortOrder, Outcome::ValuesNotRead,
                      named(order, "“PLAYORDER”行少于 49 个值：演唱顺序第 10–48 项")},
                     {"a MAIN line of six values", "main.JpRtf", shortMain, Outcome::Refused}},
                    song);
}

// An in-place save broken off over a longer song leaves the new song followed
// by the old one's tail: it opens up to its end with a warning, and neither
// export takes it for the song.
TEST_F(WholeAndCutDocuments, ASongFollowedByAnothersTailOpensWithAWarningAndIsNotExported) {
    const QString song = dir.filePath("song.JpRtf");
    const QByteArray whole = savedSong(song);
    QFile longer(QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf"));
    ASSERT_TRUE(longer.open(QIODevice::ReadOnly));
    const QByteArray old = longer.readAll();
    ASSERT_GT(old.size(), whole.size());
    checkEveryPlace({{"the old song's tail after the new one", "mixed.JpRtf", whole + old.mid(whole.size()),
                      Outcome::RunsOn}},
                    song);
}

// Molihua as other programs and text editors leave it, each the whole song:
// its play lines before its body or first of all, a line of blanks, an
// end-of-file byte or a line no reader knows after it, or a value of its
// track that is not a number. Each opens and both exports take it, with
// molihua's own MIDI file where nothing is lost. Followed by another song's
// second half, or by a whole other song, it opens up to its end with the
// warning, its own paper kept, and neither export takes it.
TEST_F(WholeAndCutDocuments, MolihuaAsOtherProgramsLeaveItIsReadWhole) {
    QFile fixture(QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray molihua = fixture.readAll();
    QFile other(QStringLiteral(SORVELA_FIXTURES "/display/spans.JpRtf"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    const QByteArray spans = other.readAll();
    const QString song = dir.filePath("song.JpRtf");
    ASSERT_TRUE(QFile::copy(fixture.fileName(), song));
    const Exported own = runExport({"--midi", dir.filePath("molihua.mid"), song});
    ASSERT_EQ(own.exitCode, 0) << own.errors.toStdString();
    const QByteArray midi = written_files::bytesOf(dir.filePath("molihua.mid"));

    // The play lines moved to before the first body line, or to the top.
    QList<QByteArray> lines = molihua.split('\n');
    QList<QByteArray> play;
    for (qsizetype k = lines.size() - 1; k >= 0; --k)
        if (lines[k].startsWith("\\playinfo")) play.prepend(lines.takeAt(k));
    ASSERT_EQ(play.size(), 3);
    const auto withPlayAt = [&](qsizetype at) {
        QList<QByteArray> moved = lines;
        for (qsizetype k = 0; k < play.size(); ++k) moved.insert(at + k, play[k]);
        return moved.join('\n');
    };
    const qsizetype firstBody =
        std::find_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.startsWith("\\part"); }) -
        lines.begin();
    ASSERT_TRUE(molihua.contains("\\playinfo,TRACK:0|127|0|64|0|-1|0|0"));
    checkEveryPlace(
        {{"play lines before the body", "before.JpRtf", withPlayAt(firstBody), Outcome::Plays, {}, midi},
         {"play lines at the top", "top.JpRtf", withPlayAt(0), Outcome::Plays, {}, midi},
         {"a line of spaces after it", "spaces.JpRtf", molihua + "    \r\n", Outcome::Plays, {}, midi},
         {"a tab after it", "tab.JpRtf", molihua + "\t", Outcome::Plays, {}, midi},
         {"an end-of-file byte after it", "eof.JpRtf", molihua + "\x1A", Outcome::Plays, {}, midi},
         {"a line no reader knows after it",
          "unknown.JpRtf",
          molihua + "\\name,1,2\r\n",
          Outcome::Plays,
          {},
          midi},
         {"an instrument not a number", "x.JpRtf",
          QByteArray(molihua).replace("\\playinfo,TRACK:0|127|0|64|0|-1|0|0", "\\playinfo,TRACK:0|127|x|64"),
          Outcome::ValuesNotRead,
          "第 41 行：播放设置的“TRACK”行少于 8 "
          "个值：乐器（“x”不是数字）、音调、音轨有效、开始延迟、小节数没有读入"},
         {"another song's second half after it", "half.JpRtf", molihua + spans.mid(spans.size() / 2),
          Outcome::RunsOn},
         {"another song after it", "two.JpRtf", molihua + spans, Outcome::RunsOn}},
        song);
}

// Many short play lines, as a hostile file may hold: the editor and both
// exports read the file, and the warning names the first few and counts the
// rest, in a box that fits the screen.
TEST_F(WholeAndCutDocuments, ManyShortPlayLinesAreReadAndToldInABoxThatFitsTheScreen) {
    QFile fixture(QStringLiteral(SORVELA_FIXTURES "/display/molihua.JpRtf"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray molihua = fixture.readAll();
    const QString song = dir.filePath("song.JpRtf");
    QFile(song).remove();
    ASSERT_TRUE(QFile::copy(fixture.fileName(), song));
    const int afterMain = molihua.indexOf('\n', molihua.indexOf("\\playinfo,MAIN")) + 1;
    const int mainLine = molihua.left(afterMain).count('\n');
    constexpr int count = 100'000;
    for (const QByteArray& line :
         {QByteArray("\\playinfo,TRACK:0|127\r\n"), QByteArray("\\playinfo,PLAYORDER:0|1,-1\r\n")}) {
        SCOPED_TRACE(line.toStdString());
        const QByteArray flood = molihua.left(afterMain) + line.repeated(count) + molihua.mid(afterMain);
        const QString path = write({"flooded", "flooded.JpRtf", flood, Outcome::ValuesNotRead});
        const std::u16string name = path.toStdU16String();
        const std::string lacks =
            line.startsWith("\\playinfo,TRACK")
                ? "播放设置的“TRACK”行少于 8 个值：乐器、声像、音调、音轨有效、开始延迟、小节数没有读入"
                : "播放设置的“PLAYORDER”行少于 49 个值：演唱顺序第 2–48 项没有读入";
        ReadNotes notes{.playLinesNotRead = count, .namedPlayLines = {}};
        for (int k = 1; k <= 3; ++k)
            notes.namedPlayLines.push_back("第 " + std::to_string(mainLine + k) + " 行：" + lacks);
        const std::u16string warning = playLinesNotReadWarning(name, notes);

        MainForm form(song.toStdU16String());
        EXPECT_EQ(openInTheEditor(form, path), std::vector<std::u16string>{warning});
        EXPECT_EQ(form.VOVudi1->FileName(), name);
        QDir(dir.filePath("pics")).removeRecursively();
        const Exported pictures = runExport({path, dir.filePath("pics/page.png")});
        const Exported midi = runExport({"--midi", dir.filePath("flooded.mid"), path});
        for (const Exported& run : {pictures, midi}) {
            EXPECT_EQ(run.exitCode, 0) << run.errors.left(2000).toStdString();
            EXPECT_TRUE(run.errors.contains(QString::fromStdU16String(warning)))
                << run.errors.left(2000).toStdString();
        }
        EXPECT_FALSE(writtenBy("pics").isEmpty());
        EXPECT_TRUE(QFile::exists(dir.filePath("flooded.mid")));

        // The box the editor shows this in, as a user sees it.
        QSize shown;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            shown = box->frameGeometry().size();
            box->close();
        });
        plat::msgBox(warning, plat::MbIconExclamation, u"打开...");
        const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        EXPECT_TRUE(shown.isValid() && shown.width() <= screen.width() && shown.height() <= screen.height())
            << shown.width() << "×" << shown.height() << " on " << screen.width() << "×" << screen.height();
    }
}

TEST_F(WholeAndCutDocuments, AJpDocIsWholeOrRefused) {
    const QString song = dir.filePath("song.JpDoc");
    const QByteArray whole = savedSong(song);
    checkEveryPlace(
        {{"whole", "whole.JpDoc", whole, Outcome::Plays},
         {"cut in half", "half.JpDoc", whole.left(whole.size() / 2), Outcome::Refused},
         {"without its last byte", "lastbyte.JpDoc", whole.left(whole.size() - 1), Outcome::Refused}},
        song);
}

// A song the editor opens after telling of missing faces and of margins fitted
// to its paper: the picture export says the same and makes the pictures, and
// the MIDI export, which draws nothing, makes the file.
TEST_F(WholeAndCutDocuments, WhatTheEditorOpensWithANoteExportsWithIt) {
    const QString song = dir.filePath("song.JpRtf");
    const QByteArray whole = savedSong(song);
    QList<QByteArray> lines = whole.split('\n');
    QByteArray& fonts = lines[0];
    for (const char* face : {"nosuchface one", "nosuchface two", "nosuchface three"})
        fonts.insert(fonts.lastIndexOf('}'),
                     QByteArray("{\\f9\\fnil\\fcharset134\\hyg14\\hyc2 ") + face + ";}");
    ASSERT_TRUE(lines[2].startsWith("\\jppaper"));
    lines[2] =
        "\\jppaper\\margltw990\\margttw245\\margrtw125\\margbtw245\\papertype2\\pagecx150\\pagecy200\r";
    const QString path = write({"noted", "noted.JpRtf", lines.join('\n'), Outcome::Plays});

    MainForm form(song.toStdU16String());
    DialogScript script;
    script.then(std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{path.toStdU16String(), 1}));
    script.otherwise(plat::IdOk);
    form.OpenFile_Click();
    EXPECT_EQ(form.VOVudi1->FileName(), path.toStdU16String());
    std::vector<std::u16string> told;
    for (const plat::DialogRequest& r : script.requests())
        if (r.kind == plat::DialogKind::MessageBox) told.push_back(r.text);
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told.back(), marginsFittedNotice(path.toStdU16String()));

    const Exported pictures = runExport({path, dir.filePath("pics/page.png")});
    EXPECT_EQ(pictures.exitCode, 0) << pictures.errors.toStdString();
    EXPECT_FALSE(writtenBy("pics").isEmpty());
    for (const std::u16string& message : told)
        EXPECT_TRUE(pictures.errors.contains(QString::fromStdU16String(message)))
            << pictures.errors.toStdString();
    const Exported midi = runExport({"--midi", dir.filePath("song.mid"), path});
    EXPECT_EQ(midi.exitCode, 0) << midi.errors.toStdString();
}

// A document that is not there is named, and neither mode writes anything, a
// folder for the pictures included.
TEST_F(WholeAndCutDocuments, AMissingDocumentIsNamedAndNothingIsMade) {
    const QString missing = dir.filePath("missing.JpRtf");
    for (const QStringList& arguments : {QStringList{missing, dir.filePath("pics2/x.png")},
                                         QStringList{"--midi", dir.filePath("x.mid"), missing}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Exported run = runExport(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(missing)) << run.errors.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    }
}

}  // namespace
