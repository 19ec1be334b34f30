// Any document either reader accepts saves as .JpRtf and as .JpDoc and reads
// back with the same words.
#include <gtest/gtest.h>

#include <QFile>

#include "jprtf_support.h"
#include "tools/files/JpDocFormat.h"
#include "tools/files/ReadWriteDoc.h"

using namespace jprtf_test;

namespace {

using doc_compare::codesOf;
using doc_compare::resolveCounted;

class CrossFormat : public ::testing::Test {
  protected:
    std::u16string path(const char* name) const { return dir.filePath(name).toStdU16String(); }

    // .JpDoc holds every item: the document comes back whole.
    void expectJpDocKeepsAll(const JpDocItems& doc) {
        ReadWriteDoc rw;
        rw.LetJpData(doc);
        rw.WriteDocFile(path("song.JpDoc"), 0);
        ASSERT_TRUE(rw.ReadDocFile(0, path("song.JpDoc")));
        JpDocItems back;
        rw.GetJpData(back);
        EXPECT_EQ(resolveCounted(back), resolveCounted(doc));
    }

    // .JpRtf holds the words at its own precision: their codes come back, and
    // the document read back stays the same through a second save.
    void expectJpRtfKeepsTheWords(const JpDocItems& doc) {
        writeDoc(doc, path("song.JpRtf"));
        const JpDocItems back = readDoc(path("song.JpRtf"));
        EXPECT_EQ(codesOf(back), codesOf(doc));
        writeDoc(back, path("again.JpRtf"));
        EXPECT_EQ(resolve(readDoc(path("again.JpRtf"))), resolve(back));
    }

    QTemporaryDir dir;
};

TEST_F(CrossFormat, EveryFixtureSurvivesBothFormats) {
    std::vector<std::pair<std::string, JpDocItems>> docs = {{"new document", readDoc(u"")}};
    for (const char* name : {"braces.JpRtf", "drums.JpRtf", "format.JpRtf", "glyphs.JpRtf", "marks.JpRtf",
                             "play.JpRtf", "spans.JpRtf", "stacks.JpRtf", "tables.JpRtf"})
        docs.emplace_back(name, readDoc(fixture(name)));
    ReadWriteDoc jpdoc;
    ASSERT_TRUE(jpdoc.ReadDocFile(0, plat::utf16(std::string(SORVELA_FIXTURES) + "/jpdoc/minimal.JpDoc")));
    jpdoc.GetJpData(docs.emplace_back("minimal.JpDoc", JpDocItems{}).second);

    // Glyph codes of every byte pattern, among them those whose first byte is below 0x80.
    JpDocItems glyphs = readDoc(u"");
    for (int code : {0x0100, 0x0141, 0x7FFF, 0x8000, 0x00B7, 0xF0AF, 0x0009}) {
        aWordInfo note;
        note.WdAsc = static_cast<int16_t>(code);
        note.IsJpGcCtl = KindNote;
        glyphs.WordInfo.insert(glyphs.WordInfo.begin(), note);
    }
    glyphs.FileInfo.WordCount = static_cast<int32_t>(glyphs.WordInfo.size());
    docs.emplace_back("glyph codes", glyphs);

    for (const auto& [name, doc] : docs) {
        SCOPED_TRACE(name);
        expectJpDocKeepsAll(doc);
        expectJpRtfKeepsTheWords(doc);
    }
}

TEST_F(CrossFormat, OneTrackSongSavedAsJpDocReopens) {
    JpDocItems song = readDoc(u"");
    ASSERT_EQ(song.PlayInfo.TotalTrack, 1);
    ASSERT_EQ(song.PlayInfo.MainTrack, 1);
    expectJpDocKeepsAll(song);
}

TEST_F(CrossFormat, BackslashPathsReadAndWrite) {
    const JpDocItems doc = readDoc(u"");
    std::u16string windowsStyle = path("song.JpRtf");
    std::replace(windowsStyle.begin(), windowsStyle.end(), u'/', u'\\');
    writeDoc(doc, windowsStyle);
    EXPECT_TRUE(QFile::exists(dir.filePath("song.JpRtf")));
    EXPECT_EQ(readDoc(windowsStyle), doc);
}

}  // namespace
