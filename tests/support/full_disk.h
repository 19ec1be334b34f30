// Disks that take no more: a cap on the size of every file this process
// writes, and a small filesystem of its own filled to the last byte.
#pragma once

#include <sys/mount.h>
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>
#include <csignal>

namespace full_disk {

// Caps the size of every file this process writes, as a full disk would.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = old_;
        capped.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

// A small memory filesystem mounted over a temporary folder (this needs the
// right to mount, as root has). fill() takes its last free byte.
class SmallFilesystem {
  public:
    explicit SmallFilesystem(const char* size = "size=256k")
        : mounted_(::mount("tmpfs", dir_.path().toUtf8().constData(), "tmpfs", 0, size) == 0) {}
    ~SmallFilesystem() {
        if (mounted_) ::umount2(dir_.path().toUtf8().constData(), MNT_DETACH);
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    static constexpr const char* kFiller = "filler";

    void fill() const {
        QFile filler(dir_.filePath(kFiller));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("f", 1) == 1) {
        }
    }

  private:
    QTemporaryDir dir_;
    bool mounted_;
};

}  // namespace full_disk
