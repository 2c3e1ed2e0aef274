// Operators, comparisons, conditions and the four-byte integer view.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "framework/common/Bitwise.h"
#include "framework/common/ConditionBuilder.h"
#include "framework/common/ConditionResult.h"
#include "framework/common/EqualityComparer.h"
#include "framework/common/Errors.h"
#include "framework/common/Int32Converter.h"
#include "framework/common/Mathematical.h"

namespace {

using Brindle::Common::Api::EqualityOperator;
using Brindle::Common::Api::IBitwise;
using Brindle::Common::Api::IEquality;
using Brindle::Common::Api::IMathematical;
using Brindle::Common::Api::MathematicalOperator;
using Brindle::Common::Impl::Bitwise;
using Brindle::Common::Impl::Mathematical;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// A value outside the named operators. The cases below expect it to act as addition, so 2 and 3
// give 5.
constexpr auto kOutside = static_cast<MathematicalOperator>(7);

TEST(Bitwise, KeepsTheTypeAndWidthOfItsOperands) {
    Bitwise impl;
    // Called through the interface, so the overloads tested are the ones its users see.
    const IBitwise<>& bits = impl;
    // For bool the operators are logical. A plain bitwise complement of true would be -2, which
    // converts back to true.
    EXPECT_EQ(bits.Not(true), false);
    EXPECT_EQ(bits.Or(false, true), true);
    EXPECT_EQ(bits.And(true, false), false);
    EXPECT_EQ(bits.Xor(true, true), false);
    // C++ widens small integers to int first, so the complement of 0x0F is 0xFFFFFFF0 until it is
    // cut back to eight bits, leaving 0xF0.
    EXPECT_EQ(bits.Not(uint8_t{0x0F}), uint8_t{0xF0});
    EXPECT_EQ(bits.Not(int8_t{0}), int8_t{-1});
    // As a byte, -1 is 0xFF; flipping the low four bits leaves 0xF0, which reads as -16 when
    // signed.
    EXPECT_EQ(bits.Xor(int8_t{-1}, int8_t{0x0F}), int8_t{-16});
    EXPECT_EQ(bits.Not(0), -1);
    EXPECT_EQ(bits.And(0x0C, 0x0A), 0x08);
    EXPECT_EQ(bits.Not(0u), 0xFFFFFFFFu);
    // Bit 40 would be lost if the operands passed through a 32-bit type.
    EXPECT_EQ(bits.Or(int64_t{1} << 40, int64_t{1}), (int64_t{1} << 40) + 1);
    EXPECT_EQ(bits.Not(uint64_t{0}), std::numeric_limits<uint64_t>::max());
}

template <class T>
struct MathCase {
    MathematicalOperator op;
    T value1, value2, expected;
};

TEST(Mathematical, SignedIntegersWrapAndDivisionNeverTraps) {
    // Results keep their low 32 bits: 65536 * 65536 is 2^32, which leaves 0, and kMin * -1 is
    // 2^31, which wraps back to kMin. Division by zero gives 0, and -7 / 2 is cut toward zero to
    // -3. kMin / -1 needs its own rule, because its true result does not fit and the plain C++
    // expression is undefined.
    const MathCase<int32_t> cases[] = {
        {MathematicalOperator::Add, kMax, 1, kMin},
        {MathematicalOperator::Subtract, kMin, 1, kMax},
        {MathematicalOperator::Multiply, 65536, 65536, 0},
        {MathematicalOperator::Multiply, kMin, -1, kMin},
        {MathematicalOperator::Divide, 7, 0, 0},
        {MathematicalOperator::Divide, -7, 2, -3},
        {MathematicalOperator::Divide, kMin, -1, kMin},
        {MathematicalOperator::Divide, kMin, 2, kMin / 2},
        {kOutside, 2, 3, 5},
    };
    Mathematical impl;
    const IMathematical<>& math = impl;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.op) << " " << c.value1 << ", " << c.value2);
        EXPECT_EQ(math.Calculate(c.op, c.value1, c.value2), c.expected);
    }
    // The named methods must follow the same rules as Calculate.
    EXPECT_EQ(math.Divide(7, 0), 0);
    EXPECT_EQ(math.Add(kMax, 1), kMin);
}

TEST(Mathematical, BytesAreReducedModulo256) {
    // 200 + 100 is 300, less 256 is 44; 0 - 1 wraps to 255; 16 * 16 is exactly 256 and leaves 0.
    // Division by zero gives 0 here as well.
    const MathCase<uint8_t> cases[] = {
        {MathematicalOperator::Add, 200, 100, 44},   {MathematicalOperator::Subtract, 0, 1, 255},
        {MathematicalOperator::Multiply, 16, 16, 0}, {MathematicalOperator::Divide, 200, 7, 28},
        {MathematicalOperator::Divide, 7, 0, 0},     {kOutside, 2, 3, 5},
    };
    Mathematical math;
    for (const auto& c : cases) {
        // The unary plus turns the bytes into ints, which would otherwise be printed as
        // characters.
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.op) << " " << +c.value1 << ", " << +c.value2);
        EXPECT_EQ(math.Calculate(c.op, c.value1, c.value2), c.expected);
    }
}

TEST(Mathematical, FloatingPointFollowsIeee) {
    Mathematical math;
    // Unlike the integer versions, floating-point division by zero is not turned into 0: it gives
    // infinity, or not-a-number for 0 / 0.
    EXPECT_TRUE(std::isinf(math.Divide(1.0f, 0.0f)));
    EXPECT_TRUE(std::isnan(math.Divide(0.0, 0.0)));
    EXPECT_EQ(math.Calculate(kOutside, 2.0f, 3.0f), 5.0f);
    EXPECT_EQ(math.Calculate(kOutside, 2.0, 3.0), 5.0);
    EXPECT_DOUBLE_EQ(math.Calculate(MathematicalOperator::Divide, 1.0, 4.0), 0.25);
}

TEST(EqualityComparer, ChecksByTheSignOfTheComparison) {
    // Expected results for value1 below, equal to and above value2.
    struct Case {
        EqualityOperator op;
        bool below, equal, above;
    };
    // Each operator is described by its answer for the three possible orders, so one row covers
    // all the comparisons made in the loop.
    const Case cases[] = {
        {EqualityOperator::Equal, false, true, false},
        {EqualityOperator::NotEqual, true, false, true},
        {EqualityOperator::GreaterThan, false, false, true},
        {EqualityOperator::LessThan, true, false, false},
        {EqualityOperator::GreaterThanOrEqual, false, true, true},
        {EqualityOperator::LessThanOrEqual, true, true, false},
        {static_cast<EqualityOperator>(9), false, true, false},  // outside the enumeration: Equal
        {static_cast<EqualityOperator>(-1), false, true, false},
    };
    Brindle::Common::Impl::EqualityComparer impl;
    const IEquality& eq = impl;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.op));
        EXPECT_EQ(eq.Check(c.op, 3, 4), c.below);
        EXPECT_EQ(eq.Check(c.op, 4, 4), c.equal);
        EXPECT_EQ(eq.Check(c.op, 5, 4), c.above);
        // Strings compare alphabetically, so "apple" is below "pear". Both are built as
        // std::string, since bare literals would be passed as pointers or arrays.
        EXPECT_EQ(eq.Check(c.op, std::string("apple"), std::string("pear")), c.below);
        EXPECT_EQ(eq.Check(c.op, 2.5, 2.5), c.equal);
    }
    EXPECT_TRUE(eq.GreaterThan(2, 1));
    EXPECT_TRUE(eq.LessThanOrEqual(1.0f, 1.0f));
    // Not-a-number equals itself and is below every number.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // This differs from the built-in operators, for which a NaN is neither equal to itself nor
    // below anything. The comparer gives every pair of values a definite order.
    EXPECT_TRUE(eq.Equal(nan, nan));
    EXPECT_TRUE(eq.LessThan(nan, -1e300));
}

TEST(Condition, IsEvaluatedAfreshOnEveryCheck) {
    Brindle::Common::Impl::Condition<int> condition(std::make_shared<Brindle::Common::Impl::EqualityComparer>());
    EXPECT_TRUE(condition.Check());  // Equal over 0 and 0 at creation
    condition.SetType(EqualityOperator::LessThan);
    condition.SetValue2(1);
    // The setters took effect without a rebuild: 0 < 1 holds, and once value1 becomes 2 the same
    // object answers false.
    EXPECT_TRUE(condition.Check());
    condition.SetValue1(2);
    EXPECT_FALSE(condition.Check());
}

TEST(ConditionBuilder, EveryBuildReturnsTheOneCondition) {
    Brindle::Common::Impl::ConditionBuilder builder;
    auto first = builder.WithEquality(EqualityOperator::GreaterThan, 3, 2).Build();
    EXPECT_TRUE(first->Check());
    auto second = builder.WithEquality(EqualityOperator::LessThan, 3, 2).Build();
    // The same object comes back, so the second call also changed the condition held in first: 3 >
    // 2 became 3 < 2. A caller that wants to keep a condition unchanged needs a separate builder.
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->Check());
}

class FixedCondition final : public Brindle::Common::Api::ICondition {
public:
    explicit FixedCondition(bool value) : _value(value) {}
    bool Check() const override {
        ++checks;
        return _value;
    }
    // Mutable because Check is const; it lets a test see how often the condition was asked.
    mutable int checks = 0;

private:
    bool _value;
};

// Counts Execute only, so the test sees which of two commands ran.
class CountingCommand final : public Brindle::Common::Api::ICommand {
public:
    void Execute() override { ++executed; }
    void Undo() override {}
    int executed = 0;
};

TEST(ConditionResult, RunsTheActionOrCommandTheConditionChooses) {
    Brindle::Common::Impl::ConditionResult result;
    for (bool held : {true, false}) {
        SCOPED_TRACE(held);
        FixedCondition condition(held);
        std::string ran;
        // Both actions append to one string, so running both would give "TF" and fail.
        result.Result(
            condition, [&] { ran += "T"; }, [&] { ran += "F"; });
        EXPECT_EQ(ran, held ? "T" : "F");
        // The condition is asked once per Result. A second look could give a different answer if
        // its inputs changed in between. This has to be read before the command version below,
        // which asks again.
        EXPECT_EQ(condition.checks, 1);

        CountingCommand yes, no;
        result.Result(condition, &yes, &no);
        EXPECT_EQ(yes.executed, held ? 1 : 0);
        EXPECT_EQ(no.executed, held ? 0 : 1);
    }
}

TEST(ConditionResult, OnlyTheChosenActionMustBeGiven) {
    Brindle::Common::Impl::ConditionResult result;
    FixedCondition yes(true);
    int ran = 0;
    // The action that is not chosen may be null, so callers can leave out the branch they do not
    // need.
    EXPECT_NO_THROW(result.Result(
        yes, [&] { ++ran; }, nullptr));
    EXPECT_EQ(ran, 1);
    // Here the chosen action is the null one. The error is raised even though the other action was
    // given, and that one is not run in its place.
    EXPECT_THROW(result.Result(yes, nullptr, [&] { ++ran; }), Brindle::Common::Api::ArgumentNullError);
    CountingCommand command;
    EXPECT_THROW(result.Result(FixedCondition(false), &command, nullptr), Brindle::Common::Api::ArgumentNullError);
}

TEST(Int32Converter, BytesAreTheValueInLittleEndianOrder) {
    // The first byte is the lowest: 1 + 2 * 256 is 513.
    EXPECT_EQ(Int32Converter(1, 2, 0, 0).Value(), 513);
    Int32Converter fromValue(258);
    EXPECT_EQ(fromValue.Byte1(), 2);
    EXPECT_EQ(fromValue.Byte2(), 1);
    EXPECT_EQ(fromValue.Byte4(), 0);

    // In two's complement -1 has every bit set, so each byte reads 255, unsigned.
    Int32Converter minusOne(-1);
    EXPECT_EQ(minusOne.Byte1(), 255);
    EXPECT_EQ(minusOne.Byte4(), 255);
    // 0x80 in the top byte sets only bit 31, the sign bit, which is the smallest 32-bit value.
    EXPECT_EQ(Int32Converter(0, 0, 0, 0x80).Value(), kMin);

    Int32Converter changed(513);
    changed.SetByte4(1);
    // Setting the top byte from 0 to 1 adds 2^24 and leaves the lower three bytes, still 513,
    // alone.
    EXPECT_EQ(static_cast<int32_t>(changed), 513 + (1 << 24));
}

TEST(Int32Converter, ColourChannelsAreTheFourBytes) {
    const Color32 colour{1, 2, 3, 4};
    Int32Converter fromColour(colour);
    // The first channel is the lowest byte, so 1, 2, 3, 4 reads in reverse in the hexadecimal
    // number.
    EXPECT_EQ(fromColour.Value(), 0x04030201);
    EXPECT_EQ(static_cast<Color32>(Int32Converter(0x04030201)), colour);
}

}  // namespace
