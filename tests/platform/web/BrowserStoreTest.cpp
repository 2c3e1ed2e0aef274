// The browser's preference store (FilePrefStore over the page's key-value storage) keeps the
// file store's contract: a change is stored by the end of its frame, a damaged value is
// reported and kept aside byte for byte (never silently emptied), and a refused write keeps
// the last stored value and is tried again the next frame.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/store/FilePrefStore.h"
#include "platform/web/KeyValueFileSystem.h"

namespace {

using platform::web::KeyValueFileSystem;

constexpr const char* kKey = "kitchen/prefs.json";

// localStorage as the tests see it: values by key, and a switch for a full storage.
class Storage final : public platform::web::KeyValueStorage {
public:
    std::map<std::string, std::string> values;
    bool full = false;
    std::optional<std::string> Get(const std::string& key) override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Set(const std::string& key, std::string_view value, std::string& error) override {
        if (full) {
            error = "QuotaExceededError";
            return false;
        }
        values[key] = std::string(value);
        return true;
    }
    void Remove(const std::string& key) override { values.erase(key); }
};

struct Page {
    std::shared_ptr<Storage> storage = std::make_shared<Storage>();
    std::vector<std::string> log;
    std::unique_ptr<platform::Engine> Open() {
        auto engine = std::make_unique<platform::Engine>();
        engine->Log().SetSink([this](const std::string& line) { log.push_back(line); });
        auto fs = std::make_shared<KeyValueFileSystem>(storage);
        engine->SetPrefStore(std::make_unique<platform::FilePrefStore>(kKey, fs));
        return engine;
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(BrowserStoreTest, AChangeIsStoredByTheEndOfItsFrameAndReadBackByTheNextPage) {
    Page page;
    {
        auto engine = page.Open();
        engine->Prefs().SetInt("Level_1", 1);
        engine->Prefs().SetFloat("BGMVolume", 0.3f);
        engine->Step();
        EXPECT_EQ(page.storage->values.count(std::string(kKey) + ".tmp"), 0u);
        ASSERT_EQ(page.storage->values.count(kKey), 1u);
    }
    auto reloaded = page.Open();
    EXPECT_EQ(reloaded->Prefs().GetInt("Level_1"), 1);
    EXPECT_EQ(reloaded->Prefs().GetFloat("BGMVolume"), 0.3f);
}

TEST(BrowserStoreTest, ADamagedValueIsReportedAndKeptAsideNeverEmptied) {
    Page page;
    const std::string damaged = "{\"int\": {\"Level_1\": 1";
    page.storage->values[kKey] = damaged;
    auto engine = page.Open();
    engine->Step();
    EXPECT_TRUE(page.Logged("PrefStore: kitchen/prefs.json is damaged")) << "reported";
    EXPECT_EQ(page.storage->values[std::string(kKey) + ".damaged"], damaged) << "kept byte for byte";
    engine->Prefs().SetInt("Level_2", 1);
    engine->Step();
    EXPECT_EQ(page.storage->values[std::string(kKey) + ".damaged"], damaged) << "the next save leaves it alone";
    EXPECT_NE(page.storage->values[kKey].find("\"Level_2\":1"), std::string::npos);
}

TEST(BrowserStoreTest, ARefusedWriteKeepsTheLastValueAndIsTriedAgain) {
    Page page;
    auto engine = page.Open();
    engine->Prefs().SetInt("Level_1", 1);
    engine->Step();
    const std::string stored = page.storage->values[kKey];
    page.storage->full = true;
    engine->Prefs().SetInt("Level_2", 1);
    engine->Step();
    EXPECT_EQ(page.storage->values[kKey], stored);
    EXPECT_TRUE(page.Logged("QuotaExceededError"));
    page.storage->full = false;
    engine->Step();
    EXPECT_NE(page.storage->values[kKey].find("\"Level_2\":1"), std::string::npos) << "saved on the next frame";
}

}  // namespace
