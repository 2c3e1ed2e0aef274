// EqualityComparer: IEquality by the sign of the three-way comparison.
#pragma once

#include "framework/common/IEquality.h"

namespace Brindle::Common::Impl {

class EqualityComparer final : public Api::IEquality {
protected:
    // The order is value1 against value2: 3 against 5 gives -1, so IsNotEqual, IsLessThan and
    // IsLessThanOrEqual hold.
    bool IsEqual(int order) const override { return order == 0; }
    bool IsNotEqual(int order) const override { return order != 0; }
    bool IsGreaterThan(int order) const override { return order > 0; }
    bool IsLessThan(int order) const override { return order < 0; }
    // Not-a-number against itself arrives as 0, so this holds where the built-in >= would be
    // false.
    bool IsGreaterThanOrEqual(int order) const override { return order >= 0; }
    bool IsLessThanOrEqual(int order) const override { return order <= 0; }
    bool Decide(Api::EqualityOperator type, int order) const override;
};

}  // namespace Brindle::Common::Impl
