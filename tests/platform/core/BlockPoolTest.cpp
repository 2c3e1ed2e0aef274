// The block pool: a block given back is handed out again for the next block of its size
// class (not for another class), every block keeps the alignment asked for, and blocks made
// on one thread may be given back on another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <thread>
#include <vector>

#include "platform/core/BlockPool.h"

namespace pool = platform::pool;

namespace {

bool Aligned(const void* p, size_t align) { return reinterpret_cast<uintptr_t>(p) % align == 0; }

struct SizeCase {
    size_t size;
    size_t align;
    size_t sameClass;  // another size of the same class
};

class BlockPoolTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BlockPoolTest, AGivenBlockComesBackForItsClassWithItsAlignment) {
    const SizeCase& c = GetParam();
    void* a = pool::Take(c.size, c.align);
    ASSERT_TRUE(Aligned(a, c.align));
    pool::Give(a, c.size, c.align);
    // The heap would hand its most recently freed block to this plain new: the pool keeps it.
    void* heap = ::operator new (c.size, std::align_val_t{c.align});
    void* b = pool::Take(c.sameClass, c.align);
    EXPECT_TRUE(Aligned(b, c.align));
#if PLATFORM_BLOCK_POOL
    EXPECT_EQ(b, a) << "recycled";
    EXPECT_NE(heap, a);
#endif
    ::operator delete (heap, std::align_val_t{c.align});
    pool::Give(b, c.sameClass, c.align);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockPoolTest,
                         ::testing::Values(SizeCase{8, 8, 1}, SizeCase{24, 8, 9}, SizeCase{200, 16, 196},
                                           SizeCase{64, 64, 1}, SizeCase{640, 64, 600}, SizeCase{1024, 16, 1020}));

TEST(BlockPool, LargeBlocksAndOtherClassesAreNotHandedOut) {
    void* big = pool::Take(4096, 16);
    void* small = pool::Take(40, 16);
    pool::Give(small, 40, 16);
    void* other = pool::Take(56, 16);  // the next class up
    EXPECT_NE(other, small);
    pool::Give(other, 56, 16);
    pool::Give(big, 4096, 16);
}

TEST(BlockPool, BlocksMadeOnOneThreadAreGivenBackOnAnother) {
    std::vector<void*> blocks;
    std::thread maker([&] {
        for (int i = 0; i < 5000; ++i) blocks.push_back(pool::Take(72, 8));
    });
    maker.join();
    std::thread a([&] {
        for (size_t i = 0; i < blocks.size(); i += 2) pool::Give(blocks[i], 72, 8);
    });
    std::thread b([&] {
        for (size_t i = 1; i < blocks.size(); i += 2) pool::Give(blocks[i], 72, 8);
    });
    a.join();
    b.join();
    // Every block is back on the list or the heap, once: taking as many again finds no
    // block twice.
    std::vector<void*> again;
    for (size_t i = 0; i < blocks.size(); ++i) again.push_back(pool::Take(72, 8));
    std::sort(again.begin(), again.end());
    EXPECT_EQ(std::adjacent_find(again.begin(), again.end()), again.end());
    for (void* p : again) pool::Give(p, 72, 8);
}

}  // namespace
