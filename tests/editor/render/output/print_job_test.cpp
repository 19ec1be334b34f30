// Printing through the scripted print dialog onto PDF printers: the document
// in printer coordinates only while the job draws and exactly as before
// afterwards, on every path; progress, job names and the printer scale; what
// each sheet carries.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrinter>
#include <algorithm>
#include <stdexcept>

#include "editor/document/tables.h"
#include "editor/render/output/print_scale.h"
#include "editor/support/output_fixture.h"
#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/print_dialogs.h"
#include "platform/printing/print_script.h"
#include "platform/printing/printer_dc.h"
#include "platform/window/messages.h"
#include "support/written_files.h"

namespace {

using namespace output_test;
using plat::PrintCall;

// A test queues the dialog's answers first, then calls PrintWithDialog, and afterwards compares
// document, view and PDF with what it noted before. Whatever happens while the job draws is seen
// only through the duringProgress hook.
class PrintJobTest : public OutputTest {
  protected:
    plat::DialogScript dialogs;
    const QString pdf = file("song.pdf");

    // The print dialog answers with a PDF printer at the resolution.
    std::shared_ptr<QPrinter> answerPdf(int dpi, const QString& target = {}) {
        plat::PrintDialogAnswer answer;
        answer.printer = plat::pdfPrinter((target.isEmpty() ? pdf : target).toStdU16String(), dpi);
        // The queued answer and the caller share one printer, so a test can still change its
        // margins between this call and the job.
        dialogs.then(std::optional(answer));
        return answer.printer;
    }
    // True also when the document has no paragraph end at all, so a test needs a document with one
    // for the check after the job to mean something.
    bool marksBlank() const {
        for (int32_t k = 0; k < d.FileInfo.WordCount; ++k)
            if (d.WordInfo[size_t(k)].IsJpGcCtl == KindPartEnd && d.WordInfo[size_t(k)].WdAsc != 32)
                return false;
        return true;
    }
};

TEST_F(PrintJobTest, PagesPrintScaledToThePrinterAndTheDocumentComesBackAsItWas) {
    // The scale is the resolution over 96: 600 / 96 = 6.25 and 300 / 96 = 3.125, kept to two
    // decimals. Progress is the percentage done before each sheet, so two pages report 0 and 50
    // and a single page only 0. An empty name gives the job a default title.
    const struct {
        const char* fixture;
        int dpi;
        std::u16string name, job;
        float scale;
        std::vector<int32_t> progress;
    } cases[] = {
        {"display/molihua.JpRtf", 600, u"molihua", u"molihua", 6.25f, {0, 50}},
        {"", 300, u"", u"简谱文本", 3.12f, {0}},  // 3.125 to the even digit
    };
    for (const auto& c : cases) {
        open(c.fixture);
        ASSERT_EQ(d.PageCount, int32_t(c.progress.size())) << c.fixture;
        const JpDocItems before = items();
        std::vector<float> scales;
        bool blankAndPrinting = true;
        // Runs once for each progress report, while the job still holds the words in printer
        // coordinates. After PrintWithDialog returns it would be too late to see the scale or the
        // blanked marks.
        duringProgress = [&] {
            scales.push_back(d.PageInfo.nScale);
            blankAndPrinting = blankAndPrinting && marksBlank() && view.IsPrinting;
        };
        plat::PrintScript printer;
        progress.clear();
        answerPdf(c.dpi);
        // The mark lasts until the screen is drawn again, so its absence after the job proves a
        // redraw.
        markScreen();
        output.PrintWithDialog(c.name);

        EXPECT_EQ(progress, c.progress) << c.fixture;
        EXPECT_EQ(scales, std::vector<float>(c.progress.size(), c.scale)) << c.fixture;
        EXPECT_TRUE(blankAndPrinting) << c.fixture;
        EXPECT_EQ(printer.jobNames(), std::vector<std::u16string>{c.job});
        EXPECT_EQ(output.PrinterDpi, c.dpi);
        EXPECT_EQ(written_files::pdfPages(pdf), d.PageCount) << c.fixture;
        EXPECT_TRUE(items() == before) << c.fixture;
        EXPECT_FALSE(view.IsPrinting);
        EXPECT_FALSE(marksBlank());
        EXPECT_FALSE(screenMarked()) << "the screen is redrawn";
        // The hook holds references to this round's locals and must be detached before they go out
        // of scope.
        duringProgress = nullptr;
    }
}

// Margins on the printer leave less room than the page: the words and braces
// are scaled so that the whole page fits the room within them, and shifted so
// that it lies centred there (the sheet is drawn from the margins' corner).
TEST_F(PrintJobTest, WordsAndBracesAreScaledAndShiftedToFitWithinThePrinterMargins) {
    open("jprtf/braces.JpRtf");
    ASSERT_GT(d.FileInfo.HwWordCount, 0);
    // Copies, not references: the job rewrites these entries in place, and both the scaled values
    // and the restored ones are compared with them.
    const aWordInfo word = d.WordInfo[0];
    const aHwWordInfo brace = d.HwWordInfo[0];
    aWordInfo printed;
    aHwWordInfo printedBrace;
    float s = 0;
    duringProgress = [&] {
        printed = d.WordInfo[0];
        printedBrace = d.HwWordInfo[0];
        s = d.PageInfo.nScale;
    };
    auto printer = answerPdf(300);
    printer->setFullPage(false);
    // With full page off, Qt takes the margins out of the paint area. At 300 dpi 10 mm is about
    // 118 pixels, so the room loses some 236 pixels in width and 118 in height.
    printer->setPageMargins(QMarginsF(10, 5, 10, 5), QPageLayout::Millimeter);
    output.PrintWithDialog(u"braces");

    const QRect room = printer->pageLayout().paintRectPixels(300);
    EXPECT_LT(s, 3.12f) << "smaller than the printer's scale";
    // The offsets are subtracted from positions, so a shift to the right or down is a negative
    // offset. In a room 1000 wide a page of 900 gets x = -50, and -2 * x + 900 is 1000 again. The
    // tolerance of 2 is there because an offset rounded to whole pixels counts twice.
    const int32_t x = output.PrinterOffsetX, y = output.PrinterOffsetY;
    const double width = d.PageWidthPx * double(s), height = d.PageHeightPx * double(s);
    EXPECT_GE(-x, 0);
    EXPECT_GE(-y, 0);
    EXPECT_LE(-x + width, room.width()) << "the whole page within the margins";
    EXPECT_LE(-y + height, room.height());
    EXPECT_NEAR(-2 * x + width, room.width(), 2) << "centred";
    EXPECT_NEAR(-2 * y + height, room.height(), 2);
    // Positions are scaled first and then shifted, while sizes are only scaled. With s = 3 and x =
    // -50, a Left of 100 becomes 350.
    EXPECT_FLOAT_EQ(printed.Left, word.Left * s - x);
    EXPECT_FLOAT_EQ(printed.Right, word.Right * s - x);
    EXPECT_FLOAT_EQ(printed.Top, word.Top * s - y);
    EXPECT_FLOAT_EQ(printed.Bottom, word.Bottom * s - y);
    EXPECT_FLOAT_EQ(printed.WdSize.cx, word.WdSize.cx * s);
    EXPECT_EQ(printed.nLogFont.lfHeight, plat::toInt32(word.nLogFont.lfHeight * double(s)));
    EXPECT_FLOAT_EQ(printedBrace.X, brace.X * s - x);
    EXPECT_FLOAT_EQ(printedBrace.Y, brace.Y * s - y);
    EXPECT_FLOAT_EQ(printedBrace.Height, brace.Height * s);
    EXPECT_FLOAT_EQ(printedBrace.Width, brace.Width * s);
    // Compared exactly, without a tolerance: a document that came back with rounding errors would
    // drift further with each print.
    EXPECT_EQ(d.WordInfo[0], word);
    EXPECT_EQ(d.HwWordInfo[0], brace);
}

TEST_F(PrintJobTest, CancelAndARefusingPrinterLeaveEverythingAsItWas) {
    open("display/molihua.JpRtf");
    const JpDocItems before = items();
    const float zoom = d.PageInfo.nScale;
    const struct {
        std::optional<PrintCall> refused;  // none: Cancel
        // Which call of that kind is refused. StartPage with 2 lets the first sheet through and
        // fails on the second, so the job is already under way when it has to be undone.
        int nth;
        bool message;
    } cases[] = {
        {std::nullopt, 0, false},      {PrintCall::StartDoc, 1, true}, {PrintCall::StartPage, 2, true},
        {PrintCall::EndPage, 1, true}, {PrintCall::EndDoc, 1, true},
    };
    for (const auto& c : cases) {
        plat::PrintScript printer;
        if (c.refused) {
            printer.refuse(*c.refused, c.nth);
            answerPdf(600);
            // A refused job shows a message box after the print dialog, and that needs an answer
            // of its own. Cancel asks nothing more, so its branch queues just the empty dialog
            // answer.
            dialogs.then(plat::IdOk);
        } else {
            dialogs.then(std::optional<plat::PrintDialogAnswer>());
        }
        // The requests pile up over all the cases, so only the growth since this point belongs to
        // the current one.
        const size_t asked = dialogs.requests().size();
        markScreen();
        output.PrintWithDialog(u"molihua");
        EXPECT_EQ(dialogs.requests().size() - asked, c.message ? 2u : 1u);
        if (c.message) {
            EXPECT_EQ(dialogs.requests().back().style, plat::MbIconExclamation);
            EXPECT_EQ(dialogs.requests().back().title, u"打印");
        }
        EXPECT_EQ(dialogs.pending(), 0u);
        // Holds even when EndDoc is refused, after both sheets were drawn: a failed job leaves no
        // partial PDF behind.
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(items() == before);
        EXPECT_EQ(d.PageInfo.nScale, zoom);
        EXPECT_FALSE(view.IsPrinting);
        EXPECT_FALSE(screenMarked());
    }
    // A printer that cannot write its file refuses the job in earnest.
    answerPdf(600, file("missing/song.pdf"));
    // No PrintScript is in place here, so the failure comes from the printer itself. This answers
    // the message box that follows, whose text must name the job.
    dialogs.then(plat::IdOk);
    output.PrintWithDialog(u"molihua");
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_NE(dialogs.requests().back().text.find(u"molihua"), std::u16string::npos);
    EXPECT_TRUE(items() == before);
}

TEST_F(PrintJobTest, AnErrorDuringTheJobPutsTheDocumentBack) {
    open("display/molihua.JpRtf");
    const JpDocItems before = items();
    const float zoom = d.PageInfo.nScale;
    // A report is already in the list when the hook runs, so the throw comes at the second sheet,
    // with the first one drawn and the document scaled. The exception must still reach the caller,
    // after the restore and not instead of it.
    duringProgress = [&] {
        if (progress.size() == 2) throw std::runtime_error("host failed");
    };
    answerPdf(600);
    EXPECT_THROW(output.PrintWithDialog(u"molihua"), std::runtime_error);
    EXPECT_TRUE(items() == before);
    EXPECT_EQ(d.PageInfo.nScale, zoom);
    EXPECT_FALSE(view.IsPrinting);
    EXPECT_FALSE(QFile::exists(pdf));
}

// Between sheets the window's events run, and they find the document as it
// is on screen; a redraw asked for by the host while a sheet is sent neither
// draws scaled words nor loses the words kept aside.
TEST_F(PrintJobTest, EventsBetweenSheetsSeeTheDocumentAsOnScreen) {
    open("display/molihua.JpRtf");
    const JpDocItems before = items();
    const float zoom = d.PageInfo.nScale;
    constexpr uint32_t Posted = plat::WM_USER + 500;
    int arrivals = 0, arrivalsDuringJob = 0;
    bool asOnScreen = true;
    const plat::Hwnd other = plat::createWindow();
    plat::setWindowProc(other, [&](plat::Hwnd, uint32_t msg, plat::WParam, plat::LParam) -> plat::LResult {
        // Other messages may reach the window too; counting them would spoil the totals below.
        if (msg != Posted) return 0;
        ++arrivals;
        asOnScreen = asOnScreen && items() == before && d.PageInfo.nScale == zoom && !view.IsPrinting;
        return 0;
    });
    duringProgress = [&] {
        // Read before this sheet's own message is posted and overwritten at each report: 0 at the
        // first sheet, 1 at the second if the first message was handled in between. The second
        // message is handled before PrintWithDialog returns, which makes 2 in the end.
        arrivalsDuringJob = arrivals;
        // Each sheet's event comes before the next sheet.
        ASSERT_TRUE(plat::postMessage(other, Posted, 0, 0));
        view.RefreshEdit(0, 0, MainExtralRefresh);
    };
    answerPdf(600);
    output.PrintWithDialog(u"molihua");
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_EQ(arrivalsDuringJob, 1) << "the first sheet's event ran before the second sheet";
    EXPECT_EQ(arrivals, 2);
    EXPECT_TRUE(asOnScreen);
    EXPECT_TRUE(items() == before);
    EXPECT_EQ(written_files::pdfPages(pdf), 2);
    // The window procedure refers to locals of this test, so the window must not outlive them.
    plat::destroyWindow(other);
}

TEST_F(PrintJobTest, EachSheetCarriesItsOwnBracesColoursAndBlankParagraphMarks) {
    open("display/molihua.JpRtf");
    ASSERT_EQ(d.PageCount, 2);
    // A brace on the second page, and every word red, red being the colour the
    // screen drew last.
    d.HwWordInfo.assign(1, aHwWordInfo{1, 2, 1, 120, 240, 1200, 60});
    d.FileInfo.HwWordCount = 1;
    const int16_t red = ColorTblIndex(d, 0xFF0000FF);
    for (int32_t k = 0; k < d.FileInfo.WordCount; ++k) d.WordInfo[size_t(k)].cf = red;
    view.RefreshEdit(0, 0, AllRefresh);
    // The view now believes red is already selected. A sheet that relied on this would skip
    // setting the colour on its fresh canvas and print the words in another one.
    view.CachedColourIndex = red;

    // The second job starts from whatever colour state the first one left in the view, and must
    // print the same.
    for (int run = 0; run < 2; ++run) {
        plat::PrintScript printer;
        answerPdf(600);
        output.PrintWithDialog(u"molihua");
        ASSERT_EQ(printer.sheets().size(), 2u);
        for (size_t sheet = 0; sheet < 2; ++sheet) {
            int braces = 0, marks = 0, words = 0;
            for (const plat::CanvasCall& call : printer.sheets()[sheet]) {
                const auto* op = std::get_if<plat::TextOp>(&call);
                if (!op) continue;
                // The order of the tests sorts the text: braces are told by their source,
                // paragraph marks by their grey, page numbers by their dashes as in "-1-", and
                // what remains counts as words, which must be red.
                if (op->source == plat::TextSource::TextOut) {
                    ++braces;
                } else if (op->colour == QColor(200, 200, 200)) {
                    ++marks;
                    EXPECT_EQ(op->callerText, " ") << "a paragraph mark prints blank";
                } else if (!(op->callerText.startsWith('-') && op->callerText.endsWith('-'))) {
                    ++words;
                    EXPECT_EQ(op->colour, QColor(255, 0, 0)) << run << " " << sheet;
                }
            }
            EXPECT_EQ(braces, sheet == 1 ? 1 : 0) << run;
            EXPECT_GT(marks, 0);
            EXPECT_GT(words, 0);
        }
    }
}

}  // namespace
