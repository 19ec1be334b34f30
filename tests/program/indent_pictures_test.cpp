// Paragraph indents in the page pictures of molihua: a stored indent the paper
// holds lays its line where it says, and the widest indents with the widest
// margins leave a right-aligned or centred line on the paper.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>

#include "editor/support/page_ink.h"
#include "format_dialog_fixture.h"
#include "program/dialogs/PageSeting.h"
#include "program/dialogs/PartSeting.h"

namespace {

using format_dialog_test::okAfter;
using format_dialog_test::retype;

class IndentPictures : public format_dialog_test::FormatDialogTest {
  protected:
    // A copy of molihua whose 江苏民歌 paragraph (the second) holds the mark text.
    std::u16string withSecondParagraph(const QString& name, const QByteArray& from, const QByteArray& to) {
        const std::u16string song = copy("display/molihua.JpRtf", name);
        QFile file(QString::fromStdU16String(song));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        EXPECT_TRUE(lines[4].contains(from));
        lines[4].replace(from, to);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join('\n'));
        return song;
    }
    // The first page's picture, as 文件 › 保存为图片 makes it.
    QImage firstPage(MainForm& form) {
        QDir pictures(dir.path() + "/pictures");
        pictures.removeRecursively();
        pictures.mkpath(".");
        form.VOVudi1->SavePic(pictures.filePath("page.png").toStdU16String());
        return QImage(pictures.filePath("page.PNG"));
    }
    // The inked columns between the top of a line's first word and its foot.
    static page_ink::Extent inkOfLine(const QImage& page, const DocumentState& d, int32_t line) {
        const aLineInfo& l = d.LineList.at(size_t(line));
        const int top = int(d.WordInfo.at(size_t(l.Start)).Top);
        return page_ink::columns(page, 0, page.width() - 1, top, int(l.Bottom));
    }
};

// 江苏民歌 stands right-aligned; a right indent of -15 mm, which the 20 mm
// margin holds, moves its end 15 mm into the margin.
TEST_F(IndentPictures, ANegativeRightIndentThePaperHoldsMovesARightAlignedLineByItsWholeWidth) {
    MainForm plain(withSecondParagraph("plain.JpRtf", "\\ex 156,0,0", "\\ex 156,0,0"));
    MainForm indented(withSecondParagraph("indented.JpRtf", "\\ex 156,0,0", "\\ex 156,-150,0"));
    const page_ink::Extent was = inkOfLine(firstPage(plain), plain.VOVudi1->document(), 1);
    const page_ink::Extent now = inkOfLine(firstPage(indented), indented.VOVudi1->document(), 1);
    ASSERT_GE(was.first, 0);
    const DocumentState& d = indented.VOVudi1->document();
    EXPECT_NEAR(now.last - was.last, 150 * d.PxPerTenthMm, 1.0);
    EXPECT_NEAR(now.last - now.first, was.last - was.first, 1);
    EXPECT_LT(now.last, d.PageWidthPx);
}

// 段落设置 on the first notes line, then 页面设置 with margins of 60 mm: the
// dialog fits the right indent to the page of the day, which the margins then
// leave no room; every word still stands on the paper, inked.
TEST_F(IndentPictures, FarAndCentredLinesStayOnThePaperWhateverTheIndentAndMargins) {
    const struct {
        const char* name;
        int alignment;
    } cases[] = {{"右对齐", AlignmentFar}, {"居中对齐", AlignmentCenter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainForm form(copy("display/molihua.JpRtf", "molihua.JpRtf"));
        const DocumentState& d = form.VOVudi1->document();
        select(form, d.LineList.at(3).Start, 0);
        okAfter<PartSeting>([&] { form.UserSetPart_Click(); }, &PartSeting::cmdOK,
                            [&](PartSeting& dialog) {
                                dialog.optAlignment[size_t(c.alignment)]->click();
                                retype(dialog.txt[2], "3000");
                            });
        okAfter<PageSeting>([&] { form.UserSetPage_Click(); }, &PageSeting::Command1,
                            [](PageSeting& dialog) {
                                retype(dialog.RectTxt[2], "60");
                                retype(dialog.RectTxt[3], "60");
                            });
        const QImage page = firstPage(form);
        const int32_t part = d.LineList.at(3).Part;
        const int32_t onFirstPage = d.PageList.at(0).StartLine + d.PageList.at(0).LengthLine;
        int32_t lines = 0;
        for (int32_t line = 3; line < onFirstPage && d.LineList.at(size_t(line)).Part == part;
             ++line, ++lines) {
            const aLineInfo& l = d.LineList.at(size_t(line));
            for (int32_t k = l.Start; k < l.Start + l.Length; ++k) {
                const aWordInfo& w = d.WordInfo.at(size_t(k));
                EXPECT_GE(w.Left, 0) << "word " << k;
                EXPECT_LE(w.Right, d.PageWidthPx) << "word " << k;
            }
            EXPECT_GE(inkOfLine(page, d, line).first, 0) << "line " << line << " holds no ink";
        }
        EXPECT_GT(lines, 0);
    }
}

}  // namespace
