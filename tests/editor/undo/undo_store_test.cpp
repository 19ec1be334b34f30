// The log's byte store: a temporary file that hands its bytes over to memory
// when the file stops taking writes.
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

#include "editor/undo/UndoStore.h"
#include "support/full_disk.h"

namespace {

// The values count up from first and wrap past 255, so element 799 of bytes(800, 7) is 806 mod
// 256, which is 38.
std::vector<uint8_t> bytes(size_t n, uint8_t first) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

}  // namespace

TEST(UndoStore, AFileThatStopsTakingWritesHandsItsBytesToMemory) {
    UndoStore store;
    ASSERT_FALSE(store.inMemory());
    const auto head = bytes(600, 1);
    store.write(0, head);
    {
        // The limit of 1000 lies between the 600 bytes already written and the 1400 the second
        // write would reach, so that write cannot all go to the file. The read below must then
        // find both the earlier bytes and the new ones.
        full_disk::FileSizeLimit full(1000);
        store.write(600, bytes(800, 7));
    }
    EXPECT_TRUE(store.inMemory());
    std::vector<uint8_t> back(1400);
    store.read(0, back);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), back.begin()));
    EXPECT_EQ(back[600], 7);
    EXPECT_EQ(back[1399], static_cast<uint8_t>(7 + 799));
}

TEST(UndoStore, ReadingPastTheWrittenBytesFails) {
    for (auto backing : {UndoStore::Backing::File, UndoStore::Backing::Memory}) {
        UndoStore store(backing);
        store.write(0, bytes(10, 0));
        std::vector<uint8_t> back(4);
        // Bytes 8 to 11 run past the 10 written; 6 to 9 end exactly at the last one.
        EXPECT_THROW(store.read(8, back), std::runtime_error);
        store.read(6, back);
        EXPECT_EQ(back[3], 9);
    }
}
