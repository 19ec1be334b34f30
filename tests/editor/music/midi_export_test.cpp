// SaveMidFile's export: the file it writes, the messages it shows, and the
// songs and settings it refuses before anything is written.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"
#include "song_fixture.h"
#include "support/smf_reader.h"
#include "tools/midi/DrumPatterns.h"
#include "tools/midi/MakeMid.h"

namespace {

using music_test::Song;

// Each test gets its own temporary folder and dialog script, so files and recorded messages don't
// carry over from one test to the next.
class MidiExport : public testing::Test {
  protected:
    QTemporaryDir dir;
    plat::DialogScript answers;

    std::u16string path(const char* name = "song.mid") { return dir.filePath(name).toStdU16String(); }
    // A file that can't be opened reads as empty, so a missing export shows up as a mismatch in
    // the caller's comparison.
    std::string bytesAt(const std::u16string& p) {
        QFile f(QString::fromStdU16String(p));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    // Exports and returns the one message shown.
    plat::DialogRequest exportTo(Song& s, const std::u16string& p, bool succeeds) {
        // The script keeps the requests of earlier exports, so one message means one more than
        // before, not a total of one.
        const size_t before = answers.requests().size();
        answers.then(plat::IdOk);
        EXPECT_EQ(s.music().MakeMidFile(p), succeeds);
        EXPECT_EQ(answers.requests().size(), before + 1);
        return answers.requests().back();
    }
};

// The second of three tracks is switched off, to show that an unused track is skipped without
// moving the next one. XjDrumCount is set to the number of patterns held; tests change it
// afterwards to make the two disagree.
Song withDrums(const char* notes, int patterns) {
    Song s(notes, 3);
    s.PlayInfo.Track[1].IsUser = VbFalse;
    s.PlayInfo.IsPlayDrum = VbTrue;
    分析鼓点 d;
    for (int p = 0; p < patterns; ++p) {
        d.AddLastNullDrumData();
        d.DefDrumData(p);
    }
    s.XjDrum = d.DrumArrData();
    s.PlayInfo.XjDrumCount = static_cast<int16_t>(patterns);
    return s;
}

// 0x99 is a note-on on channel index 9, the General MIDI drum channel. The drums are the last
// track of the file, so this only makes sense for an export that has them.
int drumNotes(const smf::File& f) {
    int n = 0;
    for (const smf::Event& e : f.tracks.back()) n += e.status == 0x99;
    return n;
}

// A default pattern holds four drum notes, so two patterns give 8. A count of 5 still gives 8,
// because only two are held, and a count of 1 gives 4. Track 3 is third in the file after the song
// track and track 1, yet keeps channel index 2.
TEST_F(MidiExport, WritesUsedTracksAndDrumsAndSaysSo) {
    Song s = withDrums("[12|34|", 2);
    s.MidTxtInfo.歌曲标题 = u"小曲";
    const plat::DialogRequest shown = exportTo(s, path(), true);
    EXPECT_EQ(shown.text, u"保存成功！");
    EXPECT_EQ(shown.style, plat::MbOk | plat::MbIconInformation);
    EXPECT_EQ(s.MidTxtInfo.歌曲文件名, path());

    const smf::File f = smf::read(bytesAt(path()));
    ASSERT_EQ(f.tracks.size(), 4u);  // song, tracks 1 and 3, drums
    EXPECT_EQ(f.tracks[0][0].data, plat::toGbk(u"小曲"));
    EXPECT_EQ(f.tracks[2][2].status, 0xC2);  // track 3's channel
    EXPECT_EQ(drumNotes(f), 8);

    // No more patterns than held, whatever the count says; none without the drum switch.
    s.PlayInfo.XjDrumCount = 5;
    exportTo(s, path(), true);
    EXPECT_EQ(drumNotes(smf::read(bytesAt(path()))), 8);
    s.PlayInfo.XjDrumCount = 1;
    exportTo(s, path(), true);
    EXPECT_EQ(drumNotes(smf::read(bytesAt(path()))), 4);
    s.PlayInfo.IsPlayDrum = VbFalse;
    exportTo(s, path(), true);
    EXPECT_EQ(smf::read(bytesAt(path())).tracks.size(), 3u);
}

// Without a bar line there is no bar count to fit the patterns to; all three must survive the
// export, in the song and in the file, as 3 * 4 = 12 notes.
TEST_F(MidiExport, ASongWithoutBarLinesKeepsItsPatterns) {
    Song s = withDrums("1234", 3);
    const auto patterns = s.XjDrum;
    exportTo(s, path(), true);
    EXPECT_EQ(s.XjDrum, patterns);
    EXPECT_EQ(s.PlayInfo.XjDrumCount, 3);
    EXPECT_EQ(drumNotes(smf::read(bytesAt(path()))), 12);
}

TEST_F(MidiExport, RefusedBeforeAnythingIsWritten) {
    const struct {
        const char* name;
        const char* notes;
        std::function<void(Song&)> setup;
        // A part of the message that is particular to this refusal, so that a row can't pass on
        // some other one.
        const char16_t* reason;
    } rows[] = {
        {"tempo 0", "[1|", [](Song& s) { s.PlayInfo.Bpm = 0; }, u"速度"},
        {"negative tempo", "[1|", [](Song& s) { s.PlayInfo.Bpm = -120; }, u"速度"},
        {"meter index 10", "[1|", [](Song& s) { s.PlayInfo.JiePai = 10; }, u"拍号"},
        {"block 0 only", "|12|34|", nullptr, u"开始位"},
        {"order names no bar", "[12|",
         [](Song& s) {
             // The notes lie in block 1, so an order that lists only block 2 plays nothing.
             s.order({{2, VbTrue}});
         },
         u"演唱顺序所列的演唱块中没有音符"},
        {"an empty order", "[12|", [](Song& s) { s.order({}); }, u"“主音轨”的演唱顺序是空的"},
        {"bars without notes", "[0-|", nullptr, u"乐谱中没有音符"},
        {"no used track", "[1|", [](Song& s) { s.PlayInfo.Track[0].IsUser = VbFalse; },
         u"所有音轨都没有打开"},
    };
    for (const auto& row : rows) {
        Song s(row.notes);
        if (row.setup) row.setup(s);
        // A new file is not made, an old one is left as it was.
        const std::u16string fresh = path("new.mid");
        plat::DialogRequest shown = exportTo(s, fresh, false);
        EXPECT_EQ(shown.style, plat::MbOk | plat::MbIconExclamation) << row.name;
        EXPECT_NE(shown.text.find(fresh), std::u16string::npos) << row.name;
        EXPECT_NE(shown.text.find(row.reason), std::u16string::npos) << row.name << ": " << plat::utf8(shown.text);
        EXPECT_FALSE(QFile::exists(QString::fromStdU16String(fresh))) << row.name;
        QFile old(dir.filePath("old.mid"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // This export doesn't go through exportTo, so its answer has to be queued here.
        answers.then(plat::IdOk);
        EXPECT_FALSE(s.music().MakeMidFile(path("old.mid"))) << row.name;
        EXPECT_EQ(bytesAt(path("old.mid")), "old") << row.name;
    }
    // After all rows only the old file may be left, which also rules out stray files under other
    // names.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.mid"});
}

// The folder doesn't exist, and the export must report that instead of creating it.
TEST_F(MidiExport, AFileThatCannotBeWrittenIsNamed) {
    Song s("[1|");
    const std::u16string lost = path("no folder/song.mid");
    const plat::DialogRequest shown = exportTo(s, lost, false);
    EXPECT_NE(shown.text.find(u"no folder/song.mid"), std::u16string::npos) << plat::utf8(shown.text);
    EXPECT_EQ(shown.style, plat::MbOk | plat::MbIconExclamation);
    EXPECT_FALSE(QFile::exists(dir.filePath("no folder")));
}

// BuildMidFile fills the writer without a file or a message. Equal bytes also show that the first
// export left nothing in the song that changes a second one.
TEST_F(MidiExport, BuildsTheSameBytesItWrites) {
    Song s = withDrums("[12|3_4_5-|", 2);
    exportTo(s, path(), true);
    MakeMid writer;
    s.music().BuildMidFile(writer);
    EXPECT_EQ(writer.bytes(), bytesAt(path()));
}

}  // namespace
