/*
 * Keeps typed preferences in memory and hands them to Save only when something changed. The
 * setters and deletes mark the store dirty just when an entry really differs, and Flush clears
 * that mark after Save succeeds, so a failed save stays pending for the next Flush.
 */
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

int32_t PrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    // A key stored with another type counts as absent here: reading a string entry as an int gives
    // the default.
    auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return std::string(defaultValue);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const { return _entries.find(key) != _entries.end(); }

void PrefStore::Set(std::string_view key, Entry value) {
    auto it = _entries.find(key);
    // Entries of different types compare unequal, so setting float 1.0 over int 1 is a change and
    // alters the stored type.
    if (it != _entries.end() && it->second == value) return;
    if (it == _entries.end())
        _entries.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    _dirty = true;
}

void PrefStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefStore::DeleteKey(std::string_view key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return;
    _entries.erase(it);
    _dirty = true;
}

void PrefStore::DeleteAll() {
    if (_entries.empty()) return;
    _entries.clear();
    _dirty = true;
}

bool PrefStore::Flush() {
    if (!_dirty) return true;
    if (!Save(_entries)) return false;
    _dirty = false;
    ++_saves;
    return true;
}

}  // namespace platform
