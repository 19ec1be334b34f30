/*
 * Locates the program's folders and files, and fills the user folder from the read-only data on
 * demand. Folder functions read the environment and the disk anew at each call, so a changed
 * variable takes effect at once. userFile ties the user and data folders together, and
 * userFileToRead adds a fallback to it. The one thing remembered between calls is the set of
 * failed copies already reported.
 */
#include "platform/paths/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <mutex>
#include <set>

#include "platform/dialogs/dialogs.h"
#include "platform/files/checked_write.h"
#include "platform/text/text.h"

namespace plat {
namespace {

constexpr std::u16string_view kSongFolder = u"歌曲";

// The length is passed along, so the view needs no terminating zero; QString copies the
// characters.
QString qstr(std::u16string_view s) { return QString(reinterpret_cast<const QChar*>(s.data()), s.size()); }

std::u16string ustr(const QString& s) { return s.toStdU16String(); }

// Unset and blank variables both come out empty, so callers need only test isEmpty.
QString envPath(const char* name) { return qEnvironmentVariable(name).trimmed(); }

// A copy that cannot be made is tried again at each use; the user hears of it
// once a run.
void tellCopyFailed(const std::u16string& target, const std::string& reason) {
    static std::mutex lock;
    static std::set<std::u16string> told;
    {
        // The lock covers only the set and is released before the message box, so an open box does
        // not hold up another thread.
        const std::lock_guard<std::mutex> guard(lock);
        if (!told.insert(target).second) return;
    }
    msgBox(u"无法建立文件“" + target + u"”：" + utf16(reason) + u"。暂时使用程序自带的副本。",
           MbIconExclamation);
}

}  // namespace

std::u16string normalizePath(std::u16string_view path) {
    std::u16string out(path);
    std::replace(out.begin(), out.end(), u'\\', u'/');
    return out;
}

QString qtPath(std::u16string_view path) { return QString::fromStdU16String(normalizePath(path)); }

// "a\b/" and "/c" give "a/b/c". A dir of "/" is stripped to nothing and the added separator
// restores the root; an empty name leaves a trailing "/".
std::u16string joinPath(std::u16string_view dir, std::u16string_view name) {
    std::u16string d = normalizePath(dir);
    std::u16string n = normalizePath(name);
    while (!d.empty() && d.back() == u'/') d.pop_back();
    size_t skip = n.find_first_not_of(u'/');
    n.erase(0, skip == std::u16string::npos ? n.size() : skip);
    return d + u"/" + n;
}

std::u16string dataDir() {
    const QString installed = QCoreApplication::applicationDirPath() + "/../share/sorvela";
    if (QFileInfo(installed).isDir()) return ustr(QDir::cleanPath(installed));
    return ustr(QStringLiteral(SORVELA_SOURCE_DATA));
}

std::u16string userDir() {
    QString dir = envPath("SORVELA_HOME");
    if (dir.isEmpty()) {
        // XDG: a relative XDG_DATA_HOME is invalid and ignored.
        const QString xdg = envPath("XDG_DATA_HOME");
        // An empty variable is not an absolute path either, so it takes the home branch too.
        dir = (QDir::isAbsolutePath(xdg) ? xdg : QDir::homePath() + "/.local/share") + "/sorvela";
    }
    QDir().mkpath(dir);
    return ustr(dir);
}

std::u16string userFile(std::u16string_view name) {
    const std::u16string path = joinPath(userDir(), name);
    const QString target = qstr(path);
    // Whatever already exists under the name is left alone, so the user's changes are never
    // overwritten.
    if (QFileInfo::exists(target)) return path;
    QFile source(qstr(joinPath(dataDir(), name)));
    if (!QFileInfo(source.fileName()).isFile()) return path;
    // The name may hold sub-folders that the user folder lacks so far.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Whole or not at all: a part of the copy would pass for the user's own
    // file for good. Written anew, the copy is the user's to change, where the
    // installed data is read-only.
    if (!source.open(QIODevice::ReadOnly)) {
        tellCopyFailed(path, source.errorString().toStdString());
    } else {
        const QByteArray bytes = source.readAll();
        if (!writeFileWhole(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))))
            tellCopyFailed(path, lastWriteFailure());
    }
    return path;
}

std::u16string userFileToRead(std::u16string_view name) {
    const std::u16string path = userFile(name);
    const std::u16string shipped = joinPath(dataDir(), name);
    // userFile returns the same path whether or not its copy worked, so the disk is asked again.
    // With neither file present, the user's path is returned.
    return !QFileInfo::exists(qstr(path)) && QFileInfo(qstr(shipped)).isFile() ? shipped : path;
}

std::u16string songDir() {
    QString base = envPath("SORVELA_HOME");
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty()) base = QDir::homePath();
    const QString dir = base + "/" + qstr(kSongFolder);
    QDir().mkpath(dir);
    return ustr(dir);
}

std::u16string earlierSongDir() {
    const std::u16string earlier = joinPath(userDir(), kSongFolder);
    // The canonical path is empty for a missing folder and resolves links, so two routes to one
    // folder compare equal. With SORVELA_HOME set both names meet in the same folder, and the
    // result is "".
    const QString found = QFileInfo(qstr(earlier)).canonicalFilePath();
    // An empty folder, which the open dialog of earlier versions made on its own, holds nothing to reach.
    if (found.isEmpty() || QDir(found).isEmpty() || found == QFileInfo(qstr(songDir())).canonicalFilePath())
        return {};
    return earlier;
}

std::u16string desktopDir() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt may name a desktop folder that is not there.
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return ustr(desktop);
    return ustr(QDir::homePath());
}

bool fileExists(std::u16string_view path) {
    if (path.empty()) return false;
    const QFileInfo info(qstr(normalizePath(path)));
    return info.exists() && info.isFile();
}

bool folderExists(std::u16string_view path) {
    return !path.empty() && QFileInfo(qstr(normalizePath(path))).isDir();
}

bool specialFileExists(std::u16string_view path) {
    if (path.empty()) return false;
    const QFileInfo info(qstr(normalizePath(path)));
    // exists follows links, so a broken link gives false.
    return info.exists() && !info.isFile() && !info.isDir();
}

}  // namespace plat
