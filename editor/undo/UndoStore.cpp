/*
 * Stores bytes at given offsets in an unlinked temporary file, or in a vector when there is no
 * file. A negative fd_ is the switch between the two, and both reading and writing test it. When a
 * file write fails, the earlier contents are copied to memory, the same write is repeated there,
 * and the store stays in memory from then on. size_ is the highest end written and bounds each
 * read.
 */
#include "editor/undo/UndoStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// An unnamed file in the temporary folder: unlinked at once, so it goes away
// with the process whatever happens to it.
int openAnonymousFile() {
    const QByteArray dir = QDir::tempPath().toLocal8Bit();
#ifdef O_TMPFILE
    const int fd = ::open(dir.constData(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
#endif
    QByteArray pattern = dir + "/sorvela-undo-XXXXXX";
    // mkostemp fills in the X characters in place, so pattern then holds the real name for unlink.
    const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (named >= 0) ::unlink(pattern.constData());
    return named;
}

bool writeAll(int fd, int64_t pos, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        // A write may be partial: if 4 of 10 bytes go out, the loop goes on with 6 at pos + 4.
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), pos);
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
        pos += n;
    }
    return true;
}

bool readAll(int fd, int64_t pos, std::span<uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), pos);
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
        pos += n;
    }
    return true;
}

}  // namespace

UndoStore::UndoStore(Backing backing) {
    if (backing == Backing::File) fd_ = openAnonymousFile();
}

UndoStore::~UndoStore() {
    if (fd_ >= 0) ::close(fd_);
}

void UndoStore::write(int64_t pos, std::span<const uint8_t> bytes) {
    if (pos < 0) throw std::out_of_range("undo log position");
    // size_ has not grown yet, so the move copies only what earlier writes completed.
    if (fd_ >= 0 && !writeAll(fd_, pos, bytes)) moveToMemory();
    if (fd_ < 0) {
        const auto end = static_cast<size_t>(pos) + bytes.size();
        if (memory_.size() < end) memory_.resize(end);
        std::copy(bytes.begin(), bytes.end(), memory_.begin() + pos);
    }
    size_ = std::max(size_, pos + static_cast<int64_t>(bytes.size()));
}

void UndoStore::read(int64_t pos, std::span<uint8_t> bytes) const {
    if (pos < 0 || pos + static_cast<int64_t>(bytes.size()) > size_)
        throw std::runtime_error("undo log read outside its data");
    if (fd_ >= 0) {
        if (!readAll(fd_, pos, bytes)) throw std::runtime_error("undo log file cannot be read");
        return;
    }
    std::memcpy(bytes.data(), memory_.data() + pos, bytes.size());
}

void UndoStore::moveToMemory() {
    std::vector<uint8_t> copy(static_cast<size_t>(size_));
    // Read before any member changes, so a failure leaves the store on its file.
    if (!readAll(fd_, 0, copy)) throw std::runtime_error("undo log file cannot be read");
    memory_ = std::move(copy);
    ::close(fd_);
    fd_ = -1;
}
