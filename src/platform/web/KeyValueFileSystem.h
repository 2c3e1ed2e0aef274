// KeyValueFileSystem: the preference store's file steps over a key-value storage (the
// browser's localStorage), so the browser's store is FilePrefStore itself with its contract: a
// change is stored by the end of its frame, an interrupted save leaves the last whole value,
// and a damaged value is reported and kept aside under "<key>.damaged", never silently emptied.
// A "file" is a key; writing one is one setItem, which the browser applies whole, and a rename
// writes the new key before it removes the old one. Plain C++ over KeyValueStorage, so it is
// tested natively.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/FilePrefStore.h"

namespace platform::web {

class KeyValueStorage {
public:
    virtual ~KeyValueStorage() = default;
    // The value of `key`, nullopt when absent.
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    // False with `error` set when the storage refused it (full, or switched off).
    virtual bool Set(const std::string& key, std::string_view value, std::string& error) = 0;
    virtual void Remove(const std::string& key) = 0;
};

class KeyValueFileSystem final : public PrefFileSystem {
public:
    explicit KeyValueFileSystem(std::shared_ptr<KeyValueStorage> storage) : _storage(std::move(storage)) {}

    ReadResult ReadFile(const std::string& path, std::string& data, std::string& error) override;
    bool WriteFile(const std::string& path, std::string_view data, std::string& error) override;
    bool SyncFile(const std::string&, std::string&) override { return true; }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    bool SyncDir(const std::string&, std::string&) override { return true; }
    bool Exists(const std::string& path) override { return _storage->Get(path).has_value(); }
    bool Remove(const std::string& path) override;

private:
    std::shared_ptr<KeyValueStorage> _storage;
};

}  // namespace platform::web
