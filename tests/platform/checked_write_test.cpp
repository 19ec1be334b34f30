// Saving a file as the program does, seen from the folder it lands in: what a
// process killed mid-save leaves there, and the permissions of what is saved.
// The test program stands in for the system calls it watches.
#include "platform/files/checked_write.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <optional>

namespace {

std::atomic<int> umaskCalls{0};

// The step of a save after which a child process saving is killed.
enum class KillAfter { Nothing, Write, Sync };
std::atomic<KillAfter> killAfter{KillAfter::Nothing};
// As on a filesystem that makes no unnamed files.
std::atomic<bool> noUnnamedFiles{false};

template <typename Function>
Function* next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Every change of the process-wide mask counted: a thread creating a file
// while it is changed would give that file the wrong permissions.
extern "C" mode_t umask(mode_t mask) {
    ++umaskCalls;
    static const auto real = next<mode_t(mode_t)>("umask");
    return real(mask);
}

extern "C" int open(const char* path, int flags, ...) {
    static const auto real = next<int(const char*, int, ...)>("open");
    if (noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    return real(path, flags, mode);
}

extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
    static const auto real = next<ssize_t(int, const void*, size_t)>("write");
    const ssize_t written = real(fd, bytes, size);
    if (killAfter == KillAfter::Write) ::raise(SIGKILL);
    return written;
}

extern "C" int fsync(int fd) {
    static const auto real = next<int(int)>("fsync");
    const int synced = real(fd);
    if (killAfter == KillAfter::Sync) ::raise(SIGKILL);
    return synced;
}

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

bool save(const QString& path, const QByteArray& bytes) {
    return plat::writeFileWhole(path.toStdU16String(),
                                std::string_view(bytes.constData(), size_t(bytes.size())));
}

// A song of 1.2 MB, its old and its new version differing in every line.
QByteArray song(char version) {
    QByteArray line(79, version);
    line += '\n';
    return line.repeated(15000);
}

TEST(CheckedWrite, ASaveKilledMidWriteLeavesTheOldSongAndNothingBesideIt) {
    const QByteArray old = song('o');
    for (const KillAfter point : {KillAfter::Write, KillAfter::Sync}) {
        SCOPED_TRACE(point == KillAfter::Write ? "killed once the bytes are written"
                                               : "killed once they are synced");
        QTemporaryDir dir;
        const QString path = dir.filePath("song.JpRtf");
        ASSERT_TRUE(save(path, old));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            killAfter = point;
            save(path, song('n'));
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(),
                  "song.JpRtf");
        EXPECT_TRUE(bytesOf(path) == old);
    }
}

TEST(CheckedWrite, SavedFilesKeepTheirPermissionsWithoutTouchingTheMask) {
    const struct {
        const char* what;
        mode_t mask;
        std::optional<mode_t> before;  // the old file's permissions; none: a new file
        bool throughLink;
        mode_t after;
    } cases[] = {
        {"a new file, usual mask", 022, std::nullopt, false, 0644},
        {"a new file, private mask", 077, std::nullopt, false, 0600},
        {"a new file, group-writable mask", 002, std::nullopt, false, 0664},
        {"an old file only its owner reads", 022, 0600, false, 0600},
        {"an old executable file", 077, 0755, false, 0755},
        {"an old file saved through a link", 022, 0640, true, 0640},
    };
    for (const bool unnamed : {true, false}) {
        noUnnamedFiles = !unnamed;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (unnamed ? "" : ", named temporary file"));
            QTemporaryDir dir;
            const QString file = dir.filePath("song.JpRtf");
            if (c.before) {
                ASSERT_TRUE(save(file, "old"));
                ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), *c.before), 0);
            }
            const QString link = dir.filePath("link.JpRtf");
            if (c.throughLink) {
                ASSERT_TRUE(QFile::link(file, link));
            }
            const mode_t oldMask = ::umask(c.mask);
            umaskCalls = 0;
            const bool saved = save(c.throughLink ? link : file, "new");
            const int changes = umaskCalls;
            ::umask(oldMask);
            EXPECT_TRUE(saved);
            EXPECT_EQ(changes, 0);
            EXPECT_EQ(bytesOf(file), "new");
            EXPECT_EQ(modeOf(file), c.after);
            EXPECT_EQ(QFileInfo(link).isSymLink(), c.throughLink);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.throughLink ? 2 : 1);
        }
    }
    noUnnamedFiles = false;
}

}  // namespace
