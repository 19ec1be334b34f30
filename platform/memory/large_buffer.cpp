#include "platform/memory/large_buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace plat {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// The largest released block kept for reuse.
constexpr std::size_t kMaxSpare = std::size_t{512} << 20;

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

bool isLarge(std::size_t bytes) { return bytes >= kHugePage; }

// The last large block released, kept for the next large array: a document
// opened after another, or saved again, then fills memory already mapped
// instead of fresh pages the system must clear. Its pages are lent back to
// the system, which takes them only when it runs short.
struct Spare {
    void* block = nullptr;
    std::size_t size = 0;
};

std::mutex spareMutex;
Spare spare;

// The spare block cut to size, when it is large enough and not more than twice that.
void* takeSpare(std::size_t size) {
    Spare taken;
    {
        const std::lock_guard<std::mutex> lock(spareMutex);
        if (spare.block == nullptr || spare.size < size || spare.size > 2 * size) return nullptr;
        taken = std::exchange(spare, Spare{});
    }
    if (taken.size > size) munmap(static_cast<char*>(taken.block) + size, taken.size - size);
    return taken.block;
}

void keepSpare(void* block, std::size_t size) {
    madvise(block, size, MADV_FREE);
    Spare old;
    {
        const std::lock_guard<std::mutex> lock(spareMutex);
        old = std::exchange(spare, Spare{block, size});
    }
    if (old.block != nullptr) munmap(old.block, old.size);
}

void* mapAligned(std::size_t size) {
    // Map a huge page more than needed and keep the aligned part, so that
    // every 2 MB of the block can be one huge page.
    void* mapped =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = roundUp(start, kHugePage);
    if (aligned > start) munmap(mapped, aligned - start);
    if (const std::size_t tail = start + kHugePage - aligned; tail > 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    // Only a hint: where huge pages are off, the block works with small ones.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* allocateLarge(std::size_t bytes) {
    if (!isLarge(bytes)) {
        void* block = std::malloc(bytes == 0 ? 1 : bytes);
        if (block == nullptr) throw std::bad_alloc();
        return block;
    }
    if (bytes > std::numeric_limits<std::size_t>::max() - 2 * kHugePage) throw std::bad_alloc();
    const std::size_t size = roundUp(bytes, kHugePage);
    if (void* reused = takeSpare(size)) return reused;
    return mapAligned(size);
}

void releaseLarge(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (!isLarge(bytes)) {
        std::free(block);
        return;
    }
    const std::size_t size = roundUp(bytes, kHugePage);
    if (size <= kMaxSpare)
        keepSpare(block, size);
    else
        munmap(block, size);
}

}  // namespace plat
