// Writing .JpRtf files: what goes into the body, numbers, scale, progress and
// a failed save that keeps the old file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "jprtf_support.h"
#include "platform/window/window.h"
#include "tools/files/DocFileError.h"
#include "tools/files/JpRtfFormat.h"
#include "tools/records/Enums.h"

using namespace jprtf_test;

namespace {

// The new document with its text replaced by the given words (and its mark).
JpDocItems withWords(std::vector<aWordInfo> words) {
    JpDocItems doc = readDoc(u"");
    // Both entries are copied before the vector holding them is replaced below. The mark ends the
    // paragraph and has to stay the last word.
    const aWordInfo mark = doc.WordInfo.back();
    const aWordInfo text = doc.WordInfo.front();
    for (aWordInfo& w : words) {
        const aWordInfo own = w;
        // The whole format comes from the document's first word, and only the character, raise and
        // stacking are put back. Neighbours then differ in nothing else, and no unexpected control
        // word appears between them.
        w = text;
        w.WdAsc = own.WdAsc;
        w.UpSpace = own.UpSpace;
        w.ShuPai = own.ShuPai;
    }
    words.push_back(mark);
    doc.WordInfo = words;
    // The count includes the mark, so it has to follow the new vector: two letters give 3.
    doc.FileInfo.WordCount = static_cast<int32_t>(words.size());
    return doc;
}

aWordInfo letter(char c, float raise = 0, int16_t stack = 0, float gap = 0) {
    aWordInfo w;
    w.WdAsc = c;
    w.UpSpace = raise;
    // The gap comes first in ShuPai, although it is the last argument here.
    w.ShuPai = {gap, stack};
    return w;
}

const std::string kHeader = "\\part\\cf1\\cb2\\f1\\i0\\strike0\\ul0\\b0\\att0\\fs16200\\expndtw0";

std::string bodyOf(const std::string& text) {
    const size_t start = text.find("\\part");
    // Cuts from \part up to \hwinfo, so the closing empty \part line belongs to the result.
    return text.substr(start, text.find("\\hwinfo") - start);
}

// The body after its header, up to the paragraph mark.
std::string wordsOf(const std::string& text) {
    const std::string body = bodyOf(text);
    // Expects the body to begin with exactly kHeader; the length subtracted turns the position of
    // \att3 into a length after the header.
    return body.substr(kHeader.size(), body.find("\\att3") - kHeader.size());
}

class JpRtfWrite : public ::testing::Test {
  protected:
    std::u16string path(const char* name) const { return plat::utf16(dir_.filePath(name).toStdString()); }
    std::string written(const JpDocItems& doc) {
        writeDoc(doc, path("w.JpRtf"));
        return fileText(path("w.JpRtf"));
    }
    // Each test gets its own fixture and so its own folder, which is removed with it; the file
    // count in the failed-save test relies on that.
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(JpRtfWrite, BodyLinesCarryFormatOnlyWhereItChanges) {
    // The space after the header ends its last control word, so the letter is not read as part of
    // it. The second letter has the same format and adds nothing.
    EXPECT_EQ(bodyOf(written(withWords({letter('a'), letter('b')}))),
              kHeader +
                  " ab\\att3\\f0\\ex 155,0,0\\eex"
                  "\\ex 156,0,0\\eex\\ex 157,0,0\\eex\\ex 158,20,0\\eex\\ex 159,20,0\\eex\\ex "
                  "160,0,0\\eex\\ex 161,0,0"
                  "\\eex\\ex 162,0,0\\eex\\par\r\n\\part\r\n");
    // A raised or stacked first character gets its words right after the header.
    EXPECT_EQ(wordsOf(written(withWords({letter('a', 2), letter('b')}))), "\\ups30 a\\ups0 b");
    // Two pixels of gap are 30 twips at 96 dpi, 15 to the pixel. The second stacked letter writes
    // no words although its stack value changes from 1 to 2; only the return to 0 writes \spn0,
    // without a new \sps.
    EXPECT_EQ(wordsOf(written(withWords({letter('a', 0, 1, 2), letter('b', 0, 2, 2), letter('c')}))),
              "\\spn1\\sps30 ab\\spn0 c");
}

TEST_F(JpRtfWrite, SinglesHaveSevenDigitsAndNoExponent) {
    // Seven significant digits, with zeros filling up the places beyond them: 12345678 becomes
    // 12345680.
    const std::pair<float, const char*> cases[] = {
        {16.2f, "16.2"},           {0, "0"},
        {-0.5f, "-0.5"},           {1234567.0f, "1234567"},
        {12345678.0f, "12345680"}, {0.000123456789f, "0.0001234568"},
        {1.0f / 3, "0.3333333"},   {1e10f, "10000000000"},
    };
    setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal comma must not matter
    for (const auto& [value, text] : cases) EXPECT_EQ(jprtf::formatSingle(value), text) << value;
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    setlocale(LC_NUMERIC, "C");
}

TEST_F(JpRtfWrite, TwipsFollowTheScreenScale) {
    // Has to be set before the first reader or writer is made, since the factor is taken at that
    // moment.
    setenv("SORVELA_DPI", "120", 1);
    {
        const std::string brace = "\\hwdata,2,0,120,240,60,1200,1";
        JpDocItems doc = readDoc(u"");
        std::string text = written(doc);  // a ReadWriteRtf takes the factor 1.25 when it is made
        // Puts the line directly after the one that holds \hwinfo; the 2 steps over its line
        // break.
        text.insert(text.find("\r\n", text.find("\\hwinfo")) + 2, brace + "\r\n");
        QFile f(dir_.filePath("b.JpRtf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
        f.close();
        const JpDocItems read = readDoc(path("b.JpRtf"));
        ASSERT_EQ(read.HwWordInfo.size(), 1u);
        // At 120 dpi a pixel is 12 twips, so 120, 240, 1200 and 60 twips read as 10, 20, 100 and 5
        // pixels. The record holds them in another order than the line does.
        EXPECT_EQ(read.HwWordInfo[0], (aHwWordInfo{0, 2, 1, 10, 20, 100, 5}));
        EXPECT_EQ(read.WordInfo[0].nLogFont.lfHeight, -27);
        // Writing multiplies by the same 12, so the line has to come back character for character.
        EXPECT_NE(written(read).find(brace + "\r\n"), std::string::npos);
    }
    unsetenv("SORVELA_DPI");
}

TEST_F(JpRtfWrite, ProgressPerCharacterOnlyWithAWindow) {
    ProgressWindow progress;
    ReadWriteRtf rtf;
    rtf.LetJpData(withWords({letter('a'), letter('b'), letter('c')}));
    rtf.WriteRtfFile(path("p.JpRtf"), progress.hwnd);
    // Three letters and the mark make four steps. Each report comes out as the index times 100
    // over 4, so 75 is the last and 100 is not sent.
    EXPECT_EQ(progress.percents, (std::vector<int32_t>{0, 25, 50, 75}));
    progress.percents.clear();
    rtf.WriteRtfFile(path("p.JpRtf"), 0);
    EXPECT_TRUE(progress.percents.empty());
}

TEST_F(JpRtfWrite, FailedSaveKeepsTheOldFile) {
    const JpDocItems good = readDoc(u"");
    writeDoc(good, path("keep.JpRtf"));
    const std::string before = fileText(path("keep.JpRtf"));

    JpDocItems bad = good;
    bad.WordInfo[3].cf = 7;
    ReadWriteRtf rtf;
    rtf.LetJpData(bad);
    EXPECT_THROW(rtf.WriteRtfFile(path("keep.JpRtf"), 0), DocFileError);
    EXPECT_EQ(fileText(path("keep.JpRtf")), before);

    bad = good;
    bad.PlayInfo.TotalTrack = 2;  // more tracks than the array holds
    rtf.LetJpData(bad);
    EXPECT_THROW(rtf.WriteRtfFile(path("keep.JpRtf"), 0), DocFileError);
    EXPECT_EQ(fileText(path("keep.JpRtf")), before);

    rtf.LetJpData(good);
    EXPECT_THROW(rtf.WriteRtfFile(path("no/such/folder/x.JpRtf"), 0), DocFileError);
    // Only keep.JpRtf is in the folder, so a leftover from any of the three failed saves would
    // raise the count.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1);  // no temporary file left behind
}

TEST_F(JpRtfWrite, DrumNamesStayOnTheirLine) {
    JpDocItems doc = readDoc(u"");
    const std::string name = " a\"\r\nb ";
    doc.XjDrum[0].DrumName = {};
    std::copy(name.begin(), name.end(), doc.XjDrum[0].DrumName.begin());
    writeDoc(doc, path("d.JpRtf"));
    // Outer spaces are dropped, the quote is doubled, and the carriage return and line feed become
    // one space each, which is why two spaces stand before the b.
    EXPECT_NE(fileText(path("d.JpRtf")).find("\\drumdata,0,1,\"a\"\"  b\",0,"), std::string::npos);
    EXPECT_EQ(readDoc(path("d.JpRtf")).XjDrum.size(), 1u);
}
