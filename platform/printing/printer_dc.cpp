// The printer device context on Qt's print support.
#include "platform/printing/printer_dc.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPrinter>
#include <QTemporaryFile>
#include <cerrno>

#include "platform/files/checked_write.h"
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

// A PDF file ends with its end-of-file mark; one cut short does not.
bool endsAsPdf(std::string_view bytes) {
    const size_t end = bytes.find_last_not_of("\r\n");
    return end != std::string_view::npos && bytes.substr(0, end + 1).ends_with("%%EOF");
}

// Every byte of the file open at fd, seen where it lies rather than copied,
// so that a long job's output is held once.
class Mapped {
  public:
    explicit Mapped(int fd) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return;
        size_ = static_cast<size_t>(st.st_size);
        if (size_ == 0) {
            ok_ = true;
            return;
        }
        at_ = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
        ok_ = at_ != MAP_FAILED;
    }
    ~Mapped() {
        if (ok_ && size_ != 0) ::munmap(at_, size_);
    }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;

    // False, with errno set, when the bytes cannot be seen.
    bool ok() const { return ok_; }
    std::string_view bytes() const {
        return size_ == 0 ? std::string_view() : std::string_view(static_cast<const char*>(at_), size_);
    }

  private:
    void* at_ = MAP_FAILED;
    size_t size_ = 0;
    bool ok_ = false;
};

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

int32_t PrinterDc::printableWidth() const {
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).width();
}

int32_t PrinterDc::printableHeight() const {
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
}

bool PrinterDc::startDoc(std::u16string_view jobName) {
    if (PrintScript* script = PrintScript::active()) script->logJobName(std::u16string(jobName));
    if (!allowed(PrintCall::StartDoc)) return logged(PrintCall::StartDoc, false);
    printer_->setDocName(qstr(jobName));
    target_ = printer_->outputFileName();
    writeFailure_.clear();
    if (!target_.isEmpty()) {
        // A folder that takes no file refuses the job at once.
        if (!QTemporaryFile(target_ + QStringLiteral(".XXXXXX")).open())
            return logged(PrintCall::StartDoc, false);
        // The printer writes without checking its writes: its bytes go to
        // memory, and endDoc writes them with every write checked.
        memoryFile_ = ::memfd_create("print", MFD_CLOEXEC);
        if (memoryFile_ < 0) return logged(PrintCall::StartDoc, false);
        printer_->setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(memoryFile_));
    }
    if (!painter_.begin(printer_.get())) {
        dropMemoryFile();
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
    if (done && memoryFile_ >= 0) {
        const Mapped output(memoryFile_);
        if (!output.ok()) {
            writeFailure_ = writeFailureText(errno);
        } else if (!endsAsPdf(output.bytes())) {
            // The printer did not say that a write failed; one more byte
            // where its bytes stop tells why they stop there.
            writeFailure_ = "打印输出没有写完整";
            if (::pwrite(memoryFile_, "\n", 1, static_cast<off_t>(output.bytes().size())) < 0)
                writeFailure_ += "：" + writeFailureText(errno);
        } else if (!writeFileWhole(target_.toStdU16String(), output.bytes())) {
            writeFailure_ = lastWriteFailure();
        }
        done = writeFailure_.empty();
    }
    dropMemoryFile();
    return logged(PrintCall::EndDoc, done);
}

void PrinterDc::abortDoc() {
    recorder_.reset();
    sheet_.reset();
    if (painter_.isActive()) {
        printer_->abort();
        painter_.end();
    }
    dropMemoryFile();
}

Canvas& PrinterDc::canvas() {
    if (recorder_) return *recorder_;
    return *sheet_;
}

void PrinterDc::dropMemoryFile() {
    if (memoryFile_ >= 0) {
        ::close(memoryFile_);
        memoryFile_ = -1;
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
