// Both readers refuse the same bad values with the same message, naming the
// file, and keep the items they held.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "jprtf_support.h"
#include "tools/files/DocFileError.h"
#include "tools/files/JpDocFormat.h"
#include "tools/files/JpRtfTemplate.h"
#include "tools/files/ReadWriteDoc.h"

using namespace jprtf_test;

namespace {

// One row serves both formats: edit damages a decoded document that is then written as .JpDoc, and
// replacing rtfFrom with rtfTo damages the .JpRtf text. Either way the same message is expected.
struct BadValue {
    const char* message;         // after the file's name
    std::string rtfFrom, rtfTo;  // the template's text changed, "" when .JpRtf cannot hold the value
    // Runs on a fresh copy of the good document, so one row's damage does not reach the next.
    std::function<void(JpDocItems&)> edit;
};

// Returns a reference so that an edit changes the document itself. Index 0 is the character the
// messages call 第 1 个字符, and the document must hold at least one word.
aWordInfo& firstWord(JpDocItems& d) { return d.WordInfo[0]; }

// The two sides of a row need not carry the same number, only end in the same message: one size
// row sets 1e9 in the document and writes \fs999999999999 in the text. The rows for UpSpace and
// ShuPai.Space put their own control word in the place of \expndtw0.
const BadValue kCases[] = {
    {"纸张宽度的值超出范围。", "\\pagecx210", "\\pagecx0", [](JpDocItems& d) { d.PageInfo.PageSize.cx = 0; }},
    {"纸张宽度的值超出范围。", "\\pagecx210", "\\pagecx2000000000",
     [](JpDocItems& d) { d.PageInfo.PageSize.cx = 2000000000; }},
    {"纸张高度的值超出范围。", "\\pagecy297", "\\pagecy-297",
     [](JpDocItems& d) { d.PageInfo.PageSize.cy = -297; }},
    // A .JpRtf keeps no orientation: margins its upright paper cannot hold
    // are fitted to it rather than refused.
    {"左右页边距的值超出范围。", "", "", [](JpDocItems& d) { d.PageInfo.PageMarginRect.Left = 1050; }},
    {"左右页边距的值超出范围。", "", "", [](JpDocItems& d) { d.PageInfo.PageMarginRect.Right = 2000; }},
    {"上下页边距的值超出范围。", "\\margttw245", "\\margttw-1",
     [](JpDocItems& d) { d.PageInfo.PageMarginRect.Top = -1; }},
    {"显示比例的值超出范围。", "\\scale1", "\\scale0", [](JpDocItems& d) { d.PageInfo.nScale = 0; }},
    {"第 1 个字符的字号的值超出范围。", "\\fs16200", "\\fs999999999999",
     [](JpDocItems& d) { firstWord(d).SelSize = 1e9f; }},
    {"第 1 个字符的字号的值超出范围。", "\\fs16200", "\\fs99999999999",
     [](JpDocItems& d) { firstWord(d).SelSize = 1e8f; }},
    // A height the .JpRtf size cannot carry back: a cell height, or taller
    // than the largest size.
    {"第 1 个字符的字高的值超出范围。", "", "", [](JpDocItems& d) { firstWord(d).nLogFont.lfHeight = 30; }},
    {"第 1 个字符的字高的值超出范围。", "", "",
     [](JpDocItems& d) { firstWord(d).nLogFont.lfHeight = -5000; }},
    {"第 1 个字符的字间距的值超出范围。", "\\expndtw0", "\\expndtw99999999999",
     [](JpDocItems& d) { firstWord(d).WdSpace = 1e9f; }},
    {"第 1 个字符的升降的值超出范围。", "\\expndtw0", "\\ups-99999999999",
     [](JpDocItems& d) { firstWord(d).UpSpace = -1e9f; }},
    {"第 1 个字符的叠排间距的值超出范围。", "\\expndtw0", "\\spn1\\sps99999999999",
     [](JpDocItems& d) { firstWord(d).ShuPai.Space = 1e9f; }},
    {"第 1 个字符的段落标记代码的值超出范围。", "\\att0", "\\att3",
     [](JpDocItems& d) { firstWord(d).IsJpGcCtl = KindPartEnd; }},
    {"第 1 个字符的时值的值超出范围。", "", "", [](JpDocItems& d) { firstWord(d).Yc = 4; }},
    {"第 1 个字符的音高的值超出范围。", "", "", [](JpDocItems& d) { firstWord(d).YG = 7; }},
    {"第 1 个字符的字符类型的值超出范围。", "", "", [](JpDocItems& d) { firstWord(d).IsJpGcCtl = 4; }},
    {"第 1 个字符的附加符号类型的值超出范围。", "", "",
     [](JpDocItems& d) { firstWord(d).ExtralWordInfo[0].IndexType = 181; }},
    {"音轨数的值超出范围。", "", "", [](JpDocItems& d) { d.PlayInfo.TotalTrack = 0; }},
    {"主音轨的值超出范围。", "", "", [](JpDocItems& d) { d.PlayInfo.MainTrack = 0; }},
    {"拍号的值超出范围。", "", "", [](JpDocItems& d) { d.PlayInfo.JiePai = 10; }},
    {"调号的值超出范围。", "", "", [](JpDocItems& d) { d.PlayInfo.Track[0].Yd = 15; }},
};

class DocCheck : public ::testing::Test {
  protected:
    std::u16string path(const char* name) const { return dir.filePath(name).toStdU16String(); }

    // Reading the file fails with the message after the file's name, and the
    // reader keeps the document it held.
    template <class Reader, class Read>
    void expectRefused(Reader& reader, Read read, const std::u16string& file, const std::string& message) {
        // Taken from the reader rather than from the test's own copy, so the comparison at the end
        // is between two states of the same reader.
        JpDocItems before;
        reader.GetJpData(before);
        // Only DocFileError counts as a refusal. Another exception type leaves this function and
        // fails the test, and a read that returns normally reaches ADD_FAILURE.
        try {
            read(file);
            ADD_FAILURE() << "no error";
        } catch (const DocFileError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the message begins with this text.
            EXPECT_EQ(what.rfind("无法读取文档“" + plat::utf8(file) + "”：", 0), 0u) << what;
            // Looked for anywhere in the message, so a reader may put more text between the file's
            // name and the reason.
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
        // A reader that filled its items before checking them would show the bad values here.
        JpDocItems after;
        reader.GetJpData(after);
        EXPECT_EQ(after, before);
    }

    QTemporaryDir dir;
};

TEST_F(DocCheck, BothFormatsRefuseTheSameValues) {
    const JpDocItems good = readDoc(u"");
    plat::DialogScript answers;
    // Queued once, before the loop, so these answers are shared by the reads of all the rows.
    for (int i = 0; i < 64; ++i) answers.then(plat::IdOk);
    for (const BadValue& c : kCases) {
        SCOPED_TRACE(c.message);
        JpDocItems bad = good;
        c.edit(bad);
        QFile doc(QString::fromStdU16String(path("bad.JpDoc")));
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The encoder has to let the bad value through. If it threw here, outside the try in
        // expectRefused, the test would fail before any reader ran.
        doc.write(QByteArray::fromStdString(writeJpDoc(bad, 1.0)));
        // Closing flushes the buffered bytes, which must be on disk before the reader opens the
        // same path.
        doc.close();
        ReadWriteDoc docReader;
        docReader.LetJpData(good);
        expectRefused(
            docReader, [&](const std::u16string& f) { docReader.ReadDocFile(0, f); }, path("bad.JpDoc"),
            std::string("文档内容：") + c.message);

        // An empty search text would be found at position 0 and replaced by nothing, so the
        // unchanged template would be read and reported as "no error".
        if (c.rtfFrom.empty()) continue;
        std::string text;
        for (const std::string& line : jprtf::newDocumentLines()) text += line + "\r\n";
        const size_t at = text.find(c.rtfFrom);
        // Stops the test when the template no longer holds the text, instead of going on without
        // the damage. Only the first occurrence is replaced.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.rtfFrom.size(), c.rtfTo);
        QFile rtf(QString::fromStdU16String(path("bad.JpRtf")));
        ASSERT_TRUE(rtf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        rtf.write(QByteArray::fromStdString(text));
        rtf.close();
        ReadWriteRtf rtfReader;
        rtfReader.LetJpData(good);
        expectRefused(
            rtfReader, [&](const std::u16string& f) { rtfReader.ReadRtfFile(0, f); }, path("bad.JpRtf"),
            c.message);
    }
}

}  // namespace
