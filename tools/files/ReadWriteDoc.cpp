/*
 * Loads and saves a whole document in memory, reporting progress to a window if one is given.
 * Reading fetches the bytes, parses them and replaces the held items only when parsing succeeds;
 * writing builds the full text before the file is touched.
 */
#include "tools/files/ReadWriteDoc.h"

#include <utility>

#include "tools/files/DocFileError.h"
#include "tools/files/DocFileIo.h"
#include "tools/files/JpDocFormat.h"
#include "tools/records/Enums.h"

namespace {

JpDocProgress progressTo(plat::Hwnd hwnd) {
    if (hwnd == 0) return {};
    return [hwnd](int32_t percent) {
        // The message carries the address of a local, so the receiver must read it during the call
        // and not keep it.
        plat::sendMessage(hwnd, EM_RunPre, 0, reinterpret_cast<plat::LParam>(&percent));
        plat::pumpNonInputEvents();
    };
}

}  // namespace

// Relies on zoom_ being declared before factor_, since members are initialised in declaration
// order.
ReadWriteDoc::ReadWriteDoc() : factor_(zoom_.GetWindowsZoomFactor()) {}

bool ReadWriteDoc::ReadDocFile(plat::Hwnd m_hWndParent, const std::u16string& Filename) {
    const std::string bytes = readDocFileBytes(Filename);
    try {
        doc_ = readJpDoc(bytes, factor_, progressTo(m_hWndParent));
    } catch (const DocFileError& e) {
        throw DocFileError(readErrorOf(Filename, e.what()));
    }
    return true;
}

void ReadWriteDoc::WriteDocFile(const std::u16string& Filename, plat::Hwnd m_hWndParent) const {
    auto progress = progressTo(m_hWndParent);
    if (progress) progress(5);
    saveDocFileBytes(Filename, writeJpDoc(doc_, factor_, progress));
    if (progress) progress(99);
}

void ReadWriteDoc::GetJpData(JpDocItems& items) const { items = doc_; }

JpDocItems ReadWriteDoc::TakeJpData() { return std::exchange(doc_, {}); }

void ReadWriteDoc::LetJpData(const JpDocItems& items) { doc_ = items; }
