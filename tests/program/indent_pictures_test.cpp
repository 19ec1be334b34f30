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
    // A copy of molihua whose paragraph on the file's line holds the mark text.
    std::u16string withParagraph(const QString& name, int fileLine, const QByteArray& from,
                                 const QByteArray& to) {
        const std::u16string song = copy("display/molihua.JpRtf", name);
        QFile file(QString::fromStdU16String(song));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        QByteArray& line = lines[fileLine - 1];
        EXPECT_TRUE(line.contains(from));
        line.replace(from, to);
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
    MainForm plain(copy("display/molihua.JpRtf", "plain.JpRtf"));
    MainForm indented(withParagraph("indented.JpRtf", 5, "\\ex 156,0,0", "\\ex 156,-150,0"));
    const page_ink::Extent was = inkOfLine(firstPage(plain), plain.VOVudi1->document(), 1);
    const page_ink::Extent now = inkOfLine(firstPage(indented), indented.VOVudi1->document(), 1);
    ASSERT_GE(was.first, 0);
    const DocumentState& d = indented.VOVudi1->document();
    EXPECT_NEAR(now.last - was.last, 150 * d.PxPerTenthMm, 1.0);
    EXPECT_NEAR(now.last - now.first, was.last - was.first, 1);
    EXPECT_LT(now.last, d.PageWidthPx);
}

// The first notes line right-aligned or centred with a right indent of 3000:
// through 段落设置, which fits it to the page of the day, or as a song may
// hold it, as it may one of -3000 past the paper's edge; then 页面设置 with
// margins of 60 mm. Every word stays on the paper, inked.
TEST_F(IndentPictures, FarAndCentredLinesStayOnThePaperWhateverTheIndentAndMargins) {
    // The notes paragraph's marks: its right indent and its alignment.
    const auto marks = [](int right, int alignment) {
        return QStringLiteral(
                   "\\ex 156,%1,0\\eex\\ex 157,0,0\\eex\\ex 158,30,0\\eex\\ex 159,0,0\\eex\\ex "
                   "160,0,0\\eex\\ex 161,%2,0")
            .arg(right)
            .arg(alignment)
            .toUtf8();
    };
    const struct {
        const char* name;
        int alignment;      // chosen in 段落设置, or -1
        QByteArray stored;  // the notes paragraph's marks as the song holds them, or none
    } cases[] = {{"右对齐 in 段落设置", AlignmentFar, {}},
                 {"居中对齐 in 段落设置", AlignmentCenter, {}},
                 {"stored 156,3000 and 161,3", -1, marks(3000, AlignmentFar)},
                 {"stored 156,3000 and 161,1", -1, marks(3000, AlignmentCenter)},
                 {"stored 156,-3000 and 161,0", -1, marks(-3000, AlignmentNear)},
                 {"stored 156,-3000 and 161,3", -1, marks(-3000, AlignmentFar)}};
    int songs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString("song%1.JpRtf").arg(++songs);
        MainForm form(c.stored.isEmpty() ? copy("display/molihua.JpRtf", name)
                                         : withParagraph(name, 7, marks(0, AlignmentNear), c.stored));
        const DocumentState& d = form.VOVudi1->document();
        if (c.alignment >= 0) {
            select(form, d.LineList.at(3).Start, 0);
            okAfter<PartSeting>([&] { form.UserSetPart_Click(); }, &PartSeting::cmdOK,
                                [&](PartSeting& dialog) {
                                    dialog.optAlignment[size_t(c.alignment)]->click();
                                    retype(dialog.txt[2], "3000");
                                });
        }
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
