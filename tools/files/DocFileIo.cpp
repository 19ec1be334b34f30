#include "tools/files/DocFileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "platform/files/checked_write.h"
#include "platform/files/file_error_text.h"
#include "platform/paths/paths.h"
#include "platform/text/text.h"
#include "tools/files/DocFileError.h"

std::string readDocFileBytes(const std::u16string& name) {
    if (plat::folderExists(name)) throw DocFileError("“" + plat::utf8(name) + "”是文件夹，不是文档。");
    if (plat::specialFileExists(name)) throw DocFileError(notAFileText(name));
    if (!plat::fileExists(name)) throw DocFileError("文件未找到: " + plat::utf8(name));
    // Opened by the system itself, whose error gives the reason in the words a
    // failed save uses.
    const int fd = ::open(QFile::encodeName(plat::qtPath(name)).constData(), O_RDONLY | O_CLOEXEC);
    const int opened = fd < 0 ? errno : 0;
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) ::close(fd);
        throw DocFileError("无法打开文件“" + plat::utf8(name) + "”：" +
                           (opened ? plat::fileErrorText(opened) : file.errorString().toStdString()));
    }
    // Read in place, without a second copy of a large file.
    std::string bytes(static_cast<size_t>(std::max<qint64>(file.size(), 0)), '\0');
    const qint64 got = file.read(bytes.data(), static_cast<qint64>(bytes.size()));
    if (got < 0)
        throw DocFileError("无法读取文件“" + plat::utf8(name) + "”：" + file.errorString().toStdString());
    bytes.resize(static_cast<size_t>(got));
    // A file that grew, or one that tells no size, is read to its end.
    const QByteArray rest = file.readAll();
    bytes.append(rest.constData(), static_cast<size_t>(rest.size()));
    return bytes;
}

void saveDocFileBytes(const std::u16string& name, std::string_view bytes) {
    if (!plat::writeFileWhole(name, bytes))
        throw DocFileError("无法保存文件“" + plat::utf8(name) + "”：" + plat::lastWriteFailure());
}

std::string notAFileText(const std::u16string& name) {
    return "“" + plat::utf8(name) + "”不是普通文件（而是管道、设备或指向它们的链接），不能作为文档打开。";
}

std::string readErrorOf(const std::u16string& name, const std::string& reason) {
    return "无法读取文档“" + plat::utf8(name) + "”：" + reason;
}
