#include "platform/files/checked_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/paths/paths.h"

namespace plat {
namespace {

thread_local std::string failure;

bool failedWith(int error) {
    failure = writeFailureText(error);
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

// An existing target keeps its permissions; a new file takes those the
// process gives any file it creates (0666 less the umask, applied by open).
std::optional<mode_t> existingMode(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return std::nullopt;
    return st.st_mode & 07777;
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

// The permissions first, so the bytes are never readable by more than the
// target allows; then the bytes, synced to the disk.
bool fill(int fd, std::string_view bytes, std::optional<mode_t> mode) {
    return (!mode || ::fchmod(fd, *mode) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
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
std::optional<bool> writeUnnamed(const std::string& target, std::string_view bytes,
                                 std::optional<mode_t> mode) {
    const int fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return std::nullopt;
    Steps step;
    const std::optional<bool> written = step(fill(fd, bytes, mode))
                                            ? linkInPlace(fd, target, mode.has_value(), step)
                                            : failedWith(step.error());
    ::close(fd);  // the bytes are synced: nothing rests on the close
    return written;
}

// The bytes go to a new file under a fresh name beside the target.
bool writeNamed(const std::string& target, std::string_view bytes, std::optional<mode_t> mode) {
    int fd = -1;
    std::string temporary;
    const auto create = [&fd](const std::string& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0;
    };
    if (!nameBeside(target, temporary, create)) return failedWith(errno);
    Steps step;
    bool written = step(fill(fd, bytes, mode));
    written = step(::close(fd) == 0) && written;
    if (written) return renameOver(temporary, target, step);
    ::unlink(temporary.c_str());
    return failedWith(step.error());
}

}  // namespace

std::string writeFailureText(int systemError) {
    const std::string reason = std::strerror(systemError);
    const bool full = systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
    return full ? "磁盘已满（" + reason + "）" : reason;
}

bool writeFileWhole(std::u16string_view path, std::string_view bytes) {
    const std::string target = targetOf(path);
    const std::optional<mode_t> mode = existingMode(target);
    if (const std::optional<bool> written = writeUnnamed(target, bytes, mode)) return *written;
    return writeNamed(target, bytes, mode);
}

std::string lastWriteFailure() { return failure; }

}  // namespace plat
