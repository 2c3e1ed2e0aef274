/*
 * Turns an operator chosen at run time into the matching sign test, so Check and the named
 * comparisons share one rule per operation.
 */
#include "framework/common/EqualityComparer.h"

namespace Brindle::Common::Impl {

bool EqualityComparer::Decide(Api::EqualityOperator type, int order) const {
    using Op = Api::EqualityOperator;
    switch (type) {
        case Op::NotEqual:
            return IsNotEqual(order);
        case Op::GreaterThan:
            return IsGreaterThan(order);
        case Op::LessThan:
            return IsLessThan(order);
        case Op::GreaterThanOrEqual:
            return IsGreaterThanOrEqual(order);
        case Op::LessThanOrEqual:
            return IsLessThanOrEqual(order);
        // Equality has no case of its own; any operator not listed above also ends here.
        default:
            return IsEqual(order);
    }
}

}  // namespace Brindle::Common::Impl
