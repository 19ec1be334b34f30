/*
 * Checks a file's size before opening it, then asks for one byte more than the limit, so the read
 * itself shows whether the file was too long.
 */
#include "platform/files/bounded_read.h"

#include <QFile>
#include <QFileInfo>

#include "platform/paths/paths.h"

namespace plat {

std::optional<std::string> readBoundedFile(std::u16string_view path, std::size_t limit) {
    // fileTooLarge is false for a missing path too, so existence needs its own check.
    if (!fileExists(path) || fileTooLarge(path, limit)) return std::nullopt;
    QFile file(qtPath(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // A file that grew past the bound since it was measured is refused too.
    const QByteArray bytes = file.read(static_cast<qint64>(limit) + 1);
    if (static_cast<std::size_t>(bytes.size()) > limit) return std::nullopt;
    return bytes.toStdString();
}

bool fileTooLarge(std::u16string_view path, std::size_t limit) {
    const QFileInfo info(qtPath(path));
    // Exactly limit bytes still passes, as in readBoundedFile.
    return info.isFile() && static_cast<std::size_t>(info.size()) > limit;
}

std::u16string tooLargeText(std::u16string_view path, std::u16string_view instead) {
    // The shift turns bytes into megabytes: 4194304 >> 20 gives 4.
    return u"文件“" + std::u16string(path) + u"”太大（超过 " +
           QString::number(kOwnFileLimit >> 20).toStdU16String() + u" MB），不像是本程序写的，没有读取。" +
           std::u16string(instead) + u"文件保持原样。";
}

}  // namespace plat
