#include "platform/memory/large_buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace plat {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

bool isLarge(std::size_t bytes) { return bytes >= kHugePage; }

}  // namespace

void* allocateLarge(std::size_t bytes) {
    if (!isLarge(bytes)) {
        void* block = std::malloc(bytes == 0 ? 1 : bytes);
        if (block == nullptr) throw std::bad_alloc();
        return block;
    }
    if (bytes > std::numeric_limits<std::size_t>::max() - 2 * kHugePage) throw std::bad_alloc();
    const std::size_t size = roundUp(bytes, kHugePage);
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

void releaseLarge(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (isLarge(bytes))
        munmap(block, roundUp(bytes, kHugePage));
    else
        std::free(block);
}

}  // namespace plat
