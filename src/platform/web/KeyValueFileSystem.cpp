/*
 * Carries out each file operation as Get, Set or Remove on the shared storage, with the path used
 * unchanged as the key.
 */
#include "platform/web/KeyValueFileSystem.h"

namespace platform::web {

PrefFileSystem::ReadResult KeyValueFileSystem::ReadFile(const std::string& path, std::string& data, std::string&) {
    auto value = _storage->Get(path);
    // `data` is left untouched when the key is absent.
    if (!value) return ReadResult::Missing;
    data = std::move(*value);
    return ReadResult::Ok;
}

bool KeyValueFileSystem::WriteFile(const std::string& path, std::string_view data, std::string& error) {
    return _storage->Set(path, data, error);
}

bool KeyValueFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
    auto value = _storage->Get(from);
    if (!value) {
        error = "rename: " + from + " is not there";
        return false;
    }
    // A refused write returns before the removal, so `from` keeps its value and `error` carries
    // the storage's reason.
    if (!_storage->Set(to, *value, error)) return false;
    _storage->Remove(from);
    return true;
}

bool KeyValueFileSystem::Remove(const std::string& path) {
    _storage->Remove(path);
    return true;
}

}  // namespace platform::web
