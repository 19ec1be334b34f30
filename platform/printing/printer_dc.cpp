// The printer device context on Qt's print support.
#include "platform/printing/printer_dc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>
#include <cstdio>

#include "platform/printing/print_script.h"

namespace plat {
namespace {

// Whether the script lets the call through; true without a script.
bool allowed(PrintCall call) {
    PrintScript* script = PrintScript::active();
    return !script || script->allows(call);
}

bool logged(PrintCall call, bool result) {
    if (PrintScript* script = PrintScript::active()) script->log(call, result);
    return result;
}

QString qstr(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

}  // namespace

PrinterDc::PrinterDc(std::shared_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

PrinterDc::~PrinterDc() { abortDoc(); }

int32_t PrinterDc::logPixelsX() const { return printer_->logicalDpiX(); }

int32_t PrinterDc::physicalOffsetX() const {
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).left();
}

int32_t PrinterDc::physicalOffsetY() const {
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).top();
}

bool PrinterDc::startDoc(std::u16string_view jobName) {
    if (PrintScript* script = PrintScript::active()) script->logJobName(std::u16string(jobName));
    if (!allowed(PrintCall::StartDoc)) return logged(PrintCall::StartDoc, false);
    printer_->setDocName(qstr(jobName));
    target_ = printer_->outputFileName();
    if (!target_.isEmpty()) {
        // A free name beside the target; the printer makes the file itself, so
        // it gets the permissions of any new file. The name keeps the ending
        // ".pdf", so the printer keeps writing PDF.
        QTemporaryFile probe(target_ + QStringLiteral(".XXXXXX.pdf"));
        if (!probe.open()) return logged(PrintCall::StartDoc, false);
        temporary_ = probe.fileName();
        probe.remove();
        printer_->setOutputFileName(temporary_);
    }
    if (!painter_.begin(printer_.get())) {
        dropTemporaryFile();
        return logged(PrintCall::StartDoc, false);
    }
    sheet_.emplace(painter_);
    sheetUsed_ = false;
    return logged(PrintCall::StartDoc, true);
}

bool PrinterDc::startPage() {
    if (!painter_.isActive() || !allowed(PrintCall::StartPage)) return logged(PrintCall::StartPage, false);
    // The document starts on its first sheet; every later page turns one.
    if (sheetUsed_ && !printer_->newPage()) return logged(PrintCall::StartPage, false);
    if (PrintScript::active()) recorder_.emplace(*sheet_);
    return logged(PrintCall::StartPage, true);
}

bool PrinterDc::endPage() {
    sheetUsed_ = true;
    if (recorder_) {
        if (PrintScript* script = PrintScript::active()) script->logSheet(recorder_->calls());
        recorder_.reset();
    }
    if (!allowed(PrintCall::EndPage)) return logged(PrintCall::EndPage, false);
    return logged(PrintCall::EndPage, painter_.isActive() && printer_->printerState() != QPrinter::Error);
}

bool PrinterDc::endDoc() {
    if (!painter_.isActive() || !allowed(PrintCall::EndDoc)) return logged(PrintCall::EndDoc, false);
    sheet_.reset();
    bool done = painter_.end() && printer_->printerState() != QPrinter::Error;
    if (done && !temporary_.isEmpty()) {
        // An earlier file keeps its permissions; rename() replaces it in one step.
        if (QFile::exists(target_)) QFile::setPermissions(temporary_, QFile::permissions(target_));
        done = std::rename(QFile::encodeName(temporary_).constData(),
                           QFile::encodeName(target_).constData()) == 0;
        if (done) temporary_.clear();
    }
    dropTemporaryFile();
    return logged(PrintCall::EndDoc, done);
}

void PrinterDc::abortDoc() {
    recorder_.reset();
    sheet_.reset();
    if (painter_.isActive()) {
        printer_->abort();
        painter_.end();
    }
    dropTemporaryFile();
}

Canvas& PrinterDc::canvas() {
    if (recorder_) return *recorder_;
    return *sheet_;
}

void PrinterDc::dropTemporaryFile() {
    if (!temporary_.isEmpty()) {
        QFile::remove(temporary_);
        temporary_.clear();
    }
    if (!target_.isEmpty() && printer_->outputFileName() != target_) printer_->setOutputFileName(target_);
}

std::shared_ptr<QPrinter> pdfPrinter(std::u16string_view path, int dpi) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(qstr(path));
    printer->setResolution(dpi);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setFullPage(true);
    printer->setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    return printer;
}

}  // namespace plat
