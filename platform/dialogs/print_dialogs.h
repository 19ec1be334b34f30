// The print and page-setup dialogs and the printer settings they return. In
// tests a DialogScript answers them (DialogKind::Print with details the
// PrintDialogRequest and answer a std::optional<PrintDialogAnswer>;
// DialogKind::PageSetup with details the PageSetupRequest and answer a
// std::optional<PageSetupAnswer>; nothing for Cancel).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/printing/sheet_order.h"
#include "platform/window/window.h"

class QPrinter;

namespace plat {

// What a printer is set to, with the system's codes: orientation 1 portrait,
// 2 landscape; paper 9 A4, 1 Letter and so on (256 any other size); print
// quality a resolution in DPI, or -1 to -4 from draft to high.
struct PrinterSettings {
    int16_t copies = 1;
    bool collate = false;
    int16_t orientation = 1;
    int16_t paperSize = 9;
    int16_t printQuality = -4;
};

// Which pages to print: all, a page range, or the selection.
enum PrintRangeKind : int32_t { PrintAll = 0, PrintPages = 1, PrintSelection = 2 };

struct PrintDialogRequest {
    Hwnd owner = 0;
    int32_t range = PrintAll;
    int32_t fromPage = 0, toPage = 0;
    int32_t minPage = 1, maxPage = 65535;
    bool disablePageNumbers = false;
    bool disableSelection = false;
    bool printToFile = false;
    bool disablePrintToFile = false;
    bool hidePrintToFile = false;
    bool collate = false;
    std::u16string fileName;  // proposed for printing to a file; "" leaves Qt's
};

struct PrintDialogAnswer {
    int32_t range = PrintAll;
    int32_t fromPage = 0, toPage = 0;
    bool printToFile = false;
    PrinterSettings settings;
    std::shared_ptr<QPrinter> printer;  // set up as chosen, ready to paint on
    // What the job must do itself for the pages, order and copies chosen;
    // what the printer does (a print server's copies) is left out.
    SheetOrder sheets;
};

std::optional<PrintDialogAnswer> printDialog(const PrintDialogRequest& request);

// Margins in the unit of the request: hundredths of a millimetre or
// thousandths of an inch.
struct PageMargins {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PageMargins&) const = default;
};

struct PageSetupRequest {
    Hwnd owner = 0;
    bool millimetres = true;
    PageMargins margins, minMargins;
    bool disableMargins = false;
    bool disableOrientation = false;
    bool disablePaper = false;
    bool disablePrinter = false;
};

struct PageSetupAnswer {
    PageMargins margins;
    PrinterSettings settings;
};

std::optional<PageSetupAnswer> pageSetupDialog(const PageSetupRequest& request);

}  // namespace plat
