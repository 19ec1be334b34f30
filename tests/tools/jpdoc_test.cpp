/*
 * Checks the .JpDoc binary format at two levels: readJpDoc and writeJpDoc on byte strings, then
 * ReadWriteDoc on files in a temporary directory. The tests start from the fixture minimal.JpDoc.
 * Some change the decoded JpDocItems and write them out again, others overwrite bytes at fixed
 * offsets and expect a DocFileError. Those offsets fit that fixture alone, so a change to its
 * layout means changing the constants as well. The file tests add the screen factor taken from the
 * environment, the file's name in the error text, and the survival of the old items or old file
 * after a failure.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "tools/files/DocFileError.h"
#include "tools/files/JpDocFormat.h"
#include "tools/files/ReadWriteDoc.h"

namespace {

// Returns the raw bytes, zero bytes included. The open is checked with EXPECT because ASSERT
// cannot be used in a function that returns a value; a file that does not open records a failure
// and gives an empty string.
std::string fixture(const char* name) {
    QFile f(QString(SORVELA_FIXTURES) + "/jpdoc/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll().toStdString();
}

// Where fields of minimal.JpDoc lie (see make_fixtures.py).
constexpr std::size_t kTrackDims = 61, kTrackCount = 63, kTotalTrack = 225, kMainTrack = 226,
                      kDrumCount = 233, kFirstFontName = 235, kWord0 = 277, kBrace = 885, kSize = 1166;

// Overwrites sizeof(T) bytes in a copy, so the caller's string stays as it was. Callers name T to
// match the width of the stored field: patched<int16_t>(good, 9, 0) changes bytes 9 and 10. The
// offset plus that width must lie within the string, as nothing here checks it.
template <class T>
std::string patched(std::string bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

// Sets an environment variable for the life of a test.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
    // Removes the variable, so two objects for the same name must not overlap: the end of the
    // first would take away the value set by the second.
    ~ScopedEnv() { unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
};

TEST(JpDocFormat, HandMadeDocumentReadsAndWritesBackByteForByte) {
    const std::string bytes = fixture("minimal.JpDoc");
    std::vector<int32_t> readSteps, writeSteps;
    // Factor 1.0 leaves the spacing values unscaled, which the byte comparison further down
    // depends on.
    JpDocItems doc = readJpDoc(bytes, 1.0, [&](int32_t p) { readSteps.push_back(p); });

    EXPECT_EQ(doc.FileInfo.WordCount, 2);
    EXPECT_EQ(doc.PageInfo.PageSize, (size{210, 297}));
    EXPECT_EQ(doc.PlayInfo.Bpm, 75);
    ASSERT_EQ(doc.FontTbl.size(), 2u);
    EXPECT_EQ(doc.FontTbl[1].FontName, u"宋体");
    EXPECT_EQ(doc.ColorTbl, (std::vector<JpColor>{0xFF000000, 0}));
    EXPECT_FLOAT_EQ(doc.WordInfo[0].WdSpace, 3.0f);
    EXPECT_EQ(doc.WordInfo[1].ExtralWordInfo[4].ExtralWordVal1, 20);
    EXPECT_FLOAT_EQ(doc.HwWordInfo.at(0).Height, 100.0f);
    // The drum name is an array of GBK bytes. Two Chinese characters take two bytes each, so the
    // first four bytes are the name.
    EXPECT_EQ(plat::fromGbk(std::string(reinterpret_cast<const char*>(doc.XjDrum.at(0).DrumName.data()), 4)),
              u"摇滚");
    // True is held as -1 here, not as 1.
    EXPECT_EQ(doc.PlayInfo.Track.at(0).tPlayOrder[0].IsPlay, -1);
    EXPECT_EQ(doc.PlayInfo.MainTrack, 1);  // counted from 1: the only track

    EXPECT_EQ(writeJpDoc(doc, 1.0, [&](int32_t p) { writeSteps.push_back(p); }), bytes);
    // Comparing whole lists fixes the number and order of the progress calls as well as their
    // values. Reading ends at 99 and writing at 85; neither reports 100.
    EXPECT_EQ(readSteps, (std::vector<int32_t>{5, 8, 10, 20, 30, 60, 70, 80, 99}));
    EXPECT_EQ(writeSteps, (std::vector<int32_t>{10, 12, 15, 20, 25, 60, 65, 85}));
}

TEST(JpDocFormat, SpacingIsStoredAsAtFactorOne) {
    JpDocItems doc = readJpDoc(fixture("minimal.JpDoc"), 1.0);
    doc.WordInfo[0].ShuPai.Space = 6.0f;
    doc.WordInfo[1].ExtralWordInfo[4].ExtralWordVal1 = 25;  // spacing after
    doc.WordInfo[1].ExtralWordInfo[3].ExtralWordVal1 = 25;  // spacing before: never scaled

    // Saved on a 150 % screen, read on a 100 % one.
    JpDocItems back = readJpDoc(writeJpDoc(doc, 1.5), 1.0);
    // Writing divides by the factor and reading multiplies by it. At 1.5 and then 1.0, WdSpace
    // goes from 3 to 2 and ShuPai.Space from 6 to 4, while the spacing after is kept as an integer
    // and has to be rounded.
    EXPECT_FLOAT_EQ(back.WordInfo[0].WdSpace, 2.0f);
    EXPECT_FLOAT_EQ(back.WordInfo[0].UpSpace, 1.0f);
    EXPECT_FLOAT_EQ(back.WordInfo[0].ShuPai.Space, 4.0f);
    EXPECT_EQ(back.WordInfo[1].ExtralWordInfo[4].ExtralWordVal1, 17);  // 16.67
    EXPECT_EQ(back.WordInfo[1].ExtralWordInfo[3].ExtralWordVal1, 25);
    // Brace positions and sizes do not depend on the screen factor.
    EXPECT_EQ(back.HwWordInfo, doc.HwWordInfo);

    // Saved and read on the same screen the spacing comes back; the spacing
    // after to the nearest integer, halves to even (25 / 1.25 = 20, 20 * 1.25 = 25).
    JpDocItems same = readJpDoc(writeJpDoc(doc, 1.25), 1.25);
    // Stored as 6 / 1.25 = 4.8 and read back as 4.8 * 1.25 = 6. It is a float, so no rounding to
    // an integer comes between.
    EXPECT_FLOAT_EQ(same.WordInfo[0].ShuPai.Space, 6.0f);
    EXPECT_EQ(same.WordInfo[1].ExtralWordInfo[4].ExtralWordVal1, 25);
}

TEST(JpDocFormat, CompactionDropsUnusedFontsAndMergesEqualColours) {
    JpDocItems doc = readJpDoc(fixture("minimal.JpDoc"), 1.0);
    // Inserting at 1 moves 宋体 from index 1 to 2, which is why the word that uses it is set to 2
    // below.
    doc.FontTbl.insert(doc.FontTbl.begin() + 1, aFontTbl{u"Unused", 134, 0, 0});
    doc.FontTbl.push_back(aFontTbl{u"Times New Roman", 0, 0.26f, 0.34f});
    doc.ColorTbl.push_back(0xFF000000);  // a second black
    doc.WordInfo[0].cf = 2;
    doc.WordInfo[1].nLogFont.FontTblIndex = 2;                       // 宋体
    // Pushes the paragraph mark from index 1 to 2. Its font index has to be set before this line,
    // while it is still WordInfo[1]; afterwards that index means the new copy.
    doc.WordInfo.insert(doc.WordInfo.begin() + 1, doc.WordInfo[0]);  // before the paragraph mark
    doc.WordInfo[1].nLogFont.FontTblIndex = 3;
    // The count is a separate field that inserting into the vector does not update.
    doc.FileInfo.WordCount = 3;
    // A brace uses the second black too, so the renumbering of colours is checked for braces as
    // well as for words.
    doc.HwWordInfo[0].cf = 2;

    JpDocItems back = readJpDoc(writeJpDoc(doc, 1.0), 1.0);
    // Four fonts go in and three come back. With "Unused" gone, the indices behind it move down by
    // one: 宋体 from 2 to 1 and Times New Roman from 3 to 2, and the words that use them must
    // follow.
    ASSERT_EQ(back.FontTbl.size(), 3u);
    EXPECT_EQ(back.FontTbl[1].FontName, u"宋体");
    EXPECT_EQ(back.FontTbl[2].FontName, u"Times New Roman");  // upper-case letters kept
    // The character set went in as 0; the value read back is 134.
    EXPECT_EQ(back.FontTbl[2].fcharset, 134);
    EXPECT_FLOAT_EQ(back.FontTbl[2].hYg, 0.3f);  // one decimal
    EXPECT_EQ(back.WordInfo[2].nLogFont.FontTblIndex, 1);
    EXPECT_EQ(back.WordInfo[1].nLogFont.FontTblIndex, 2);
    // Both blacks are used and kept; their users take the first.
    EXPECT_EQ(back.ColorTbl, (std::vector<JpColor>{0xFF000000, 0, 0xFF000000}));
    // Both words and braces that pointed at colour 2 now point at 0, the first entry with the same
    // value.
    EXPECT_EQ(back.WordInfo[0].cf, 0);
    EXPECT_EQ(back.HwWordInfo[0].cf, 0);
}

TEST(JpDocFormat, DrumsAndTracksFollowTheirCounts) {
    JpDocItems doc = readJpDoc(fixture("minimal.JpDoc"), 1.0);
    doc.PlayInfo.XjDrumCount = 3;  // one pattern held
    std::string bytes = writeJpDoc(doc, 1.0);
    // The writer fills up to the announced count with empty patterns. Two are lacking at 103 bytes
    // each, so the size grows by 206.
    EXPECT_EQ(bytes.size(), kSize + 2 * 103);
    JpDocItems back = readJpDoc(bytes, 1.0);
    ASSERT_EQ(back.XjDrum.size(), 3u);
    EXPECT_EQ(back.XjDrum[2], XjDrumData{});

    // No total tracks: section 9 is empty, and a song without a track is refused.
    doc = readJpDoc(fixture("minimal.JpDoc"), 1.0);
    doc.PlayInfo.TotalTrack = 0;
    bytes = writeJpDoc(doc, 1.0);
    // The one track of the fixture takes 154 bytes, and nothing is written in its place. The
    // writer accepts a count of 0; it is the reader that refuses it.
    EXPECT_EQ(bytes.size(), kSize - 154);
    EXPECT_THROW(readJpDoc(bytes, 1.0), DocFileError);

    doc.PlayInfo.TotalTrack = 2;  // more than the array holds
    // Unlike drum patterns, lacking tracks are not filled in: the writer throws.
    EXPECT_THROW(writeJpDoc(doc, 1.0), DocFileError);
}

TEST(JpDocFormat, FontNamesAreStoredAsGbkBytes) {
    JpDocItems doc = readJpDoc(fixture("minimal.JpDoc"), 1.0);
    doc.FontTbl[0].FontName = u"华文行楷";
    std::string bytes = writeJpDoc(doc, 1.0);
    // The length in front of a name counts GBK bytes, not characters: four characters of two bytes
    // make 8. The length itself is two bytes wide, so the name starts at kFirstFontName + 2.
    EXPECT_EQ(bytes[kFirstFontName], 8);
    EXPECT_EQ(bytes.substr(kFirstFontName + 2, 8), plat::toGbk(u"华文行楷"));
}

TEST(JpDocFormat, DamagedDocumentsAreRejected) {
    const std::string good = fixture("minimal.JpDoc");
    // Each entry damages one thing in an otherwise good document, so a case that does not throw
    // points at the one check that failed to act. The text in what is printed for it.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no fonts", patched<int16_t>(good, 9, 0)},
        {"negative font count", patched<int16_t>(good, 9, -1)},
        {"no colours", patched<int16_t>(good, 11, 0)},
        {"no words", patched<int32_t>(good, 13, 0)},
        {"huge word count", fixture("huge-word-count.JpDoc")},
        {"negative brace count", patched<int32_t>(good, 17, -1)},
        {"base font index", patched<int16_t>(good, 5, 2)},
        {"page colour", patched<int16_t>(good, 7, 2)},
        {"track array of two dimensions", patched<int16_t>(good, kTrackDims, 2)},
        {"track array beyond the end", patched<int32_t>(good, kTrackCount, 1000000)},
        {"negative track array", patched<int32_t>(good, kTrackCount, -1)},
        {"too many tracks", patched<uint8_t>(good, kTotalTrack, 30)},
        {"main track 0", patched<uint8_t>(good, kMainTrack, 0)},
        {"main track beyond the tracks", patched<uint8_t>(good, kMainTrack, 2)},
        {"no tracks", patched<uint8_t>(good, kTotalTrack, 0)},
        {"negative drum count", patched<int16_t>(good, kDrumCount, -1)},
        {"drums beyond the end", patched<int16_t>(good, kDrumCount, 2)},
        {"negative name length", patched<int16_t>(good, kFirstFontName, -1)},
        {"name beyond the end", patched<int16_t>(good, kFirstFontName, 30000)},
        {"word font index", fixture("bad-font-index.JpDoc")},
        {"word colour", patched<int16_t>(good, kWord0 + 270, 2)},
        {"word background", patched<int16_t>(good, kWord0 + 272, -1)},
        {"brace page", patched<int32_t>(good, kBrace, -1)},
        {"brace colour", patched<int16_t>(good, kBrace + 6, 5)},
        {"truncated", fixture("truncated.JpDoc")},
    };
    for (const auto& c : cases) EXPECT_THROW(readJpDoc(c.bytes, 1.0), DocFileError) << c.what;
    // Cuts the document after each possible number of bytes, from 0 to one short of the whole. A
    // read past the end that went unnoticed at some field would show up as a cut that does not
    // throw.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(readJpDoc(good.substr(0, n), 1.0), DocFileError);
    // Bytes after the last track are never read.
    EXPECT_NO_THROW(readJpDoc(good + "trailing", 1.0));
}

TEST(JpDocFormat, ErrorsNameTheRecordThatFailed) {
    const std::string good = fixture("minimal.JpDoc");
    // A message names the part being read and then the reason. Two cases rest on the layout: the
    // words lie from 277 to 885, 304 bytes each, so a cut at 277 + 304 + 100 = 681 falls 100 bytes
    // into the second word, and the byte at kWord0 + 28 holds the first word's note value, for
    // which 4 is too large.
    struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {good.substr(0, 20), "文件信息：文件不完整或已损坏。"},
        {patched<int16_t>(good, kTrackDims, 2), "播放设置：播放设置不正确。"},
        {patched<int16_t>(good, kFirstFontName, 30000), "字体表：文件不完整或已损坏。"},
        {good.substr(0, kWord0 + 304 + 100), "字符：字符数目不正确。"},
        {patched<uint8_t>(good, kWord0 + 28, 4), "文档内容：第 1 个字符的时值的值超出范围。"},
        {patched<uint8_t>(good, kMainTrack, 2), "文档内容：主音轨的值超出范围。"},
    };
    for (const auto& c : cases) {
        try {
            readJpDoc(c.bytes, 1.0);
            ADD_FAILURE() << c.message;
        } catch (const DocFileError& e) {
            // Compared whole: readJpDoc works on bytes and knows no path, so no file name stands
            // in front.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

class JpDocFiles : public ::testing::Test {
  protected:
    std::u16string path(const char* name) const { return dir.filePath(name).toStdU16String(); }
    QTemporaryDir dir;
};

TEST_F(JpDocFiles, FailedReadKeepsTheItemsHeld) {
    ReadWriteDoc rw;
    // A good document is loaded first, so that the failed reads below have something to lose.
    ASSERT_TRUE(rw.ReadDocFile(0, (QString(SORVELA_FIXTURES) + "/jpdoc/minimal.JpDoc").toStdU16String()));
    JpDocItems before;
    rw.GetJpData(before);

    // The same reader goes through all five failures, these three and the two below, and its items
    // are compared once at the end.
    for (const char* bad : {"truncated.JpDoc", "huge-word-count.JpDoc", "bad-font-index.JpDoc"}) {
        auto file = (QString(SORVELA_FIXTURES) + "/jpdoc/" + bad).toStdU16String();
        try {
            rw.ReadDocFile(0, file);
            ADD_FAILURE() << bad;
        } catch (const DocFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("无法读取文档“" + plat::utf8(file) + "”：", 0), 0u)
                << e.what();
        }
    }
    const std::string folder = plat::utf8(path("song.JpDoc"));
    // A folder with a document's name: the path exists but cannot be read as a file, which must
    // give a message other than the one for a missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("song.JpDoc"));
    struct {
        std::u16string file;
        std::string message;
    } unread[] = {
        {path("missing.JpDoc"), "文件未找到: " + plat::utf8(path("missing.JpDoc"))},
        {path("song.JpDoc"), "“" + folder + "”是文件夹，不是文档。"},
    };
    for (const auto& c : unread) {
        try {
            rw.ReadDocFile(0, c.file);
            ADD_FAILURE() << c.message;
        } catch (const DocFileError& e) {
            // These two messages are matched whole, without the 无法读取文档 opening that damaged files
            // get.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    JpDocItems after;
    rw.GetJpData(after);
    EXPECT_EQ(after, before);
}

TEST_F(JpDocFiles, SaveAtScreenFactorAndReloadElsewhere) {
    JpDocItems doc = readJpDoc(fixture("minimal.JpDoc"), 1.0);
    {
        // 144 against the 96 used for reading gives a factor of 1.5. The block ends this setting
        // before the next one is made.
        ScopedEnv dpi("SORVELA_DPI", "144");
        ReadWriteDoc writer;
        writer.LetJpData(doc);
        writer.WriteDocFile(path("song.JpDoc"), 0);
    }
    ScopedEnv dpi("SORVELA_DPI", "96");
    ReadWriteDoc reader;
    ASSERT_TRUE(reader.ReadDocFile(0, path("song.JpDoc")));
    JpDocItems back;
    reader.GetJpData(back);
    // The fixture's 3.0 divided by 1.5, the same result as when the factor is passed directly to
    // writeJpDoc.
    EXPECT_FLOAT_EQ(back.WordInfo[0].WdSpace, 2.0f);
    EXPECT_EQ(back.HwWordInfo, doc.HwWordInfo);
}

TEST_F(JpDocFiles, FailedSaveLeavesTheOldFile) {
    JpDocItems doc = readJpDoc(fixture("minimal.JpDoc"), 1.0);
    ReadWriteDoc rw;
    rw.LetJpData(doc);
    // Puts a good file in place, which the failing save to the same path must leave alone.
    rw.WriteDocFile(path("song.JpDoc"), 0);

    doc.WordInfo[0].cf = 9;  // no such colour
    rw.LetJpData(doc);
    // The colour table has two entries, so index 9 is refused. The refusal must come before the
    // existing file is emptied or replaced.
    EXPECT_THROW(rw.WriteDocFile(path("song.JpDoc"), 0), DocFileError);
    QFile kept(dir.filePath("song.JpDoc"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The first save equals the fixture byte for byte only at screen factor 1, where the spacing
    // is written unscaled.
    EXPECT_EQ(kept.readAll().toStdString(), fixture("minimal.JpDoc"));
    // Saving does not create lacking folders; it fails with the same exception type as a bad
    // document.
    EXPECT_THROW(rw.WriteDocFile(path("no/such/folder/song.JpDoc"), 0), DocFileError);
}

}  // namespace
