#include "platform/files/checked_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/files/file_error_text.h"
#include "platform/paths/paths.h"

namespace plat {
namespace {

thread_local std::string failure;

bool failedWith(int error) {
    failure = writeFailureText(error);
    return false;
}

// A save puts a regular file at the name, so a device, FIFO or socket there
// is left as it is.
bool failedOnNoFile() {
    failure = "这不是普通文件，而是管道、设备或套接字";
    return false;
}

std::string localName(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A link is written through: the file it names is replaced and the link stays.
std::string targetOf(std::u16string_view path) {
    const QFileInfo info(qtPath(path));
    if (info.isSymLink() && !info.symLinkTarget().isEmpty()) return localName(info.symLinkTarget());
    return localName(info.filePath());
}

std::string folderOf(const std::string& target) {
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : target.substr(0, slash);
}

// What stands at the target before the save: its kind, owner, permissions
// and links. Nothing for a new file.
std::optional<struct stat> existing(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return std::nullopt;
    return st;
}

// Only a regular file the user may write is saved over. The effective ids
// decide, as they decide the write itself: root may write a read-only file.
bool mayReplace(const std::string& target, const struct stat& old) {
    if (S_ISDIR(old.st_mode)) return failedWith(EISDIR);
    if (!S_ISREG(old.st_mode)) return failedOnNoFile();
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 || failedWith(errno);
}

bool folderTakesNewFiles(const std::string& target) {
    return ::faccessat(AT_FDCWD, folderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// A new file starts with no more permissions than it ends with: an old
// target's, or those the process gives any file it creates (0666 less the
// umask, applied by open).
mode_t creationMode(const struct stat* old) { return old ? old->st_mode & 0777 : 0666; }

// The old file's owner and group where the process may give them (root both,
// an owner a group of its own); else the file is the saver's, as any file it
// makes. Before the permissions, which a change of owner may clear.
bool keepOwner(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;  // a write that takes nothing would never end
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The old file's owner and permissions first, so the bytes are never
// readable by more than the target allows; then the bytes, synced to the disk.
bool fill(int fd, std::string_view bytes, const struct stat* old) {
    if (old) keepOwner(fd, *old);
    return (!old || ::fchmod(fd, old->st_mode & 07777) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
}

// Keeps the first failure's errno; later steps' errors would hide it.
class Steps {
  public:
    bool operator()(bool ok) {
        if (!ok && error_ == 0) error_ = errno;
        return ok;
    }
    int error() const { return error_; }

  private:
    int error_ = 0;
};

// Gives name a fresh "target.XXXXXX" for which make(name) succeeds; false,
// with name empty, when make fails for another reason than a taken name.
template <typename Make>
bool nameBeside(const std::string& target, std::string& name, Make make) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        name = target + '.';
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters) - 1)];
        if (make(name)) return true;
        if (errno != EEXIST) break;
    }
    name.clear();
    return false;
}

// Links the complete unnamed file in under name: directly where the process
// may, else through its /proc entry.
bool linkUnnamed(int fd, const std::string& name) {
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Renames the complete file over the target; the temporary name is gone
// either way.
bool renameOver(const std::string& temporary, const std::string& target, Steps& step) {
    if (step(::rename(temporary.c_str(), target.c_str()) == 0)) return true;
    ::unlink(temporary.c_str());
    return failedWith(step.error());
}

// Puts the complete unnamed file in the target's place: a new target takes
// it directly; an old one is replaced by a rename from a fresh name, right
// after the link that gives that name. Empty when it cannot be linked in.
std::optional<bool> linkInPlace(int fd, const std::string& target, bool replacing, Steps& step) {
    if (!replacing && linkUnnamed(fd, target)) return true;
    std::string temporary;
    if (!nameBeside(target, temporary, [fd](const std::string& name) { return linkUnnamed(fd, name); }))
        return std::nullopt;
    return renameOver(temporary, target, step);
}

// The bytes go to a file without a name, of which a killed process leaves
// nothing. Empty when the folder's filesystem cannot do this, and the named
// way is taken.
std::optional<bool> writeUnnamed(const std::string& target, std::string_view bytes, const struct stat* old) {
    const int fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, creationMode(old));
    if (fd < 0) return std::nullopt;
    Steps step;
    const std::optional<bool> written =
        step(fill(fd, bytes, old)) ? linkInPlace(fd, target, old != nullptr, step) : failedWith(step.error());
    ::close(fd);  // the bytes are synced: nothing rests on the close
    return written;
}

// A new file of the given permissions under a fresh name "base.XXXXXX";
// -1, with name empty, when none can be made.
int createBeside(const std::string& base, mode_t mode, std::string& name) {
    int fd = -1;
    nameBeside(base, name, [&fd, mode](const std::string& fresh) {
        fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        return fd >= 0;
    });
    return fd;
}

// The bytes go to a new file under a fresh name beside the target.
bool writeNamed(const std::string& target, std::string_view bytes, const struct stat* old) {
    std::string temporary;
    const int fd = createBeside(target, creationMode(old), temporary);
    if (fd < 0) return failedWith(errno);
    Steps step;
    bool written = step(fill(fd, bytes, old));
    written = step(::close(fd) == 0) && written;
    if (written) return renameOver(temporary, target, step);
    ::unlink(temporary.c_str());
    return failedWith(step.error());
}

// A copy of old in folder under a fresh name, synced; empty, with the
// failure's errno in step, when none can be made.
std::string copyInto(const std::string& folder, const std::string& name, std::string_view old, Steps& step) {
    std::string copy;
    const int fd = createBeside(folder + '/' + name, 0600, copy);
    if (!step(fd >= 0)) return {};
    bool kept = step(writeAll(fd, old) && ::fsync(fd) == 0);
    kept = step(::close(fd) == 0) && kept;
    if (!kept) ::unlink(copy.c_str());
    return kept ? copy : std::string();
}

// The old bytes, copied before the file is rewritten: what a rewrite that
// fails, or a program killed during it, leaves the user. They go to the
// user's own folder, or where that cannot take them (a user without a home)
// to the temporary folder. Empty when neither can; the failure then names
// both folders, not the file being saved.
std::string keepCopy(const std::string& target, std::string_view old) {
    const std::string name = target.substr(target.rfind('/') + 1);
    const std::string own = localName(qtPath(userDir()));
    Steps inOwn;
    std::string copy = copyInto(own, name, old, inOwn);
    if (!copy.empty()) return copy;
    const QString temporary = QDir::tempPath();  // empty when that folder is missing
    Steps inTemporary;
    if (!temporary.isEmpty()) copy = copyInto(localName(temporary), name, old, inTemporary);
    if (copy.empty()) {
        failure = "无法在文件夹“" + own + "”中存放原文件的副本：" + writeFailureText(inOwn.error());
        if (!temporary.isEmpty()) {
            failure += "；临时文件夹“" + localName(temporary) + "”中也不行：" +
                       writeFailureText(inTemporary.error());
        } else {
            const QString named = qEnvironmentVariable("TMPDIR");
            failure +=
                "；临时文件夹“" + localName(named.isEmpty() ? QStringLiteral("/tmp") : named) + "”不存在";
        }
    }
    return copy;
}

bool readAll(int fd, std::string& bytes) {
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        bytes.append(block, static_cast<size_t>(n));
    }
}

// Room for every byte before the first is changed: a full disk fails here.
bool reserve(int fd, size_t size) {
    if (size == 0) return true;
    const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    errno = error;
    return error == 0;
}

// The file from its start holds bytes and ends after them, synced.
bool overwrite(int fd, std::string_view bytes) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes) &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// How long a save waits for another program to let go of the file.
constexpr std::chrono::seconds kLockWait{4};

// Waits until no other save rewrites the file (under any of its names) and
// keeps others waiting until this one has read, copied, written and cut it;
// the lock goes with the descriptor's close. Anyone who may read the file may
// hold its lock for as long as they like: after a few seconds the save gives
// up and says the file is in use.
bool holdAlone(int fd) {
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return failedWith(errno);
        if (std::chrono::steady_clock::now() >= until) {
            failure = "文件正被另一个程序使用，等了 " + std::to_string(kLockWait.count()) +
                      " 秒仍未释放。请稍后再保存，或用“另存为”保存到另一个文件";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The file itself takes the bytes, keeping its owner, permissions and other
// names. Its old bytes go to a copy first and back in place if the rewrite
// fails; only when even that fails does the copy stay, named to the user.
bool rewriteInPlace(const std::string& target, std::string_view bytes) {
    Steps step;
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (!step(fd >= 0)) return failedWith(step.error());
    std::string old;
    if (!holdAlone(fd)) {
        ::close(fd);
        return false;  // holdAlone has said why
    }
    if (!step(readAll(fd, old))) {
        ::close(fd);
        return failedWith(step.error());
    }
    const std::string copy = keepCopy(target, old);
    if (copy.empty()) {
        ::close(fd);
        return false;  // keepCopy has said why
    }
    const bool written = step(reserve(fd, bytes.size())) && step(overwrite(fd, bytes));
    const bool whole = written || overwrite(fd, old);
    ::close(fd);  // the bytes are synced: nothing rests on the close
    if (whole) ::unlink(copy.c_str());
    if (written) return true;
    failedWith(step.error());
    if (!whole) failure += "；原来的内容保存在“" + copy + "”";
    return false;
}

}  // namespace

std::string writeFailureText(int systemError) {
    const std::string reason = fileErrorText(systemError);
    const bool full = systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
    return full ? "磁盘已满（" + reason + "）" : reason;
}

bool writeFileWhole(std::u16string_view path, std::string_view bytes) {
    const std::string target = targetOf(path);
    const std::optional<struct stat> old = existing(target);
    if (old && !mayReplace(target, *old)) return false;
    // A replacement would split a file from its other names, and none can be
    // made in a folder that takes no new file.
    if (old && (old->st_nlink > 1 || !folderTakesNewFiles(target))) return rewriteInPlace(target, bytes);
    const struct stat* kept = old ? &*old : nullptr;
    if (const std::optional<bool> written = writeUnnamed(target, bytes, kept)) return *written;
    return writeNamed(target, bytes, kept);
}

std::string lastWriteFailure() { return failure; }

}  // namespace plat
