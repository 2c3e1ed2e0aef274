// Random permutations with the engine's seeded generator.
#include <algorithm>
#include <climits>
#include <set>

#include "HelpersFixture.h"

using namespace platform;

namespace {

// Checks GenerateRandArray and ShuffleArray, which change the passed vector in place, return a
// reference to it and draw from the running engine's generator. The fixture supplies an engine for
// tests of properties that hold for any seed: permutation, untouched slots, kept values. The
// RandomArraysSeed tests create their own engines with chosen seeds, so that whole sequences of
// draws can be compared.
class RandomArraysTest : public kitchen_test::EngineFixture {};

// Sorts a copy of the first n values and expects 0..n-1, so duplicates and values out of range
// both fail: {1, 0, 72, 73} passes for n = 2. n must not exceed the length.
bool IsPermutationOfFirst(const std::vector<int>& values, size_t n) {
    std::vector<int> head(values.begin(), values.begin() + static_cast<long>(n));
    std::sort(head.begin(), head.end());
    for (size_t i = 0; i < n; ++i)
        if (head[i] != static_cast<int>(i)) return false;
    return true;
}

TEST_F(RandomArraysTest, ZeroMaxNPermutesTheWholeLength) {
    // The start values lie outside 0..3, so a slot that was never written would show.
    std::vector<int> ary{70, 71, 72, 73};
    EXPECT_EQ(&GenerateRandArray(ary, 0), &ary);
    EXPECT_TRUE(IsPermutationOfFirst(ary, 4));
}

TEST_F(RandomArraysTest, MaxNWritesTheFirstSlotsAndKeepsTheRest) {
    std::vector<int> ary{70, 71, 72, 73};
    GenerateRandArray(ary, 2);
    EXPECT_TRUE(IsPermutationOfFirst(ary, 2));
    EXPECT_EQ(ary[2], 72);
    EXPECT_EQ(ary[3], 73);
}

TEST_F(RandomArraysTest, MaxNBeyondTheLengthIsAnErrorAtTheFirstMissingSlot) {
    std::vector<int> ary{-1, -1, -1};
    try {
        GenerateRandArray(ary, 5);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        // Slots 0 to 2 are filled before the error is raised, and they keep their values.
        EXPECT_STREQ(e.what(), "GenerateRandArray: ary[3] is outside the array (length 3, maxN 5)");
    }
    std::set<int> filled(ary.begin(), ary.end());
    EXPECT_EQ(filled.size(), 3u);  // distinct draws from 0..4 in every slot
    for (int v : ary) EXPECT_TRUE(v >= 0 && v < 5) << v;
}

TEST_F(RandomArraysTest, ShuffleKeepsTheMultiset) {
    std::vector<int> ary{5, 5, 7, 9, 9, 9};
    std::vector<int> sorted = ary;
    EXPECT_EQ(&ShuffleArray(ary), &ary);
    std::sort(ary.begin(), ary.end());
    EXPECT_EQ(ary, sorted);
    std::vector<int> empty;
    EXPECT_TRUE(ShuffleArray(empty).empty());
}

// Three elements have 3! = 6 orders. With even odds, 300 draws miss a given one with a chance of
// (5/6)^300, practically nil.
TEST_F(RandomArraysTest, EveryOrderAppearsAndShuffleMovesElements) {
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> ary(3);
        seen.insert(GenerateRandArray(ary, 0));
    }
    EXPECT_EQ(seen.size(), 6u);
    std::set<std::vector<int>> shuffled;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> ary{1, 2, 3};
        shuffled.insert(ShuffleArray(ary));
    }
    EXPECT_EQ(shuffled.size(), 6u);
}

// Draws of one program run, for comparing runs.
std::vector<std::vector<int>> DrawsOfARun(uint64_t seed) {
    // The helpers take no engine argument, so this one must stay alive while they draw.
    Engine run(nullptr, seed);
    std::vector<std::vector<int>> draws;
    for (int i = 0; i < 8; ++i) {
        std::vector<int> ary(6);
        draws.push_back(GenerateRandArray(ary, 0));
        // Shuffles the array just generated; the earlier push_back stored a copy, so both results
        // are kept.
        draws.push_back(ShuffleArray(ary));
    }
    return draws;
}

TEST(RandomArraysSeed, TheRunsSeedReplaysTheSameDraws) {
    EXPECT_EQ(DrawsOfARun(42), DrawsOfARun(42));
    EXPECT_NE(DrawsOfARun(42), DrawsOfARun(43));
}

// A negative count draws nothing: the array is as it was and the run's generator is untouched.
TEST(RandomArraysSeed, ANegativeCountMakesNoDrawsAndKeepsTheArray) {
    std::vector<std::vector<int>> afterNegative;
    {
        // The inner block destroys this engine before DrawsOfARun creates the next one.
        Engine run(nullptr, 42);
        // INT_MIN is included because it has no positive counterpart in int.
        for (int maxN : {-1, -7, INT_MIN}) {
            std::vector<int> ary{70, 71, 72};
            EXPECT_EQ(&GenerateRandArray(ary, maxN), &ary);
            EXPECT_EQ(ary, (std::vector<int>{70, 71, 72})) << maxN;
        }
        // Must make the same calls in the same order as DrawsOfARun, or the comparison below means
        // nothing.
        for (int i = 0; i < 8; ++i) {
            std::vector<int> ary(6);
            afterNegative.push_back(GenerateRandArray(ary, 0));
            afterNegative.push_back(ShuffleArray(ary));
        }
    }
    EXPECT_EQ(afterNegative, DrawsOfARun(42));
}

}  // namespace
