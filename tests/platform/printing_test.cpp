// Printer jobs on Qt's PDF output: resolution and margins, one sheet per page,
// the scripted printer's logs and refusals, and output files that a failed
// job leaves as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/gdi/dc.h"
#include "platform/printing/print_script.h"
#include "platform/printing/printer_dc.h"
#include "platform/printing/sheet_order.h"
#include "support/written_files.h"

namespace {

using plat::PrintCall;

// Draws a job of the given pages, a black square on each; false at the first refused call.
bool printSquares(plat::PrinterDc& printer, int pages) {
    if (!printer.startDoc(u"歌")) return false;
    for (int k = 0; k < pages; ++k) {
        if (!printer.startPage()) return false;
        plat::gdi::Dc(printer.canvas()).fillRect({100, 100, 400, 400}, 0);
        if (!printer.endPage()) return false;
    }
    return printer.endDoc();
}

class PrintingTest : public testing::Test {
  protected:
    QTemporaryDir dir;
    const QString pdf = dir.filePath("song.pdf");

    void writeOld() {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Only the target may be left in the folder.
    QStringList leftOver() const { return QDir(dir.path()).entryList(QDir::Files); }
};

TEST_F(PrintingTest, APdfPrinterTakesOneSheetPerPageAtItsResolution) {
    plat::PrinterDc printer(plat::pdfPrinter(pdf.toStdU16String(), 300));
    EXPECT_EQ(printer.logPixelsX(), 300);
    EXPECT_EQ(printer.physicalOffsetX(), 0);
    EXPECT_EQ(printer.physicalOffsetY(), 0);
    ASSERT_TRUE(printSquares(printer, 3));
    EXPECT_TRUE(written_files::bytesOf(pdf).startsWith("%PDF"));
    EXPECT_EQ(written_files::pdfPages(pdf), 3);
    EXPECT_EQ(leftOver(), QStringList{"song.pdf"});
    // A new file gets the permissions of any new file, a replaced one keeps its own.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    EXPECT_EQ(QFile::permissions(pdf), plain.permissions());
    const auto own =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
    QFile::setPermissions(pdf, own);
    plat::PrinterDc again(plat::pdfPrinter(pdf.toStdU16String(), 300));
    ASSERT_TRUE(printSquares(again, 1));
    EXPECT_EQ(written_files::pdfPages(pdf), 1);
    EXPECT_EQ(QFile::permissions(pdf), own);
}

TEST_F(PrintingTest, MarginsAreThePhysicalOffsetsAndTheSheetIsThePrintableArea) {
    auto qprinter = plat::pdfPrinter(pdf.toStdU16String(), 300);
    qprinter->setFullPage(false);
    qprinter->setPageMargins(QMarginsF(10, 5, 10, 5), QPageLayout::Millimeter);
    plat::PrinterDc printer(qprinter);
    const double mm = 300 / 25.4;
    EXPECT_NEAR(printer.physicalOffsetX(), 10 * mm, 2);  // Qt keeps margins in whole points
    EXPECT_NEAR(printer.physicalOffsetY(), 5 * mm, 2);
    ASSERT_TRUE(printer.startDoc(u"歌"));
    ASSERT_TRUE(printer.startPage());
    EXPECT_NEAR(printer.canvas().size().width(), (210 - 20) * mm, 4);
    EXPECT_NEAR(printer.canvas().size().height(), (297 - 10) * mm, 4);
    EXPECT_EQ(printer.canvas().dpi(), 300);
}

TEST_F(PrintingTest, TheScriptLogsTheCallsAndRecordsEachSheet) {
    plat::PrintScript script;
    plat::PrinterDc printer(plat::pdfPrinter(pdf.toStdU16String(), 600));
    ASSERT_TRUE(printSquares(printer, 2));
    const std::vector<plat::PrintScript::Logged> calls{
        {PrintCall::StartDoc, true},  {PrintCall::StartPage, true}, {PrintCall::EndPage, true},
        {PrintCall::StartPage, true}, {PrintCall::EndPage, true},   {PrintCall::EndDoc, true}};
    EXPECT_EQ(script.calls(), calls);
    EXPECT_EQ(script.jobNames(), std::vector<std::u16string>{u"歌"});
    ASSERT_EQ(script.sheets().size(), 2u);
    for (const auto& sheet : script.sheets()) EXPECT_EQ(sheet.size(), 1u);
    EXPECT_EQ(written_files::pdfPages(pdf), 2);  // recorded and printed
}

TEST_F(PrintingTest, ARefusedOrFailedJobLeavesTheEarlierFileAsItWas) {
    const struct {
        PrintCall call;
        int nth;
    } refusals[] = {
        {PrintCall::StartDoc, 1}, {PrintCall::StartPage, 2}, {PrintCall::EndPage, 1}, {PrintCall::EndDoc, 1}};
    for (const auto& r : refusals) {
        writeOld();
        {
            plat::PrintScript script;
            script.refuse(r.call, r.nth);
            plat::PrinterDc printer(plat::pdfPrinter(pdf.toStdU16String(), 300));
            EXPECT_FALSE(printSquares(printer, 2));
            ASSERT_FALSE(script.calls().empty());
            EXPECT_EQ(script.calls().back(), (plat::PrintScript::Logged{r.call, false}));
        }
        EXPECT_EQ(written_files::bytesOf(pdf), "old") << int(r.call);
        EXPECT_EQ(leftOver(), QStringList{"song.pdf"}) << int(r.call);
    }
    // A folder that does not exist takes no file.
    plat::PrinterDc printer(plat::pdfPrinter(dir.filePath("none/song.pdf").toStdU16String(), 300));
    EXPECT_FALSE(printer.startDoc(u"歌"));
    EXPECT_FALSE(QFile::exists(dir.filePath("none/song.pdf")));
}

// The sheets of a five-page document for what a print dialog may ask.
TEST(SheetOrder, PagesOrderAndCopiesAsAsked) {
    using Pages = std::vector<int32_t>;
    const struct {
        plat::SheetOrder order;
        Pages sheets;
    } cases[] = {
        {{}, {0, 1, 2, 3, 4}},
        {{2, 3}, {1, 2}},
        {{2, 3, true}, {2, 1}},
        {{2, 3, false, 2, true}, {1, 2, 1, 2}},
        {{2, 3, false, 2, false}, {1, 1, 2, 2}},
        {{2, 3, true, 2, false}, {2, 2, 1, 1}},
        {{0, 0, true, 2, true}, {4, 3, 2, 1, 0, 4, 3, 2, 1, 0}},
        {{4, 9}, {3, 4}},                           // past the last page: left out
        {{0, 0, false, 0, true}, {0, 1, 2, 3, 4}},  // no copies asked: one
    };
    for (const auto& c : cases) EXPECT_EQ(plat::sheetsOf(c.order, 5), c.sheets);
}

}  // namespace
