// Memory for large arrays: blocks of every size hold what is written to them,
// the large ones aligned for huge pages, and containers grow through them.
#include "platform/memory/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

TEST(LargeBuffer, BlocksOfEverySizeHoldTheirBytes) {
    for (size_t bytes :
         {size_t{0}, size_t{1}, size_t{4096}, kHugePage - 1, kHugePage, kHugePage + 1, 7 * kHugePage}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(plat::allocateLarge(bytes));
        ASSERT_NE(block, nullptr);
        if (bytes >= kHugePage) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kHugePage, 0u);
        }
        if (bytes > 0) {
            std::memset(block, 0xA5, bytes);
            EXPECT_EQ(block[0], 0xA5);
            EXPECT_EQ(block[bytes - 1], 0xA5);
        }
        plat::releaseLarge(block, bytes);
    }
    EXPECT_THROW(plat::allocateLarge(std::numeric_limits<size_t>::max()), std::bad_alloc);
    plat::releaseLarge(nullptr, kHugePage);
}

// The last large block released serves the next one of about its size, cut to
// that size, and holds what is written to it again.
TEST(LargeBuffer, AReleasedBlockServesTheNextOfAboutItsSize) {
    auto* first = static_cast<unsigned char*>(plat::allocateLarge(8 * kHugePage));
    std::memset(first, 1, 8 * kHugePage);
    plat::releaseLarge(first, 8 * kHugePage);
    auto* again = static_cast<unsigned char*>(plat::allocateLarge(5 * kHugePage));
    EXPECT_EQ(again, first);
    std::memset(again, 2, 5 * kHugePage);
    EXPECT_EQ(again[5 * kHugePage - 1], 2);
    plat::releaseLarge(again, 5 * kHugePage);
    // A far larger ask maps a block of its own, and so does a far smaller one.
    void* larger = plat::allocateLarge(11 * kHugePage);
    EXPECT_NE(larger, first);
    plat::releaseLarge(larger, 11 * kHugePage);
    void* smaller = plat::allocateLarge(2 * kHugePage);
    EXPECT_NE(smaller, larger);
    plat::releaseLarge(smaller, 2 * kHugePage);
}

TEST(LargeBuffer, AVectorGrowsAcrossTheHugePageSize) {
    std::vector<int32_t, plat::LargeAllocator<int32_t>> values;
    const auto count = static_cast<int32_t>(3 * kHugePage / sizeof(int32_t));
    for (int32_t k = 0; k < count; ++k) values.push_back(k);
    std::vector<int32_t> expected(static_cast<size_t>(count));
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), expected.begin(), expected.end()));
}
