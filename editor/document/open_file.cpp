#include "editor/document/open_file.h"

#include <utility>

#include "editor/document/brace_pages.h"
#include "editor/document/document_state.h"
#include "editor/layout/layout.h"
#include "platform/fonts/fonts.h"

namespace {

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

ReadNotes OpenJpFile(DocumentState& d, plat::Hwnd hostWindow, const std::u16string& fileName,
                     const std::function<void()>& beforeReplace) {
    ReadyGuard guard(d);
    ReadNotes notes;
    JpDocItems items = ReadJpFile(hostWindow, fileName, plat::isFontInstalled, &notes);
    if (beforeReplace) beforeReplace();
    JpDocItems previous = std::exchange(static_cast<JpDocItems&>(d), std::move(items));
    bool drawing = false;
    try {
        FormatAll(d);
        // A brace left off its page by an older version would be out of reach.
        BringBracesOntoPages(d);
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
    return notes;
}
