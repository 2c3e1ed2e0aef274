// The factory contract: a table of the classes implementing T and creation by key.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "framework/common/ServiceClass.h"
#include "framework/common/TypeTable.h"

namespace Brindle::Common::Api {

template <class T>
class IFactory {
public:
    virtual ~IFactory() = default;
    // The table: lower-case simple class name -> class, in registration order.
    virtual const TypeTable<T>& Types() const = 0;
    // A new instance of the class filed under `description` (compared lower-cased), built
    // with `objects`. A null description fails with ArgumentNullError naming "description";
    // an unknown one with KeyNotFoundError "id : " + the lower-cased key.
    virtual std::shared_ptr<T> Get(std::optional<std::string_view> description, const Parameters& objects) = 0;
};

}  // namespace Brindle::Common::Api
