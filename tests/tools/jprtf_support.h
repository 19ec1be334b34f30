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
#include "tools/files/ReadWriteRtf.h"
#include "tools/records/Enums.h"
#include "tools/records/MarkTypes.h"

namespace jprtf_test {

// A window that keeps the progress it is sent.
struct ProgressWindow {
    std::vector<int32_t> percents;
    plat::Hwnd hwnd = plat::createWindow();
    ProgressWindow() {
        plat::setWindowProc(hwnd,
                            [this](plat::Hwnd, uint32_t msg, plat::WParam, plat::LParam l) -> plat::LResult {
                                if (msg == EM_RunPre) percents.push_back(*reinterpret_cast<int32_t*>(l));
                                return 0;
                            });
    }
    ~ProgressWindow() { plat::destroyWindow(hwnd); }
};

inline std::u16string fixture(const char* name) {
    return plat::utf16(std::string(SORVELA_FIXTURES) + "/jprtf/" + name);
}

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
    std::ifstream in(plat::utf8(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeDoc(const JpDocItems& doc, const std::u16string& path) {
    ReadWriteRtf rtf;
    rtf.LetJpData(doc);
    EXPECT_TRUE(rtf.WriteRtfFile(path, 0));
}

// The document with every font and colour index replaced by what it names and
// the spanning pairs numbered in text order, so documents whose tables were
// compacted or whose pairs were renumbered compare equal.
struct Resolved {
    JpDocItems doc;
    std::vector<std::u16string> wordFonts;
    std::vector<JpColor> colors;  // page, then cf and cb of each word, then each brace
    std::u16string baseFont;
    bool operator==(const Resolved&) const = default;
};

inline Resolved resolve(const JpDocItems& d) {
    Resolved r{d,
               {},
               {d.ColorTbl.at(static_cast<size_t>(d.FileInfo.m_cb))},
               d.FontTbl.at(static_cast<size_t>(d.FileInfo.BaseFontTblIndex)).FontName};
    for (aWordInfo& w : r.doc.WordInfo) {
        r.wordFonts.push_back(d.FontTbl.at(static_cast<size_t>(w.nLogFont.FontTblIndex)).FontName);
        r.colors.push_back(d.ColorTbl.at(static_cast<size_t>(w.cf)));
        r.colors.push_back(d.ColorTbl.at(static_cast<size_t>(w.cb)));
        w.nLogFont.FontTblIndex = w.cf = w.cb = 0;
    }
    std::vector<int32_t> starts;  // old number of each start, in text order
    for (aWordInfo& w : r.doc.WordInfo)
        for (aExtralWordInfo& m : w.ExtralWordInfo) {
            if (isSpanStart(m.IndexType)) {
                starts.push_back(m.ExtralWordVal2);
                m.ExtralWordVal2 = static_cast<int32_t>(starts.size());
            } else if (isSpanEnd(m.IndexType)) {
                auto at = std::find(starts.begin(), starts.end(), m.ExtralWordVal2);
                m.ExtralWordVal2 = at == starts.end() ? -1 : static_cast<int32_t>(at - starts.begin() + 1);
            }
        }
    for (aHwWordInfo& hw : r.doc.HwWordInfo) {
        r.colors.push_back(d.ColorTbl.at(static_cast<size_t>(hw.cf)));
        hw.cf = 0;
    }
    AboutFileInfo& f = r.doc.FileInfo;
    f.deffFont = f.BaseFontTblIndex = f.m_cb = f.FontTblCount = f.ColorTblCount = 0;
    r.doc.FontTbl.clear();
    r.doc.ColorTbl.clear();
    return r;
}

}  // namespace jprtf_test
