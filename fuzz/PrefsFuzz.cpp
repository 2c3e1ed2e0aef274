// The preference file on any bytes: a damaged file is moved aside byte for byte and the store
// starts empty; a file that loads saves and reloads to the same content.
#include <cstdint>
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "platform/store/FilePrefStore.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::FilePrefStore;
    const fs::path dir = kitchen_fuzz::Scratch() / "prefs";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "prefs.json";
    const std::string bytes(kitchen_fuzz::Text(data, size));
    std::ofstream(path, std::ios::binary) << bytes;

    platform::PrefStore::Entries parsed;
    std::string error;
    const bool loads = FilePrefStore::Parse(bytes, parsed, error);
    FilePrefStore store(path.string());
    if (!loads) {
        kitchen_fuzz::Check(store.All().empty(), "a damaged file gives an empty store");
        kitchen_fuzz::Check(!fs::exists(path), "a damaged file is moved away");
        kitchen_fuzz::Check(ReadAll(dir / "prefs.json.damaged") == bytes, "the damaged copy is byte for byte");
        return 0;
    }
    const std::string loaded = FilePrefStore::Serialize(store.All());
    kitchen_fuzz::Check(loaded == FilePrefStore::Serialize(parsed), "the store holds what the file says");
    // Make the store save what it loaded, then read it as the next program run would. The key
    // touched must be one the file does not hold, or deleting it would change the content.
    std::string touch = "fuzz-touch";
    while (store.HasKey(touch)) touch += "+";
    store.SetInt(touch, 1);
    store.DeleteKey(touch);
    kitchen_fuzz::Check(store.Flush(), "a loaded store saves");
    FilePrefStore reopened(path.string());
    kitchen_fuzz::Check(reopened.TakeReports().empty(), "a saved store reopens without reports");
    kitchen_fuzz::Check(FilePrefStore::Serialize(reopened.All()) == loaded, "save and reload keep the content", loaded);
    return 0;
}
