// The shared pointer that event lists swap: the locked form (the browser build's) keeps the
// contract of std::atomic<std::shared_ptr>: no replacement lost between threads, and a compare
// against a pointer that is no longer current fails and hands back the current one.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "framework/common/AtomicShared.h"

namespace {

using Brindle::Common::Api::LockedShared;

template <class Shared>
class AtomicSharedTest : public ::testing::Test {};
using Forms = ::testing::Types<LockedShared<const int>, std::atomic<std::shared_ptr<const int>>>;
TYPED_TEST_SUITE(AtomicSharedTest, Forms);

TYPED_TEST(AtomicSharedTest, ReplacementsFromManyThreadsAreNeverLost) {
    TypeParam shared;
    shared.store(std::make_shared<const int>(0));
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                auto current = shared.load();
                while (!shared.compare_exchange_weak(current, std::make_shared<const int>(*current + 1))) {
                }
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(*shared.load(), kThreads * kEach);
}

TYPED_TEST(AtomicSharedTest, AStaleExpectationFailsAndReadsTheCurrentValue) {
    TypeParam shared;
    auto first = std::make_shared<const int>(1);
    shared.store(first);
    auto stale = std::make_shared<const int>(1);  // equal value, another pointer
    EXPECT_FALSE(shared.compare_exchange_weak(stale, std::make_shared<const int>(2)));
    EXPECT_EQ(stale, first);
    EXPECT_EQ(*shared.load(), 1);
    shared.store(nullptr);
    EXPECT_EQ(shared.load(), nullptr);
}

}  // namespace
