// Saving a file as the program does, seen from the folder it lands in: what a
// process killed mid-save leaves there, the permissions and owner of what is
// saved, and a song saved where no new file can be made. The test program
// stands in for the system calls it watches.
#include "platform/files/checked_write.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <optional>

#include "support/full_disk.h"
#include "support/ordinary_user.h"
#include "support/scoped_env.h"

namespace {

std::atomic<int> umaskCalls{0};

// The step of a save after which a child process saving is killed.
enum class KillAfter { Nothing, Write, Sync };
std::atomic<KillAfter> killAfter{KillAfter::Nothing};
// As on a filesystem that makes no unnamed files.
std::atomic<bool> noUnnamedFiles{false};
// The permissions of the last file made, as it was made.
std::atomic<mode_t> madeWithMode{0};
// A disk that fills once half the bytes of one write to the file of this
// inode are in; the next write to it finds no room, and later ones do.
std::atomic<ino_t> fillsDuring{0};
// A save slowed once it has written its bytes into the file of this inode:
// it tells this pipe and waits a second before it goes on.
std::atomic<ino_t> slowAfterWriting{0};
int slowedSaveTells = -1;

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
    const int fd = real(path, flags, mode);
    struct stat st {};
    if (fd >= 0 && ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) && ::fstat(fd, &st) == 0)
        madeWithMode = st.st_mode & 07777;
    return fd;
}

extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
    static const auto real = next<ssize_t(int, const void*, size_t)>("write");
    static std::atomic<bool> halfIn{false};
    struct stat st {};
    if (fillsDuring != 0 && ::fstat(fd, &st) == 0 && st.st_ino == fillsDuring) {
        if (!halfIn.exchange(true)) return real(fd, bytes, size / 2);
        fillsDuring = 0;
        halfIn = false;
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = real(fd, bytes, size);
    if (killAfter == KillAfter::Write) ::raise(SIGKILL);
    if (slowAfterWriting != 0 && ::fstat(fd, &st) == 0 && st.st_ino == slowAfterWriting) {
        slowAfterWriting = 0;
        real(slowedSaveTells, "w", 1);
        ::sleep(1);
    }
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
            // Never readable by more than the saved file, even while it is written.
            EXPECT_EQ(madeWithMode & ~c.after, 0u) << std::oct << madeWithMode;
            EXPECT_EQ(QFileInfo(link).isSymLink(), c.throughLink);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.throughLink ? 2 : 1);
        }
    }
    noUnnamedFiles = false;
}

TEST(CheckedWrite, ASongRootSavesStaysItsOwners) {
    const passwd* user = ::getpwnam("nobody");
    if (::geteuid() != 0 || !user) GTEST_SKIP() << "only root may save a file as another user's";
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
        noUnnamedFiles = !unnamed;
        QTemporaryDir dir;
        const QString path = dir.filePath("song.JpRtf");
        ASSERT_TRUE(save(path, "old"));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        EXPECT_TRUE(save(path, "new"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, user->pw_uid);
        EXPECT_EQ(st.st_gid, user->pw_gid);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(bytesOf(path), "new");
    }
    noUnnamedFiles = false;
}

// A song in a folder the user may not write, or one with a second name (a
// hard link), takes the new bytes itself: it keeps its owner, permissions and
// other names, and a disk full before or during the rewrite leaves the old
// song.
TEST(CheckedWrite, ASongThatCannotBeReplacedIsRewrittenWhereItIs) {
    enum class Disk { HasRoom, FillsDuringTheRewrite, IsFull };
    const struct {
        const char* what;
        bool readOnlyFolder;
        bool secondName;
        Disk disk;
    } cases[] = {
        {"a song the user may write, in a folder the user may not", true, false, Disk::HasRoom},
        {"the same, the disk filling during the rewrite", true, false, Disk::FillsDuringTheRewrite},
        {"the same on a full disk", true, false, Disk::IsFull},
        {"a song with a second name", false, true, Disk::HasRoom},
        {"the same, the disk filling during the rewrite", false, true, Disk::FillsDuringTheRewrite},
    };
    const QByteArray old = song('o');
    const QByteArray longer = song('n') + song('n');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        std::optional<full_disk::SmallFilesystem> disk;
        // A full disk of its own needs the right to mount, as root has.
        if (c.disk == Disk::IsFull && !disk.emplace("size=4m").mounted()) continue;
        const QString folder = (disk ? disk->path() : dir.path()) + "/songs";
        QTemporaryDir home;  // the user's own data folder
        ASSERT_TRUE(QDir().mkdir(folder));
        for (const QString& open : {dir.path(), folder, home.path()})
            ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
        const ScopedEnv userFolder("SORVELA_HOME", home.path().toUtf8().constData());
        const QString path = folder + "/song.JpRtf";
        const QString second = folder + "/second name.JpRtf";
        ASSERT_TRUE(save(path, old));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        if (c.secondName) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
        }
        if (c.readOnlyFolder) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        }
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        if (disk) disk->fill();

        const std::optional<std::string> said = ordinary_user::run([&] {
            if (c.disk == Disk::FillsDuringTheRewrite) fillsDuring = before.st_ino;
            return save(path, longer) ? std::string("saved") : plat::lastWriteFailure();
        });
        ::chmod(QFile::encodeName(folder).constData(), 0777);
        if (!said) GTEST_SKIP() << "there is no ordinary user to save as";

        const bool saved = c.disk == Disk::HasRoom;
        EXPECT_EQ(*said, saved ? "saved" : "磁盘已满（设备中已没有剩余空间）");
        EXPECT_TRUE(bytesOf(path) == (saved ? longer : old));
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), names);
        // The copy of the old bytes is gone once the song is whole.
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// The old song saved at path, and given a second name: a save rewrites it in place.
void saveWithASecondName(const QString& path, const QString& second) {
    ASSERT_TRUE(save(path, song('o')));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
}

// Two editors saving one song that has a second name, each rewriting it in
// place, one of them slowed between writing its bytes and cutting the file to
// their length: the song is then the other's, whole, not one song followed by
// the tail of the other.
TEST(CheckedWrite, TwoSavesRewritingOneSongInPlaceTakeTurns) {
    QTemporaryDir dir, home;
    const ScopedEnv userFolder("SORVELA_HOME", home.path().toUtf8().constData());
    const QString path = dir.filePath("song.JpRtf");
    ASSERT_NO_FATAL_FAILURE(saveWithASecondName(path, dir.filePath("second.JpRtf")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    const QByteArray slowed = song('s') + song('s'), other = song('n');
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        slowedSaveTells = told[1];
        slowAfterWriting = st.st_ino;
        ::_exit(save(path, slowed) ? 0 : 1);
    }
    char mid = 0;
    ASSERT_EQ(::read(told[0], &mid, 1), 1) << "the slowed save has written its bytes";
    EXPECT_TRUE(save(path, other));
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(told[0]);
    ::close(told[1]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(bytesOf(path) == other) << bytesOf(path).size() << " bytes";
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Anyone who may read a song may lock it, as flock(1) does, for as long as
// they like: a save rewriting it in place gives up after a few seconds and
// says the file is in use, leaving it and the user's folder as they were.
TEST(CheckedWrite, ASaveRewritingASongAnotherProgramHoldsGivesUpAndSaysSo) {
    QTemporaryDir dir, home;
    const ScopedEnv userFolder("SORVELA_HOME", home.path().toUtf8().constData());
    const QString path = dir.filePath("song.JpRtf");
    ASSERT_NO_FATAL_FAILURE(saveWithASecondName(path, dir.filePath("second.JpRtf")));
    const int held = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(save(path, song('n')));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_NE(plat::lastWriteFailure().find("正被另一个程序使用"), std::string::npos)
        << plat::lastWriteFailure();
    ::close(held);
    EXPECT_TRUE(bytesOf(path) == song('o'));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(save(path, song('n')));
    EXPECT_TRUE(bytesOf(path) == song('n'));
}

}  // namespace
