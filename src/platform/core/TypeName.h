// Readable names of C++ types: the one demangler of the program.
#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The qualified name as the compiler spells it: "Brindle::Ads::Api::NullAdNetwork".
std::string FullTypeName(const std::type_info& type);
// The same from a mangled name (std::type_index::name()).
std::string Demangle(const char* mangled);
// The name without its namespace: "platform::Image" -> "Image".
std::string SimpleTypeName(const std::type_info& type);
// The name a component class is registered under, and scene files use. A class of the global
// namespace or of the engine layer (`platform`) keeps its simple name ("Image",
// "NewMixingManager"); any other class takes its dotted namespace path
// ("Brindle.HouseAds.Api.SwitchScene"); unnamed namespaces do not count. Template arguments are
// cut off first
// ("Brindle::Common::Singleton<Foo>" -> "Brindle.Common.Singleton").
std::string ClassNameOf(const std::type_info& type);
// The same rule on a name already demangled.
std::string ClassNameFromQualified(std::string qualified);

}  // namespace platform
