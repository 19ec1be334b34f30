#include "editor/document/open_file.h"

#include <QString>
#include <algorithm>
#include <utility>

#include "editor/document/document_state.h"
#include "editor/layout/layout.h"
#include "platform/text/text.h"
#include "tools/files/DocFileError.h"
#include "tools/files/ReadWriteDoc.h"
#include "tools/files/ReadWriteRtf.h"

namespace {

enum class Reader { Rtf, Doc };

// The reader for the name's ending, compared in lower case; refused when
// neither, so a stray name cannot replace or re-mark the open document.
Reader readerFor(const std::u16string& fileName) {
    if (fileName.empty()) return Reader::Rtf;
    const QString ending = QString::fromStdU16String(fileName).right(6).toLower();
    if (ending == QStringLiteral(".jprtf")) return Reader::Rtf;
    if (ending == QStringLiteral(".jpdoc")) return Reader::Doc;
    throw DocFileError("不能打开这种类型的文件: " + plat::utf8(fileName));
}

// Puts DocReady back as it was when the load ends by an error.
class ReadyGuard {
  public:
    explicit ReadyGuard(DocumentState& d) : d_(d), before_(d.DocReady) { d.DocReady = VbFalse; }
    ~ReadyGuard() {
        if (!done_) d_.DocReady = before_;
    }
    bool wasReady() const { return before_ != VbFalse; }
    void ready() {
        d_.DocReady = VbTrue;
        done_ = true;
    }

  private:
    DocumentState& d_;
    int16_t before_;
    bool done_ = false;
};

}  // namespace

JpDocItems ReadJpFile(plat::Hwnd hostWindow, const std::u16string& fileName, bool warnFonts,
                      bool* cutShort) {
    JpDocItems items;
    if (cutShort) *cutShort = false;
    if (readerFor(fileName) == Reader::Doc) {
        ReadWriteDoc reader;
        reader.ReadDocFile(hostWindow, fileName);
        items = reader.TakeJpData();
    } else {
        ReadWriteRtf reader;
        reader.WarnOfMissingFonts(warnFonts);
        reader.ReadRtfFile(hostWindow, fileName);
        items = reader.TakeJpData();
        if (cutShort) *cutShort = reader.CutShort();
    }
    // Edits read the spare entry after the last word; the readers leave room for it.
    items.WordInfo.resize(static_cast<size_t>(std::max(items.FileInfo.WordCount, 0)) + 1);
    items.WordInfo.back() = {};
    return items;
}

bool OpenJpFile(DocumentState& d, plat::Hwnd hostWindow, const std::u16string& fileName,
                const std::function<void()>& beforeReplace) {
    ReadyGuard guard(d);
    bool cutShort = false;
    JpDocItems items = ReadJpFile(hostWindow, fileName, true, &cutShort);
    if (beforeReplace) beforeReplace();
    JpDocItems previous = std::exchange(static_cast<JpDocItems&>(d), std::move(items));
    bool drawing = false;
    try {
        FormatAll(d);
        drawing = true;
        if (d.Host) d.Host->AfterFormatRefresh();
    } catch (...) {
        // The file's data cannot be laid out or drawn: the previous document
        // comes back, and is shown again when the new one had reached the screen.
        static_cast<JpDocItems&>(d) = std::move(previous);
        if (guard.wasReady()) {
            FormatAll(d);
            if (drawing && d.Host) d.Host->AfterFormatRefresh();
        }
        throw;
    }
    if (d.Host) d.Host->SetModified(false);
    guard.ready();
    return cutShort;
}
