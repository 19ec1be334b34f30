// The print job: the printer from the dialog, the document in printer
// coordinates for the job's length, and each page drawn on its sheet.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "editor/document/brace_pages.h"
#include "editor/document/document_state.h"
#include "editor/render/draw_edit_win.h"
#include "editor/render/output/jprtf_print.h"
#include "editor/render/output/print_scale.h"
#include "editor/render/page_surfaces.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/job_progress.h"
#include "platform/dialogs/print_dialogs.h"
#include "platform/gdi/dc.h"
#include "platform/gdiplus/graphics.h"
#include "platform/numeric/numeric.h"
#include "platform/printing/printer_dc.h"
#include "platform/printing/sheet_order.h"
#include "platform/text/text.h"
#include "platform/window/window.h"

namespace {

constexpr int32_t TextureBackground = 5;
constexpr char16_t UntitledJob[] = u"简谱文本";
constexpr char16_t PrintTitle[] = u"打印";

// The document scaled to the printer and shifted by its margins, with
// IsPrinting set, while one sheet is sent and drawn. Between sheets the
// window's events run, and they see the document as it is on screen.
class PrinterCoordinates {
  public:
    PrinterCoordinates(DocumentState& d, DrawEditWin& view, float scale, int32_t offsetX, int32_t offsetY)
        : d_(d), view_(view), keptScale_(d.PageInfo.nScale) {
        d.PageInfo.nScale = scale;
        view.IsPrinting = true;
        try {
            ShiftWordsForPrint(d, offsetX, offsetY);
            ShiftHwWordsForPrint(d, offsetX, offsetY);
        } catch (...) {
            restore();
            throw;
        }
    }
    ~PrinterCoordinates() { restore(); }
    PrinterCoordinates(const PrinterCoordinates&) = delete;
    PrinterCoordinates& operator=(const PrinterCoordinates&) = delete;

  private:
    void restore() {
        d_.PageInfo.nScale = keptScale_;
        RestoreWordsAfterPrint(d_);
        RestoreHwWordsAfterPrint(d_);
        view_.IsPrinting = false;
    }

    DocumentState& d_;
    DrawEditWin& view_;
    float keptScale_;
};

std::u16string pageText(int32_t page) { return u"第 " + plat::utf16(std::to_string(page + 1)) + u" 页"; }

// How the song's page lies on the sheet: its scale, and the offsets that
// take it from the page's corner to the printable area's corner.
struct SheetPlacement {
    float scale;
    int32_t offsetX;
    int32_t offsetY;
};

// The page at the printer's scale where the printable area holds it (a page
// pixel over counts as held: the page's size in whole pixels); otherwise as
// large as the area holds, to two decimals as the printer's scale is. It is
// centred on the area, or starts at its corner where it just fills it.
SheetPlacement placeOnSheet(const DocumentState& d, float printerScale, int32_t areaWidth,
                            int32_t areaHeight) {
    const double width = std::max(d.PageWidthPx, 1), height = std::max(d.PageHeightPx, 1);
    auto holds = [printerScale](double page, int32_t area) { return (page - 1) * printerScale <= area; };
    float scale = printerScale;
    if (!holds(width, areaWidth) || !holds(height, areaHeight)) {
        const double fit = std::min(areaWidth / width, areaHeight / height);
        scale = static_cast<float>(std::max(std::floor(fit * 100) / 100, 0.01));
    }
    auto offset = [scale](double page, int32_t area) {
        return -std::max(0, plat::toInt32(std::floor((area - page * scale) / 2)));
    };
    return {scale, offset(width, areaWidth), offset(height, areaHeight)};
}

}  // namespace

JpRtfPrint::JpRtfPrint(DocumentState& doc, DrawEditWin& v) : d(doc), view(v) {}

JpRtfPrint::~JpRtfPrint() = default;

PrintEnd JpRtfPrint::PrintWithDialog(const std::u16string& name, const std::u16string& fileName) {
    plat::PrintDialogRequest request;
    request.owner = d.EditHwnd;
    // No selection to choose; any range of the document's pages.
    request.disableSelection = true;
    request.minPage = request.fromPage = 1;
    request.maxPage = request.toPage = std::max(d.PageCount, 1);
    request.fileName = fileName;
    const std::optional<plat::PrintDialogAnswer> answer = plat::printDialog(request);
    JobEnd end{PrintEnd::NotPrinted, {}};
    if (answer && answer->printer) {
        plat::PrinterDc printer(answer->printer);
        PrinterDpi = printer.logPixelsX();
        const auto scale =
            static_cast<float>(plat::roundTo(static_cast<double>(PrinterDpi) / d.ScreenDpi, 2));
        // Whatever sheet and margins the dialog ended on, every page prints whole.
        const SheetPlacement at = placeOnSheet(d, scale, printer.printableWidth(), printer.printableHeight());
        PrinterOffsetX = at.offsetX;
        PrinterOffsetY = at.offsetY;
        const std::u16string job = name.empty() ? std::u16string(UntitledJob) : name;
        const std::vector<int32_t> sheets = plat::sheetsOf(answer->sheets, d.PageCount);
        plat::JobProgress progress(d.EditHwnd, PrintTitle, u"正在打印“" + job + u"”",
                                   plat::toInt32(sheets.size()));
        end = PrintPages(printer, job, sheets, at.scale, progress);
    }
    // The message comes once the progress is gone from the screen.
    if (!end.refusal.empty())
        plat::msgBox(u"打印已停止：" + end.refusal, plat::MbIconExclamation, PrintTitle);
    view.RefreshEdit(d.m_selstart, d.m_sellength, AllRefresh);
    return end.end;
}

JpRtfPrint::JobEnd JpRtfPrint::PrintPages(plat::PrinterDc& printer, const std::u16string& jobName,
                                          const std::vector<int32_t>& sheets, float scale,
                                          plat::JobProgress& progress) {
    auto refused = [&printer](std::u16string why) {
        printer.abortDoc();
        return JobEnd{PrintEnd::NotPrinted, std::move(why)};
    };
    if (!printer.startDoc(jobName)) return refused(u"打印机没有接受打印作业“" + jobName + u"”。");
    const auto count = static_cast<int64_t>(sheets.size());
    for (int64_t k = 0;; ++k) {
        // Before each sheet and the job's end the user may stop the job:
        // nothing is printed then.
        if (!progress.reached(plat::toInt32(k))) {
            printer.abortDoc();
            return {PrintEnd::Cancelled, {}};
        }
        if (k == count) break;
        const int32_t page = sheets[size_t(k)];
        const PrinterCoordinates scaled(d, view, scale, PrinterOffsetX, PrinterOffsetY);
        // The host hears of each sheet at once, as the sheet is drawn.
        auto percent = static_cast<int32_t>(k * 100 / count);
        plat::sendMessage(d.m_hWndParent, EM_RunPre, 0, reinterpret_cast<plat::LParam>(&percent));
        if (!printer.startPage()) return refused(u"打印机没有接受" + pageText(page) + u"。");
        printSheet(printer, page);
        if (!printer.endPage()) return refused(u"打印机没有完成" + pageText(page) + u"。");
    }
    if (!printer.endDoc()) {
        // Printing to a file says why the file could not be written.
        const std::string& why = printer.writeFailure();
        return refused(u"打印作业“" + jobName + u"”没有完成" +
                       (why.empty() ? u"。" : u"：" + plat::utf16(why)));
    }
    return {PrintEnd::Printed, {}};
}

// One page on its sheet, in the order of the screen's layers: background,
// page number, word backgrounds, characters, marks, braces. A fresh context
// per sheet starts with no colour or font, so the first word sets its own.
void JpRtfPrint::printSheet(plat::PrinterDc& printer, int32_t page) {
    plat::Canvas& sheet = printer.canvas();
    plat::gdi::Dc dc(sheet);
    dc.setBkMode(plat::gdi::Transparent);
    plat::gdiplus::Graphics mainGraphics(sheet);
    plat::gdiplus::Graphics markGraphics(sheet);
    view.InitGdipGraphics(markGraphics);
    view.CachedColourIndex = -1;
    view.CachedPrintPage = -1;

    // The page on the sheet, from its corner, where the words are.
    const double s = d.PageInfo.nScale;
    const plat::gdi::Rect onSheet{-PrinterOffsetX, -PrinterOffsetY,
                                  plat::toInt32(s * d.PageWidthPx) - PrinterOffsetX,
                                  plat::toInt32(s * d.PageHeightPx) - PrinterOffsetY};
    if (d.PageInfo.BackGroundType == TextureBackground) dc.fillRect(onSheet, 0xFFFFFF);
    mainGraphics.translateTransform(static_cast<float>(-PrinterOffsetX), static_cast<float>(-PrinterOffsetY));
    view.DrawPageBackGround(mainGraphics);
    mainGraphics.resetTransform();
    view.DrawPageNumber(dc, page + 1, PrinterOffsetX, PrinterOffsetY);
    view.FillWordBkColor(mainGraphics, page);
    const aPageInfo& p = d.PageList.at(static_cast<size_t>(page));
    for (int32_t line = p.StartLine; line < p.StartLine + p.LengthLine; ++line)
        view.DrawWordRange(dc, line, page);
    for (int32_t w = p.StartWord; w < p.StartWord + p.LengthWord; ++w)
        view.DrawExtralWord(dc, markGraphics, w);
    // A brace shows on paper only as far as on its page on screen.
    dc.setClipBox(onSheet);
    for (int32_t i = 0; i < d.FileInfo.HwWordCount; ++i)
        if (ShownPageOf(d, d.HwWordInfo.at(static_cast<size_t>(i))) == page) view.DrawHwWord(dc, i);
}
