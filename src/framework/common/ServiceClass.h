// What a factory knows of a class: its simple name and how to construct it from a parameter
// list. Classes are registered explicitly, in the order a factory's table keeps them.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/common/Errors.h"
#include "framework/common/TypeNames.h"

namespace Brindle::Common::Api {

// Constructor arguments for a created service. An element matches a constructor parameter
// only when it holds exactly that parameter's type (e.g. std::shared_ptr<IAdNetworkFactory>).
// "No parameters" is the empty list.
using Parameters = std::vector<std::any>;

template <class T>
struct ServiceClass {
    using Creator = std::function<std::shared_ptr<T>(const Parameters&)>;

    std::string name;  // simple class name, e.g. "NullAdNetwork"
    Creator create;    // throws MissingConstructorError when no constructor takes the parameters

    // Class C as an implementation of T, constructible from the empty list (when C has a
    // default constructor) and from a list holding exactly Args. C must implement T and be
    // concrete: a class that does not qualify is rejected at compile time.
    template <class C, class... Args>
    static ServiceClass Of();
};

// The classes a factory's table is filled from, in registration order.
template <class T>
using ClassList = std::vector<ServiceClass<T>>;

namespace detail {

template <class C, class... Args, size_t... I>
std::shared_ptr<C> ConstructFrom(const Parameters& parameters, std::index_sequence<I...>) {
    if (((std::any_cast<Args>(&parameters[I]) != nullptr) && ...))
        return std::make_shared<C>(*std::any_cast<Args>(&parameters[I])...);
    return nullptr;
}

}  // namespace detail

template <class T>
template <class C, class... Args>
ServiceClass<T> ServiceClass<T>::Of() {
    static_assert(std::is_base_of_v<T, C>, "a registered class implements the factory's contract");
    static_assert(!std::is_abstract_v<C>, "a registered class is concrete");
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...), "constructor parameters are taken by value");
    std::string name = SimpleTypeName(typeid(C));
    return ServiceClass{
        name, [name](const Parameters& parameters) -> std::shared_ptr<T> {
            if constexpr (std::is_default_constructible_v<C>)
                if (parameters.empty()) return std::make_shared<C>();
            if constexpr (sizeof...(Args) > 0)
                if (parameters.size() == sizeof...(Args))
                    if (auto made = detail::ConstructFrom<C, Args...>(parameters, std::index_sequence_for<Args...>{}))
                        return made;
            throw MissingConstructorError(name);
        }};
}

}  // namespace Brindle::Common::Api
