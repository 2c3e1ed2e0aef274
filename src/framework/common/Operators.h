// The operator enumerations chosen by Mathematical::Calculate and IEquality::Check.
#pragma once

#include <array>
#include <cstdint>

#include "framework/common/EnumMembers.h"

namespace Brindle::Common::Api {

// The underlying values are written out, so reordering the names leaves the numbers alone.
enum class BitwiseOperator : int32_t { Not = 0, Or = 1, And = 2, Xor = 3 };
// Calculate falls through to Add for a value outside this list: 7 cast to this type adds its
// operands.
enum class MathematicalOperator : int32_t { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };
enum class EqualityOperator : int32_t {
    Equal = 0,
    NotEqual = 1,
    GreaterThan = 2,
    LessThan = 3,
    GreaterThanOrEqual = 4,
    LessThanOrEqual = 5,
};

}  // namespace Brindle::Common::Api

// These specialisations list the members by hand, so a new enumerator must also be added to its
// array. Each array follows the numeric order, which makes an index equal to the value.
template <>
struct Brindle::Common::Extentions::EnumMembers<Brindle::Common::Api::BitwiseOperator> {
    using E = Brindle::Common::Api::BitwiseOperator;
    static constexpr std::array values{E::Not, E::Or, E::And, E::Xor};
};
template <>
struct Brindle::Common::Extentions::EnumMembers<Brindle::Common::Api::MathematicalOperator> {
    using E = Brindle::Common::Api::MathematicalOperator;
    static constexpr std::array values{E::Add, E::Subtract, E::Multiply, E::Divide};
};
template <>
struct Brindle::Common::Extentions::EnumMembers<Brindle::Common::Api::EqualityOperator> {
    using E = Brindle::Common::Api::EqualityOperator;
    // For example, values[4] is GreaterThanOrEqual, whose number is 4.
    static constexpr std::array values{E::Equal,    E::NotEqual,           E::GreaterThan,
                                       E::LessThan, E::GreaterThanOrEqual, E::LessThanOrEqual};
};
