#include "tools/files/ReadWriteDoc.h"

#include <QFile>
#include <QSaveFile>

#include "platform/paths/paths.h"
#include "platform/text/text.h"
#include "tools/files/DocFileError.h"
#include "tools/files/JpDocFormat.h"
#include "tools/records/Enums.h"

namespace {

JpDocProgress progressTo(plat::Hwnd hwnd) {
    if (hwnd == 0) return {};
    return [hwnd](int32_t percent) {
        plat::sendMessage(hwnd, EM_RunPre, 0, reinterpret_cast<plat::LParam>(&percent));
        plat::pumpNonInputEvents();
    };
}

QString qtPath(const std::u16string& name) { return QString::fromStdU16String(plat::normalizePath(name)); }

}  // namespace

ReadWriteDoc::ReadWriteDoc() : factor_(zoom_.GetWindowsZoomFactor()) {}

bool ReadWriteDoc::ReadDocFile(plat::Hwnd m_hWndParent, const std::u16string& Filename) {
    if (!plat::fileExists(Filename)) throw DocFileError("文件未找到: " + plat::utf8(Filename));
    QFile file(qtPath(Filename));
    if (!file.open(QIODevice::ReadOnly)) throw DocFileError("无法打开文件: " + plat::utf8(Filename));
    QByteArray bytes = file.readAll();
    auto progress = progressTo(m_hWndParent);
    doc_ = readJpDoc(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), factor_,
                     progress);
    return true;
}

void ReadWriteDoc::WriteDocFile(const std::u16string& Filename, plat::Hwnd m_hWndParent) const {
    auto progress = progressTo(m_hWndParent);
    if (progress) progress(5);
    std::string bytes = writeJpDoc(doc_, factor_, progress);
    QSaveFile file(qtPath(Filename));
    bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.commit();
    if (!written) throw DocFileError("无法保存文件: " + plat::utf8(Filename));
    if (progress) progress(99);
}

void ReadWriteDoc::GetJpData(JpDocItems& items) const { items = doc_; }

void ReadWriteDoc::LetJpData(const JpDocItems& items) { doc_ = items; }
