// Readable names of C++ types, as the factories and log lines use them.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/TypeName.h"

namespace Brindle::Common::Api {

using platform::FullTypeName;    // "Brindle::Ads::Api::NullAdNetwork"
using platform::SimpleTypeName;  // "NullAdNetwork"
// ASCII lower case; the factories compare keys this way.
std::string ToLower(std::string_view text);

// The key a factory files class C under: its simple name, lower-cased.
template <class C>
std::string ClassKey() {
    return ToLower(SimpleTypeName(typeid(C)));
}

}  // namespace Brindle::Common::Api
