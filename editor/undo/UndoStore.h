// The bytes of the undo log: an anonymous temporary file that the system
// deletes when the process lets go of it, or memory when no such file can be
// made. A file that stops taking writes (a full disk) hands its contents over
// to memory, so an edit never fails half-recorded because of the log.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class UndoStore {
  public:
    enum class Backing { File, Memory };

    // A temporary file, falling back to memory; Memory keeps the log in memory.
    explicit UndoStore(Backing backing = Backing::File);
    ~UndoStore();
    UndoStore(const UndoStore&) = delete;
    UndoStore& operator=(const UndoStore&) = delete;

    // Positions are 0-based byte offsets.
    void write(int64_t pos, std::span<const uint8_t> bytes);
    // Throws std::runtime_error when the bytes were never written.
    void read(int64_t pos, std::span<uint8_t> bytes) const;

    bool inMemory() const { return fd_ < 0; }

  private:
    void moveToMemory();

    int fd_ = -1;
    int64_t size_ = 0;  // bytes written so far (the highest end reached)
    std::vector<uint8_t> memory_;
};
