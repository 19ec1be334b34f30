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

TEST(LargeBuffer, AVectorGrowsAcrossTheHugePageSize) {
    std::vector<int32_t, plat::LargeAllocator<int32_t>> values;
    const auto count = static_cast<int32_t>(3 * kHugePage / sizeof(int32_t));
    for (int32_t k = 0; k < count; ++k) values.push_back(k);
    std::vector<int32_t> expected(static_cast<size_t>(count));
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), expected.begin(), expected.end()));
}
