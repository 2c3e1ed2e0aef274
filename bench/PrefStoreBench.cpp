// One durable preference save: serialize the store, write the temporary file, flush it to the
// disk, rename it over the store file and flush the folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/FilePrefStore.h"

using namespace platform;

namespace {

// A store of a typical size: levels, volumes, unlocks and names.
void Fill(PrefStore& store) {
    for (int i = 0; i < 20; ++i) store.SetInt("level" + std::to_string(i) + "Stars", i % 4);
    for (int i = 0; i < 10; ++i) store.SetFloat("volume" + std::to_string(i), 0.1f * static_cast<float>(i));
    for (int i = 0; i < 10; ++i) store.SetString("unlocked" + std::to_string(i), "item_" + std::to_string(i));
}

void BM_PrefStoreDurableSave(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kitchen-bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        FilePrefStore store(pattern + "/prefs.json");
        Fill(store);
        int coins = 0;
        for (auto _ : state) {
            store.SetInt("coins", ++coins);
            if (!store.Flush()) state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_PrefStoreDurableSave)->Unit(benchmark::kMicrosecond);

// The in-memory part of a save alone, to show how much of it is the disk.
void BM_PrefStoreSerialize(benchmark::State& state) {
    MemoryPrefStore store;
    Fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(FilePrefStore::Serialize(store.All()));
}
BENCHMARK(BM_PrefStoreSerialize)->Unit(benchmark::kMicrosecond);

}  // namespace
