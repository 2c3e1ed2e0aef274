/*
 * Turns compiler type names into readable ones, and those into the dotted names classes are
 * registered under; each step works on the string the step before it returns.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The ABI call allocates its result with malloc, so the pointer must release it with
    // std::free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string FullTypeName(const std::type_info& type) { return Demangle(type.name()); }

std::string SimpleTypeName(const std::type_info& type) {
    std::string name = FullTypeName(type);
    // Searching back from the first '<' ignores any "::" inside template arguments: "a::B<c::D>"
    // gives "B<c::D>".
    auto colon = name.rfind("::", name.find('<'));
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string ClassNameFromQualified(std::string name) {
    if (auto angle = name.find('<'); angle != std::string::npos) name.resize(angle);
    // A class in an unnamed namespace (tests, file-local helpers) is named as if it were not.
    constexpr std::string_view kUnnamed = "(anonymous namespace)::";
    // Must run before the prefix test below, so that "platform::(anonymous namespace)::Foo" ends
    // as "Foo".
    for (auto at = name.find(kUnnamed); at != std::string::npos; at = name.find(kUnnamed))
        name.erase(at, kUnnamed.size());
    constexpr std::string_view kEngine = "platform::";
    // Only direct members lose the prefix: "platform::a::Foo" has a further "::" and becomes
    // "platform.a.Foo".
    if (name.starts_with(kEngine) && name.find("::", kEngine.size()) == std::string::npos)
        return name.substr(kEngine.size());
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string ClassNameOf(const std::type_info& type) { return ClassNameFromQualified(FullTypeName(type)); }

}  // namespace platform
