// A factory's table: lower-case key -> class, walked in registration order. It is only ever
// added to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/common/Errors.h"
#include "framework/common/ServiceClass.h"

namespace Brindle::Common::Api {

template <class T>
class TypeTable {
public:
    struct Entry {
        std::string key;
        ServiceClass<T> type;
    };

    // Adds `type` under `key`; a key already present fails with DuplicateKeyError.
    void Add(std::string key, ServiceClass<T> type) {
        if (Find(key) != nullptr) throw DuplicateKeyError(key);
        _entries.push_back({std::move(key), std::move(type)});
    }
    // The class under `key` (exact comparison), or null.
    const ServiceClass<T>* Find(std::string_view key) const {
        for (auto& e : _entries)
            if (e.key == key) return &e.type;
        return nullptr;
    }
    size_t Count() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace Brindle::Common::Api
