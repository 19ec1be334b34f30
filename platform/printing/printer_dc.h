// A print job on a printer, the way the drawing code expects a printer device
// context: the printer's resolution and unprintable margins, the calls that
// start and end the document and each page with their results, and the
// canvas of the page being drawn, in device pixels from the corner of the
// printable area. In tests a PrintScript (print_script.h) logs the calls,
// records each sheet's drawing and can make the printer refuse a call.
#pragma once

#include <QPainter>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/canvas/qt_canvas.h"
#include "platform/canvas/recording_canvas.h"

class QPrinter;

namespace plat {

class PrinterDc {
  public:
    // Prints on the printer as it is set up (a print dialog's answer, or pdfPrinter).
    explicit PrinterDc(std::shared_ptr<QPrinter> printer);
    // A document still open is abandoned as abortDoc does.
    ~PrinterDc();
    PrinterDc(const PrinterDc&) = delete;
    PrinterDc& operator=(const PrinterDc&) = delete;

    // Horizontal dots per inch.
    int32_t logPixelsX() const;
    // The unprintable left and top margins in device pixels: where the canvas's
    // origin lies on the sheet.
    int32_t physicalOffsetX() const;
    int32_t physicalOffsetY() const;
    // The printable area's size in device pixels: the sheet chosen, turned
    // as chosen, less its margins.
    int32_t printableWidth() const;
    int32_t printableHeight() const;

    // Each call answers whether the printer took it. Output to a file is kept
    // in memory and written, through the checked write, only when endDoc
    // succeeds, so a job that fails leaves an earlier file as it was.
    bool startDoc(std::u16string_view jobName);
    bool startPage();
    bool endPage();
    bool endDoc();
    // Abandons the open document: nothing reaches the file.
    void abortDoc();
    // Why the last endDoc could not write the file; "" when it wrote it or
    // printed on a printer.
    const std::string& writeFailure() const { return writeFailure_; }

    // The page being drawn; valid from startPage to endPage.
    Canvas& canvas();

  private:
    void dropMemoryFile();

    std::shared_ptr<QPrinter> printer_;
    QPainter painter_;
    std::optional<QtCanvas> sheet_;
    std::optional<RecordingCanvas> recorder_;
    bool sheetUsed_ = false;  // a page was ended: the next one starts a new sheet
    QString target_;          // the file the job prints to, "" for a printer
    int memoryFile_ = -1;     // where the printer writes the file's bytes
    std::string writeFailure_;
};

// A printer that writes a PDF file of A4 sheets at the resolution, with no
// unprintable margins: printing without a dialog and without a printer.
std::shared_ptr<QPrinter> pdfPrinter(std::u16string_view path, int dpi);

}  // namespace plat
