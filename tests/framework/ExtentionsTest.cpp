// Common extensions: raising when someone listens, random elements, enumeration flags and
// conditional builder steps.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/common/ActionExtentions.h"
#include "framework/common/BuilderExtentions.h"
#include "framework/common/CollectionExtentions.h"
#include "framework/common/ConditionBuilder.h"
#include "framework/common/EnumExtentions.h"
#include "framework/common/EventExtentions.h"
#include "platform/engine/Engine.h"

// Exercises the framework's small helpers: raising a handler that may be empty, drawing random
// elements, treating enumerations as flags, and running a builder step on a condition. This
// enumeration is the flag type for the tests: three single bits, an empty value and a member that
// combines them all. A second enumeration, 64 bits wide, stands for values that cannot be treated
// as flags. The flag operations take their members from an EnumMembers specialisation, so an
// enumeration needs one before it can be walked.
enum class Toppings : int32_t { None = 0, Cream = 1, Nuts = 2, Berries = 4, All = 7 };
// Declared out of order on purpose: the extensions take members in ascending order.
template <>
struct Brindle::Common::Extentions::EnumMembers<Toppings> {
    static constexpr std::array values{Toppings::All, Toppings::Berries, Toppings::None, Toppings::Nuts,
                                       Toppings::Cream};
};

// Not a flag enumeration: its underlying type is 64 bits wide.
enum class Wide : int64_t { Small = 1, Huge = int64_t{1} << 40 };
// Specialisations of a Brindle template have to be declared in a namespace that encloses it, which
// is why these and their enumerations stand outside the unnamed namespace.
template <>
struct Brindle::Common::Extentions::EnumMembers<Wide> {
    static constexpr std::array values{Wide::Small, Wide::Huge};
};

namespace {

using Brindle::Common::Extentions::ActionExtentions;
using Brindle::Common::Extentions::BuilderExtentions;
using Brindle::Common::Extentions::CollectionExtentions;
using Brindle::Common::Extentions::EnumExtentions;
using Brindle::Common::Extentions::EventExtentions;

// Drains a lazy range into a vector so that it can be compared as a whole.
template <class Range>
std::vector<Toppings> Walk(const Range& range) {
    return std::vector<Toppings>(range.begin(), range.end());
}

// Goes through Add, so table rows written with | also rely on Add being right. Cream | Berries is
// 1 | 4 = 5, a value with no member of its own.
Toppings operator|(Toppings a, Toppings b) { return EnumExtentions::Add(a, b); }

TEST(ActionExtentions, RaisesOnlyWhenSomeoneListens) {
    // Calling an empty std::function directly would throw std::bad_function_call; Raise has to
    // check first.
    std::function<void(int, std::string)> none;
    EXPECT_NO_THROW(ActionExtentions::Raise(none, 1, "x"));

    std::string got;
    std::function<void(int, std::string, char, double)> four = [&](int a, std::string b, char c, double d) {
        // The double is cut to an int because std::to_string(4.0) would give "4.000000".
        got = std::to_string(a) + b + c + std::to_string(static_cast<int>(d));
    };
    ActionExtentions::Raise(four, 1, "b", 'c', 4.0);
    EXPECT_EQ(got, "1bc4");

    Brindle::Common::Api::EventList<int> event;
    EXPECT_NO_THROW(ActionExtentions::Raise(event, 3));
    Brindle::Common::Api::Callback<> empty;
    EXPECT_NO_THROW(ActionExtentions::Raise(empty));
}

struct Score : Brindle::Common::Extentions::EventArgs {
    int points = 0;
};

TEST(EventExtentions, PassesTheSenderOrNull) {
    // Starts as its own address, which is not null, so the null seen after the first raise must
    // have come from the handler.
    const void* seenSender = &seenSender;
    int seenPoints = 0;
    Brindle::Common::Extentions::EventHandlerOf<Score> typed = [&](const void* sender, const Score& args) {
        seenSender = sender;
        seenPoints = args.points;
    };
    Score score;
    score.points = 3;
    // The overload without a sender passes null in its place.
    EventExtentions::Raise<Score>(typed, score);
    EXPECT_EQ(seenSender, nullptr);
    EXPECT_EQ(seenPoints, 3);
    int sender = 0;
    EventExtentions::Raise<Score>(typed, &sender, score);
    EXPECT_EQ(seenSender, &sender);

    Brindle::Common::Extentions::EventHandler plain;
    EXPECT_NO_THROW(EventExtentions::Raise(plain, score));
}

// Tests that draw at random run on this fixture, which keeps an engine alive for the length of the
// test.
class CollectionExtentionsTest : public ::testing::Test {
protected:
    platform::Engine engine;
};

TEST_F(CollectionExtentionsTest, RandomElementComesFromAnyKindOfCollection) {
    const std::vector<int> list{10, 20, 30};
    const std::array<int, 3> array{10, 20, 30};
    const int plain[] = {10, 20, 30};
    std::set<int> seen;
    // The results of all three kinds share one set: a value from outside the collections would
    // show as an extra member. With 300 draws, missing one of three equally likely values is
    // practically impossible.
    for (int i = 0; i < 100; ++i) {
        seen.insert(CollectionExtentions::GetRandomElement(list));
        seen.insert(CollectionExtentions::GetRandomElement(array));
        seen.insert(CollectionExtentions::GetRandomElement(plain));
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));

    // A sequence that is walked, not indexed.
    std::set<Toppings> walked;
    // The zero member counts as selected in any value, so Nuts yields two elements to draw from,
    // None and Nuts.
    for (int i = 0; i < 100; ++i)
        walked.insert(CollectionExtentions::GetRandomElement(EnumExtentions::GetAllSelectedItems(Toppings::Nuts)));
    EXPECT_EQ(walked, (std::set<Toppings>{Toppings::None, Toppings::Nuts}));
}

TEST_F(CollectionExtentionsTest, EmptyCollectionFailsWithAnIndexError) {
    std::vector<int> empty;
    EXPECT_THROW(CollectionExtentions::GetRandomElement(empty), std::out_of_range);
    EXPECT_THROW(CollectionExtentions::PopRandomElement(empty), std::out_of_range);
}

// Two items with the same key are equal but keep different labels, which lets the test tell which
// of them was removed.
struct Item {
    int key;
    char label;
    bool operator==(const Item& other) const { return key == other.key; }  // the label does not count
};

TEST_F(CollectionExtentionsTest, PopRemovesTheFirstEqualElementWhicheverWasDrawn) {
    bool drewTheLaterOne = false;
    for (int i = 0; i < 50; ++i) {
        // If the draw is {1, 'b'}, the removal still takes the first element equal to it, {1,
        // 'a'}. The caller then holds a 'b' while a 'b' also remains in the list.
        std::vector<Item> list{{1, 'a'}, {1, 'b'}, {2, 'c'}};
        Item picked = CollectionExtentions::PopRandomElement(list);
        ASSERT_EQ(list.size(), 2u);
        if (picked.key == 1) {
            EXPECT_EQ(list[0].label, 'b');  // the earlier equal element went
            drewTheLaterOne = drewTheLaterOne || picked.label == 'b';
        }
    }
    // Guards against a test that proves nothing: unless the later equal item was drawn at least
    // once, the two ways of removing could not be told apart. With even draws, 50 rounds miss it
    // about once in 600 million runs.
    EXPECT_TRUE(drewTheLaterOne);
}

TEST(EnumExtentions, WalksMembersInAscendingOrder) {
    struct Case {
        Toppings value;
        std::vector<Toppings> selected;
    };
    // A member is selected when all its bits are in the value. For Cream | Berries = 5 that gives
    // 0, 1 and 4; Nuts (2) and All (7) need a bit that 5 lacks.
    const Case cases[] = {
        {Toppings::None, {Toppings::None}},
        {Toppings::Nuts, {Toppings::None, Toppings::Nuts}},
        {Toppings::Cream | Toppings::Berries, {Toppings::None, Toppings::Cream, Toppings::Berries}},
        {Toppings::All, {Toppings::None, Toppings::Cream, Toppings::Nuts, Toppings::Berries, Toppings::All}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.value));
        EXPECT_EQ(Walk(EnumExtentions::GetAllSelectedItems(c.value)), c.selected);
    }
    const std::vector<Toppings> all{Toppings::None, Toppings::Cream, Toppings::Nuts, Toppings::Berries, Toppings::All};
    EXPECT_EQ(Walk(EnumExtentions::GetAllItems<Toppings>()), all);
    // The argument only supplies the type; its value does not narrow the walk.
    EXPECT_EQ(Walk(EnumExtentions::GetAllItems(Toppings::Nuts)), all);
    // Counts the members of the enumeration, None and All included, not the bits set in Nuts.
    EXPECT_EQ(EnumExtentions::Count(Toppings::Nuts), 5);
}

TEST(EnumExtentions, WalksAreLazyAndRepeatable) {
    auto selected = EnumExtentions::GetAllSelectedItems(Wide::Huge);  // nothing is converted yet
    // The failure comes when the walk begins, not when the range is made, so a caller has to
    // expect it at the loop.
    EXPECT_THROW(selected.begin(), std::invalid_argument);

    auto walk = EnumExtentions::GetAllSelectedItems(Toppings::Nuts);
    auto first = walk.begin();
    ++first;
    EXPECT_EQ(*walk.begin(), Toppings::None);  // a second walk starts afresh
    // The first iterator keeps its own place; beginning another walk does not move it.
    EXPECT_EQ(*first, Toppings::Nuts);
}

TEST(EnumExtentions, FlagArithmetic) {
    struct Case {
        Toppings type, value;
        bool contains, has, is;
        Toppings added, removed;
    };
    // Contains and Has want every bit of the value, not just a shared one: Nuts (2) against Cream
    // | Nuts (3) gives 2 & 3 = 2, not 3, hence false. Remove clears the value's bits, so All
    // without Nuts is 7 & ~2 = 5, Cream | Berries.
    const Case cases[] = {
        {Toppings::All, Toppings::Nuts, true, true, false, Toppings::All, Toppings::Cream | Toppings::Berries},
        {Toppings::Cream, Toppings::Nuts, false, false, false, Toppings::Cream | Toppings::Nuts, Toppings::Cream},
        {Toppings::Nuts, Toppings::Nuts, true, true, true, Toppings::Nuts, Toppings::None},
        {Toppings::Nuts, Toppings::Cream | Toppings::Nuts, false, false, false, Toppings::Cream | Toppings::Nuts,
         Toppings::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " / " << static_cast<int>(c.value));
        EXPECT_EQ(EnumExtentions::Contains(c.type, c.value), c.contains);
        EXPECT_EQ(EnumExtentions::Has(c.type, c.value), c.has);
        EXPECT_EQ(EnumExtentions::Is(c.type, c.value), c.is);
        EXPECT_EQ(EnumExtentions::Add(c.type, c.value), c.added);
        EXPECT_EQ(EnumExtentions::Remove(c.type, c.value), c.removed);
    }
    // None has no bits to miss, so every member contains it, None itself included.
    for (Toppings x : EnumExtentions::GetAllItems<Toppings>()) {
        EXPECT_TRUE(EnumExtentions::Contains(x, Toppings::None));
        EXPECT_TRUE(EnumExtentions::Has(x, Toppings::None));
    }
}

TEST(EnumExtentions, ValuesThatAreNotFlagsAnswerFalseOrFailNamingTheType) {
    // Has and Is answer false for a type that cannot be converted, even when both sides are the
    // same value, while Add and Remove have no such answer to give and throw.
    EXPECT_FALSE(EnumExtentions::Has(Wide::Small, Wide::Small));
    EXPECT_FALSE(EnumExtentions::Is(Wide::Small, Wide::Small));

    struct Case {
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {[] { EnumExtentions::Add(Wide::Small, Wide::Huge); }, "Could not append value from enumerated type 'Wide'."},
        {[] { EnumExtentions::Remove(Wide::Small, Wide::Huge); },
         "Could not remove value from enumerated type 'Wide'."},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // ADD_FAILURE records the miss and carries on, so the other case still runs.
            ADD_FAILURE() << "expected an ArgumentError";
        } catch (const Brindle::Common::Api::ArgumentError& e) {
            EXPECT_STREQ(e.what(), c.message);
            // rethrow_if_nested does nothing when no cause is attached, and then this expectation
            // fails.
            EXPECT_THROW(std::rethrow_if_nested(e), std::invalid_argument);  // carries the cause
        }
    }
}

TEST_F(CollectionExtentionsTest, RandomEnumValueCoversEveryMember) {
    std::set<Toppings> seen;
    // With five equally likely members, 200 draws make a missed one practically impossible.
    for (int i = 0; i < 200; ++i) seen.insert(EnumExtentions::RandomEnumValue<Toppings>());
    EXPECT_EQ(seen.size(), 5u);
}

TEST(BuilderExtentions, AppliesTheStepTheConditionChooses) {
    using Brindle::Common::Impl::ConditionBuilder;
    struct Case {
        bool condition;
        bool withOtherwise;
        std::string expected;
    };
    const Case cases[] = {{true, true, "then"}, {false, true, "otherwise"}, {false, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ConditionBuilder builder;
        std::string ran;
        // Left as an empty function when the case has no second step; a false condition must then
        // run nothing.
        std::function<void(ConditionBuilder&)> otherwise;
        if (c.withOtherwise) otherwise = [&](ConditionBuilder&) { ran = "otherwise"; };
        auto& returned = BuilderExtentions::When(
            builder, c.condition, [&](ConditionBuilder&) { ran = "then"; }, otherwise);
        // The same builder comes back, not a copy, so calls can be chained.
        EXPECT_EQ(&returned, &builder);
        EXPECT_EQ(ran, c.expected);
    }
}

TEST(BuilderExtentions, ConditionObjectIsCheckedOnceAndThenIsRequired) {
    using Brindle::Common::Impl::ConditionBuilder;
    ConditionBuilder source;
    // Built from a builder of its own, so that the condition deciding the step stays apart from
    // the one the step adds to.
    auto condition = source.WithEquality(Brindle::Common::Api::EqualityOperator::Equal, 1, 1).Build();

    ConditionBuilder builder;
    BuilderExtentions::When(builder, *condition, [](ConditionBuilder& b) {
        b.WithEquality(Brindle::Common::Api::EqualityOperator::LessThan, 1, 2);
    });
    EXPECT_TRUE(builder.Build()->Check());
    // The condition is false and the step would not run, yet a null step is still refused: the
    // argument is checked whatever the condition says.
    EXPECT_THROW(BuilderExtentions::When(builder, false, nullptr), Brindle::Common::Api::ArgumentNullError);
}

}  // namespace
