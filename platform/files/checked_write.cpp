#include "platform/files/checked_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// The target's own permissions, or those a new file gets.
mode_t modeFor(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

// Syncs the written file, then puts it in the target's place; the temporary
// file is gone either way.
bool commit(const std::string& temporary, const std::string& target) {
    Steps step;
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    bool done = step(fd >= 0) && step(::fsync(fd) == 0);
    if (fd >= 0) done = step(::close(fd) == 0) && done;
    done = done && step(::chmod(temporary.c_str(), modeFor(target)) == 0) &&
           step(::rename(temporary.c_str(), target.c_str()) == 0);
    if (done) return true;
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
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failedWith(errno);
    Steps step;
    bool written = step(writeAll(fd, bytes));
    written = step(::close(fd) == 0) && written;
    if (written) return commit(temporary, target);
    ::unlink(temporary.c_str());
    return failedWith(step.error());
}

bool replaceWithWritten(std::u16string_view temporary, std::u16string_view path) {
    return commit(localName(qtPath(temporary)), targetOf(path));
}

std::string lastWriteFailure() { return failure; }

}  // namespace plat
