// Memory for the document's large arrays. A block of 2 MB or more is mapped
// on its own, aligned to 2 MB and marked for huge pages where the system
// offers them, so that first filling tens of megabytes takes a page fault per
// 2 MB instead of one per 4 KB. The last one released is kept for the next
// large array, its pages free for the system to take back; the others go back
// at once. Smaller blocks come from the ordinary heap. The memory is not
// initialised.
#pragma once

#include <cstddef>
#include <limits>
#include <new>

namespace plat {

// Throws std::bad_alloc when the memory cannot be had.
void* allocateLarge(std::size_t bytes);
// Releases a block of allocateLarge with the size it was asked for.
void releaseLarge(void* block, std::size_t bytes) noexcept;

// A standard allocator over allocateLarge, for containers of large arrays.
template <class T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocateLarge(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { releaseLarge(p, n * sizeof(T)); }

    friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
};

}  // namespace plat
