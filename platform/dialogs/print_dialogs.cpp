// Print and page setup on Qt's print support, or the script's answers in tests.
#include "platform/dialogs/print_dialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <utility>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/modal.h"
#include "platform/numeric/numeric.h"

namespace plat {
namespace {

// The system's paper codes of the sizes Qt names.
constexpr std::pair<QPageSize::PageSizeId, int16_t> kPaperCodes[] = {
    {QPageSize::Letter, 1},      {QPageSize::Tabloid, 3},     {QPageSize::Ledger, 4},
    {QPageSize::Legal, 5},       {QPageSize::Executive, 7},   {QPageSize::A3, 8},
    {QPageSize::A4, 9},          {QPageSize::A5, 11},         {QPageSize::JisB4, 12},
    {QPageSize::JisB5, 13},      {QPageSize::Folio, 14},      {QPageSize::Quarto, 15},
    {QPageSize::Envelope10, 20}, {QPageSize::EnvelopeDL, 27}, {QPageSize::EnvelopeC5, 30},
};
constexpr int16_t kOtherPaper = 256;

PrinterSettings settingsOf(const QPrinter& printer) {
    PrinterSettings s;
    s.copies = static_cast<int16_t>(std::clamp(printer.copyCount(), 1, 32767));
    s.collate = printer.collateCopies();
    s.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    s.paperSize = kOtherPaper;
    for (auto [id, code] : kPaperCodes)
        if (id == printer.pageLayout().pageSize().id()) s.paperSize = code;
    s.printQuality = static_cast<int16_t>(std::clamp(printer.resolution(), 1, 32767));
    return s;
}

// What the job must do itself for the choices on the printer: the pages and
// their order; the copies too where the printer does not make them (a file).
SheetOrder sheetOrderOf(const QPrinter& printer) {
    SheetOrder order;
    if (printer.printRange() == QPrinter::PageRange) {
        order.firstPage = printer.fromPage();
        order.lastPage = printer.toPage();
    }
    order.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    if (!printer.supportsMultipleCopies()) {
        order.copies = printer.copyCount();
        order.collate = printer.collateCopies();
    }
    return order;
}

}  // namespace

std::optional<PrintDialogAnswer> printDialog(const PrintDialogRequest& request) {
    if (auto answer =
            scriptedAnswer<std::optional<PrintDialogAnswer>>({DialogKind::Print, u"", 0, u"", request}))
        return *answer;

    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setCollateCopies(request.collate);
    printer->setFromTo(request.fromPage, request.toPage);
    printer->setPrintRange(request.range == PrintPages       ? QPrinter::PageRange
                           : request.range == PrintSelection ? QPrinter::Selection
                                                             : QPrinter::AllPages);
    if (!request.fileName.empty()) {
        // A .pdf name turns the printer to a file: the printer chosen before stays chosen.
        const QString chosen = printer->printerName();
        printer->setOutputFileName(QString::fromStdU16String(request.fileName));
        if (!chosen.isEmpty()) printer->setPrinterName(chosen);
    }
    // The song's page has margins of its own: the sheet adds none unless the
    // user chooses some (a printer keeps at least those it cannot print in).
    printer->setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    QPrintDialog dialog(printer.get(), widgetOf(request.owner));
    dialog.setMinMax(request.minPage, request.maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !request.disablePageNumbers);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !request.disableSelection);
    dialog.setOption(QAbstractPrintDialog::PrintToFile,
                     !request.disablePrintToFile && !request.hidePrintToFile);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    // Pages typed as a list Qt sends a print server to pick as well, and it
    // would pick again among the pages the job has already picked: the range
    // from one page to another is offered instead.
    for (const char* list : {"pagesRadioButton", "pagesLineEdit"})
        if (auto* part = dialog.findChild<QWidget*>(QLatin1String(list))) part->hide();
    if (execModal(dialog) != QDialog::Accepted) return std::nullopt;

    PrintDialogAnswer answer;
    answer.range = printer->printRange() == QPrinter::PageRange   ? PrintPages
                   : printer->printRange() == QPrinter::Selection ? PrintSelection
                                                                  : PrintAll;
    answer.fromPage = printer->fromPage();
    answer.toPage = printer->toPage();
    answer.printToFile = !printer->outputFileName().isEmpty();
    answer.settings = settingsOf(*printer);
    answer.sheets = sheetOrderOf(*printer);
    answer.printer = std::move(printer);
    return answer;
}

std::optional<PageSetupAnswer> pageSetupDialog(const PageSetupRequest& request) {
    if (auto answer =
            scriptedAnswer<std::optional<PageSetupAnswer>>({DialogKind::PageSetup, u"", 0, u"", request}))
        return *answer;

    const QPageLayout::Unit unit = request.millimetres ? QPageLayout::Millimeter : QPageLayout::Inch;
    const double perUnit = request.millimetres ? 100.0 : 1000.0;
    const PageMargins& m = request.margins;
    QPrinter printer;
    printer.setPageMargins(
        QMarginsF(m.left / perUnit, m.top / perUnit, m.right / perUnit, m.bottom / perUnit), unit);
    QPageSetupDialog dialog(&printer, widgetOf(request.owner));
    if (execModal(dialog) != QDialog::Accepted) return std::nullopt;

    // Qt's dialog has no lower limits of its own; the request's hold here.
    QMarginsF chosen = printer.pageLayout().margins(unit);
    auto inUnits = [&](double v, int32_t min) {
        return std::max(min, static_cast<int32_t>(roundEven(v * perUnit)));
    };
    const PageMargins& lo = request.minMargins;
    PageSetupAnswer answer;
    answer.margins = {inUnits(chosen.left(), lo.left), inUnits(chosen.top(), lo.top),
                      inUnits(chosen.right(), lo.right), inUnits(chosen.bottom(), lo.bottom)};
    answer.settings = settingsOf(printer);
    return answer;
}

}  // namespace plat
