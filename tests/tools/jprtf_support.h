// Reading and writing .JpRtf documents in tests, with missing-font messages
// answered, and comparing documents by what their indexes name.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dialogs/dialog_script.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/text.h"
#include "platform/window/window.h"
#include "support/resolved_doc.h"
#include "tools/files/ReadWriteRtf.h"
#include "tools/records/Enums.h"
#include "tools/records/MarkTypes.h"

namespace jprtf_test {

// A window that keeps the progress it is sent.
struct ProgressWindow {
    std::vector<int32_t> percents;
    plat::Hwnd hwnd = plat::createWindow();
    ProgressWindow() {
        // The handler captures this, so the object must stay at one address while the window
        // exists. A copy would also destroy the same window a second time.
        plat::setWindowProc(hwnd,
                            [this](plat::Hwnd, uint32_t msg, plat::WParam, plat::LParam l) -> plat::LResult {
                                // The message carries the address of the number, so the value is
                                // copied out while the message is being handled.
                                if (msg == EM_RunPre) percents.push_back(*reinterpret_cast<int32_t*>(l));
                                return 0;
                            });
    }
    ~ProgressWindow() { plat::destroyWindow(hwnd); }
};

inline std::u16string fixture(const char* name) {
    return plat::utf16(std::string(SORVELA_FIXTURES) + "/jprtf/" + name);
}

// The answers are queued before the read and stay in scope through it, so up to 16 message boxes
// are answered with OK. Window 0 means that no progress window is given.
inline JpDocItems readDoc(const std::u16string& path) {
    plat::DialogScript answers;
    for (int i = 0; i < 16; ++i) answers.then(plat::IdOk);
    ReadWriteRtf rtf;
    rtf.ReadRtfFile(0, path);
    JpDocItems doc;
    rtf.GetJpData(doc);
    return doc;
}

inline std::string fileText(const std::u16string& path) {
    // Binary mode keeps the \r\n line ends that the round-trip checks search for. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(plat::utf8(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeDoc(const JpDocItems& doc, const std::u16string& path) {
    ReadWriteRtf rtf;
    rtf.LetJpData(doc);
    // A failed write is recorded without stopping the caller.
    EXPECT_TRUE(rtf.WriteRtfFile(path, 0));
}

using doc_compare::resolve;
using doc_compare::Resolved;

}  // namespace jprtf_test
