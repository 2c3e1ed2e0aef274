// Flag arithmetic on enumerations.
//
// Flag values are enumeration values whose underlying type is int32_t. Count, RandomEnumValue,
// GetAllItems and GetAllSelectedItems need the enumeration's declared member list (see
// EnumMembers.h: C++ cannot enumerate members itself); members are taken in ascending order
// of their values.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/common/CollectionExtentions.h"
#include "framework/common/EnumMembers.h"
#include "framework/common/Errors.h"
#include "framework/common/TypeNames.h"

namespace Brindle::Common::Extentions {

namespace detail {

// The flag value of `value`; std::invalid_argument when T is not an int32_t enumeration.
template <class T>
int32_t ToFlag(T value) {
    if constexpr (std::is_same_v<std::underlying_type_t<T>, int32_t>)
        return static_cast<int32_t>(value);
    else
        throw std::invalid_argument("'" + Api::SimpleTypeName(typeid(T)) + "' is not a 32-bit flag enumeration.");
}

// The declared members of T in ascending order of their values.
template <DeclaredEnum T>
const std::vector<T>& SortedMembers() {
    static const std::vector<T> sorted = [] {
        std::vector<T> members(EnumMembers<T>::values.begin(), EnumMembers<T>::values.end());
        std::sort(members.begin(), members.end(), [](T a, T b) {
            return static_cast<std::underlying_type_t<T>>(a) < static_cast<std::underlying_type_t<T>>(b);
        });
        return members;
    }();
    return sorted;
}

}  // namespace detail

// A lazy walk over the members of T, all of them or only those whose bits are all set in a
// value. Nothing is read until a walk begins: begin() takes the member list (and converts the
// value) at that moment. Every begin() starts a fresh, independent walk.
template <DeclaredEnum T>
class EnumWalk {
public:
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;
        const T& operator*() const { return (*_members)[_index]; }
        Iterator& operator++() {
            ++_index;
            SkipUnselected();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.AtEnd() || b.AtEnd() ? a.AtEnd() == b.AtEnd() : a._index == b._index;
        }

    private:
        friend class EnumWalk;
        Iterator(const std::vector<T>* members, bool selectedOnly, int32_t value)
            : _members(members), _selectedOnly(selectedOnly), _value(value) {
            SkipUnselected();
        }
        bool AtEnd() const { return _members == nullptr || _index >= _members->size(); }
        void SkipUnselected() {
            if (!_selectedOnly) return;
            while (_index < _members->size() && (detail::ToFlag((*_members)[_index]) & ~_value) != 0) ++_index;
        }

        const std::vector<T>* _members = nullptr;
        size_t _index = 0;
        bool _selectedOnly = false;
        int32_t _value = 0;
    };

    EnumWalk(bool selectedOnly, T value) : _selectedOnly(selectedOnly), _value(value) {}

    Iterator begin() const {
        const int32_t value = _selectedOnly ? detail::ToFlag(_value) : 0;
        return Iterator(&detail::SortedMembers<T>(), _selectedOnly, value);
    }
    // The end of any walk.
    Iterator end() const { return Iterator(); }

private:
    bool _selectedOnly;
    T _value;
};

class EnumExtentions {
public:
    // The number of declared members of T; `value` is not used.
    template <DeclaredEnum T>
    static int Count(T value = {}) {
        return static_cast<int>(EnumMembers<T>::values.size());
    }

    // A member of T chosen uniformly at random.
    template <DeclaredEnum T>
    static T RandomEnumValue(T value = {}) {
        return CollectionExtentions::GetRandomElement(detail::SortedMembers<T>());
    }

    // All members of T, ascending, produced as the caller walks.
    template <DeclaredEnum T>
    static EnumWalk<T> GetAllItems(T value) {
        return EnumWalk<T>(false, value);
    }
    template <DeclaredEnum T>
    static EnumWalk<T> GetAllItems() {
        return EnumWalk<T>(false, T{});
    }

    // The members m, ascending, whose set bits are all set in `value` (m AND NOT value is 0),
    // so a member of value 0 is always among them. Produced as the caller walks; a walk over a
    // T that is not a flag enumeration fails when it begins.
    template <DeclaredEnum T>
    static EnumWalk<T> GetAllSelectedItems(T value) {
        return EnumWalk<T>(true, value);
    }

    // True if every bit of `request` is set in `value`. Fails when T is not a flag enumeration.
    template <class T>
    requires std::is_enum_v<T>
    static bool Contains(T value, T request) {
        const int32_t r = detail::ToFlag(request);
        return (detail::ToFlag(value) & r) == r;
    }

    // True if (type AND value) equals value; false when T is not a flag enumeration.
    template <class T>
    requires std::is_enum_v<T>
    static bool Has(T type, T value) {
        try {
            const int32_t v = detail::ToFlag(value);
            return (detail::ToFlag(type) & v) == v;
        } catch (const std::exception&) {
            return false;
        }
    }

    // True if the two are numerically equal; false when T is not a flag enumeration.
    template <class T>
    requires std::is_enum_v<T>
    static bool Is(T type, T value) {
        try {
            return detail::ToFlag(type) == detail::ToFlag(value);
        } catch (const std::exception&) {
            return false;
        }
    }

    // type OR value. Fails with ArgumentError "Could not append value from enumerated type
    // '<T>'." nested over the conversion failure when T is not a flag enumeration.
    template <class T>
    requires std::is_enum_v<T>
    static T Add(T type, T value) {
        try {
            return static_cast<T>(detail::ToFlag(type) | detail::ToFlag(value));
        } catch (const std::exception&) {
            std::throw_with_nested(Api::ArgumentError("Could not append value from enumerated type '" +
                                                      Api::SimpleTypeName(typeid(T)) + "'."));
        }
    }

    // type AND NOT value. Fails like Add, with "Could not remove value from enumerated type
    // '<T>'.".
    template <class T>
    requires std::is_enum_v<T>
    static T Remove(T type, T value) {
        try {
            return static_cast<T>(detail::ToFlag(type) & ~detail::ToFlag(value));
        } catch (const std::exception&) {
            std::throw_with_nested(Api::ArgumentError("Could not remove value from enumerated type '" +
                                                      Api::SimpleTypeName(typeid(T)) + "'."));
        }
    }
};

}  // namespace Brindle::Common::Extentions
