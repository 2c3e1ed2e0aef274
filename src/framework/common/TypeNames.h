// Readable names of C++ types, as the factories and log lines use them.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Brindle::Common::Api {

// The qualified name of a type: "Brindle::Ads::Api::NullAdNetwork".
std::string FullTypeName(const std::type_info& type);
// The name without its namespace: "NullAdNetwork".
std::string SimpleTypeName(const std::type_info& type);
// ASCII lower case; the factories compare keys this way.
std::string ToLower(std::string_view text);

// The key a factory files class C under: its simple name, lower-cased.
template <class C>
std::string ClassKey() {
    return ToLower(SimpleTypeName(typeid(C)));
}

}  // namespace Brindle::Common::Api
