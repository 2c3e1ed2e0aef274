// PrefStore: the persistent key-value store of 32-bit integers, floats and strings.
//
// One namespace of keys: setting a key with another type replaces it. An absent key, or a key
// of another type, reads as the default the caller gives. Changes are saved by Flush(), which
// the engine calls at the end of every frame: several changes in one frame make one save.
// MemoryPrefStore keeps everything in memory (tests); FilePrefStore saves one file atomically
// and durably (see FilePrefStore.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class PrefStore {
public:
    using Entry = std::variant<int32_t, float, std::string>;
    using Entries = std::map<std::string, Entry, std::less<>>;

    virtual ~PrefStore() = default;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Saves pending changes; returns false (and keeps them pending) when the save failed.
    bool Flush();
    bool Dirty() const { return _dirty; }
    const Entries& All() const { return _entries; }
    // Number of successful saves so far.
    int SaveCount() const { return _saves; }
    // Problems met opening or saving (a damaged file moved aside, a failed save step), for the
    // log; the engine writes and clears them when it takes the store and after every frame.
    std::vector<std::string> TakeReports() { return std::exchange(_reports, {}); }

protected:
    void Report(std::string line) { _reports.push_back(std::move(line)); }
    // Writes the whole store; false on failure.
    virtual bool Save(const Entries& entries) = 0;
    Entries _entries;

private:
    void Set(std::string_view key, Entry value);
    bool _dirty = false;
    int _saves = 0;
    std::vector<std::string> _reports;
};

class MemoryPrefStore final : public PrefStore {
protected:
    bool Save(const Entries&) override { return true; }
};

}  // namespace platform
