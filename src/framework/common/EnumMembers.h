// The declared members of an enumeration. C++ cannot list an enumeration's members, so every
// enumeration the extensions (EnumExtentions) work on declares them once, next to its
// definition:
//
//     template <>
//     struct Brindle::Common::Extentions::EnumMembers<MyFlags> {
//         static constexpr std::array values{MyFlags::None, MyFlags::A, MyFlags::B};
//     };
//
// The order of `values` does not matter: the extensions take members in ascending order.
#pragma once

#include <array>

namespace Brindle::Common::Extentions {

template <class T>
struct EnumMembers;

template <class T>
concept DeclaredEnum = std::is_enum_v<T> && requires {
    EnumMembers<T>::values;
};

}  // namespace Brindle::Common::Extentions
