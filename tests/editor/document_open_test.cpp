// Loading: the new-document template, the readers chosen by ending, and a
// failed load that leaves the open document as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "editor/document/open_file.h"
#include "fake_layout_host.h"
#include "layout_fixture.h"
#include "platform/numeric/numeric.h"
#include "tools/files/DocFileError.h"

using namespace layout_test;

namespace {

std::u16string fixture(const char* name) {
    return QString(SORVELA_FIXTURES "/%1").arg(name).toStdU16String();
}

class Opening : public testing::Test {
  protected:
    void SetUp() override {
        d.Host = &host;
        OpenJpFile(d, 0, u"");
        host.calls.clear();
        host.modified.reset();
    }

    // A copy of the fixture under another name in a temporary folder.
    std::u16string copyAs(const char* source, const QString& name) {
        const QString target = dir.filePath(name);
        QFile::copy(QString::fromStdU16String(fixture(source)), target);
        return target.toStdU16String();
    }

    void expectTemplateKept() {
        EXPECT_EQ(d.DocReady, VbTrue);
        EXPECT_FALSE(host.modified.has_value());
        EXPECT_EQ(d.FileInfo.WordCount, 12);
        EXPECT_EQ(d.LineCount, 1);
        EXPECT_GT(d.WordInfo[0].WdSize.cx, 0);
    }

    QTemporaryDir dir;
    FakeLayoutHost host;
    DocumentState d;
};

}  // namespace

TEST_F(Opening, NewDocumentTemplate) {
    d.DocReady = VbFalse;
    OpenJpFile(d, 0, u"");
    EXPECT_EQ(d.DocReady, VbTrue);
    EXPECT_EQ(host.modified, false);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"MakeBackBuffer", "CreatePageDCs", "AfterFormatRefresh",
                                                    "SetModified"}));
    EXPECT_EQ(d.FileInfo.WordCount, 12);  // "写简谱用Sorvela" and its paragraph mark
    EXPECT_EQ(d.WordInfo.size(), 13u);    // with the spare entry edits read
    EXPECT_EQ(d.WordInfo[12], aWordInfo{});
    EXPECT_EQ(d.PartCount, 1);
    EXPECT_EQ(d.PartList[0], (aPartInfo{AlignmentNear, 0, 0, 0, 0, 20, 20}));
    EXPECT_EQ(d.LineCount, 1);
    EXPECT_EQ(d.PageCount, 1);
    EXPECT_EQ(d.PageWidthPx, 794);
    EXPECT_FLOAT_EQ(d.WordInfo[0].Left, static_cast<float>(d.WriteLeftPx));
}

TEST_F(Opening, EveryAlignmentIndentAndStack) {
    OpenJpFile(d, 0, fixture("layout/every_alignment.JpRtf"));
    ASSERT_EQ(d.DocReady, VbTrue);
    ASSERT_EQ(d.PartCount, 5);
    ASSERT_EQ(d.LineCount, 5);
    const auto& w = d.WordInfo;
    const float P = d.PxPerTenthMm;
    const float writeLeft = static_cast<float>(d.WriteLeftPx);
    const float limit = writeLeft + d.WriteWidth;
    auto width = [&](const aLineInfo& l) { return l.Right - l.Left; };

    // Near, indented by two of its second character.
    EXPECT_FLOAT_EQ(w[0].Left, plat::roundEven(writeLeft + 2 * w[1].WdSize.cx));
    EXPECT_FLOAT_EQ(w[1].Left, w[0].Right);

    // Centred between the left edge and the limit.
    const aLineInfo& centred = d.LineList[1];
    EXPECT_FLOAT_EQ(w[5].Left, (limit + centred.Left) / 2 - width(centred) / 2);

    // Dispersed from the left indent: the last word ends at the limit, the
    // mark stands on it, and the three gaps are equal.
    EXPECT_FLOAT_EQ(w[9].Left, plat::roundEven(writeLeft + 100 * P));
    EXPECT_NEAR(w[12].Right, limit, 1e-3);
    EXPECT_FLOAT_EQ(w[13].Left, limit);
    const float gap = w[9].Right - w[9].Left - w[9].WdSize.cx;  // each word's box carries its gap
    EXPECT_GT(gap, 0);
    EXPECT_NEAR(w[10].Right - w[10].Left - w[10].WdSize.cx, gap, 1e-3);
    EXPECT_FLOAT_EQ(w[10].Left, w[9].Right);

    // Far: the last word ends at the right indent.
    const float farLimit = plat::roundEven(limit - 100 * P);
    EXPECT_NEAR(w[16].Right, farLimit, 1e-3);

    // Stacks: "3" above "2", "6" below "5", each centred on its base; the next
    // word follows the base.
    const aLineInfo& stacks = d.LineList[4];
    EXPECT_EQ(w[19].ShuPai.Number, 1);
    EXPECT_EQ(w[20].ShuPai.Number, 2);
    EXPECT_FLOAT_EQ((w[20].Left + w[20].Right) / 2, w[19].Left + w[19].WdSize.cx / 2);
    EXPECT_FLOAT_EQ(w[21].Left, w[19].Right);
    EXPECT_FLOAT_EQ(w[20].Top, stacks.Top - (w[20].ShuPai.Space + w[20].WdSize.cy));
    EXPECT_EQ(w[23].ShuPai.Number, -2);
    EXPECT_FLOAT_EQ(w[23].Top, stacks.Top + (w[23].ShuPai.Space + w[23].WdSize.cy));
    EXPECT_FLOAT_EQ(w[24].Left, w[22].Right);
}

TEST_F(Opening, EndingsCompareInLowerCase) {
    OpenJpFile(d, 0, copyAs("layout/every_alignment.JpRtf", "upper.JPRTF"));
    EXPECT_EQ(d.PartCount, 5);
    OpenJpFile(d, 0, fixture("jpdoc/minimal.JpDoc"));
    EXPECT_EQ(d.DocReady, VbTrue);
    EXPECT_EQ(host.modified, false);
    EXPECT_EQ(d.WordInfo.size(), static_cast<size_t>(d.FileInfo.WordCount) + 1);
}

TEST_F(Opening, UnsupportedEndingIsRefusedAndChangesNothing) {
    for (const char* name : {"song.txt", "song.jprtf "}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(OpenJpFile(d, 0, copyAs("layout/every_alignment.JpRtf", name)), DocFileError);
        EXPECT_TRUE(host.calls.empty());
        expectTemplateKept();
    }
}

TEST_F(Opening, ReaderErrorKeepsTheOpenDocument) {
    EXPECT_THROW(OpenJpFile(d, 0, (dir.path() + "/missing.JpRtf").toStdU16String()), DocFileError);
    expectTemplateKept();
    EXPECT_THROW(OpenJpFile(d, 0, fixture("jpdoc/truncated.JpDoc")), DocFileError);
    expectTemplateKept();
}

TEST_F(Opening, LayoutOrFirstDrawingFailureKeepsTheOpenDocument) {
    // The first refresh after the layout is part of the load.
    for (const char* failing : {"CreatePageDCs", "AfterFormatRefresh"}) {
        SCOPED_TRACE(failing);
        host.failOnce = failing;
        EXPECT_THROW(OpenJpFile(d, 0, fixture("layout/every_alignment.JpRtf")), std::runtime_error);
        expectTemplateKept();
        EXPECT_EQ(d.PageWidthPx, 794);
    }
}
