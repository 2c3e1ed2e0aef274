// Loading a generated scene file of about 200 KB: read and build (with the parse's share), and
// a whole scene switch (file read, build, creation hooks, unloading the previous scene, one frame);
// the shipped content loaded and every scene of it read, as a check at start-up would.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "GeneratedScene.h"
#include "game/GameClasses.h"
#include "game/GameContent.h"
#include "platform/content/SceneFile.h"
#include "platform/core/JsonSupport.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

const std::string& SceneText() {
    static const std::string text = kitchen_bench::GenerateScene(12, 40);
    return text;
}

void AddResources(Engine& engine) { engine.GetResources().AddSprite("bowl", {1, 1}, "bowl.svg"); }

// The reader itself: parse, create every object and component, set every field and binding.
// Timed inside the build step of a scene load, so the engine's building mode is as in a game.
void BM_SceneReadAndBuild(benchmark::State& state) {
    Engine engine;
    AddResources(engine);
    const std::string& text = SceneText();
    std::string error;
    double seconds = 0, parseSeconds = 0;
    auto build = [&](Scene& scene) {
        // The JSON parse alone, in the same heap state, to show its share (not in the time).
        auto start = std::chrono::steady_clock::now();
        {
            json::Text parsed;
            benchmark::DoNotOptimize(parsed.Parse(text, error));
        }
        parseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        bool ok = scenefile::ReadText(engine, scene, text, "Generated.json", error);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok) throw std::runtime_error(error);
    };
    engine.Scenes().AddBuilder("A", build);
    engine.Scenes().AddBuilder("B", build);
    int next = 0;
    for (auto _ : state) {
        engine.LoadScene(next);
        next ^= 1;
        engine.Step();
        state.SetIterationTime(seconds);
    }
    if (engine.Find("Item0") == nullptr) state.SkipWithError(error.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
    state.counters["parse_us"] = parseSeconds * 1e6 / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_SceneReadAndBuild)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole scene switch from a file on disk: read the file, build, creation and enable hooks,
// unload the previous copy, and run the frame.
void BM_SceneLoadFromFileWithSwitch(benchmark::State& state) {
    std::string path = (std::filesystem::temp_directory_path() / "kitchen-bench-scene.json").string();
    std::ofstream(path, std::ios::binary) << SceneText();
    Engine engine;
    AddResources(engine);
    engine.Scenes().AddFile("A", path);
    engine.Scenes().AddFile("B", path);
    int next = 0;
    for (auto _ : state) {
        engine.LoadScene(next);
        next ^= 1;
        engine.Step();
    }
    if (engine.Find("Item0") == nullptr) state.SkipWithError("the generated scene did not load");
    std::filesystem::remove(path);
}
BENCHMARK(BM_SceneLoadFromFileWithSwitch)->Unit(benchmark::kMicrosecond);

// The shipped content at start-up: the game's classes registered, every sprite, clip,
// animation, template, the build list and the level table loaded and checked, then every
// build-list scene read from its file and built (instancing its templates) as a check, and
// dropped. A fresh engine each time; making and ending it is not timed. "load_ms" is the
// loading without the scene reads.
void BM_ShippedContentLoadAndCheck(benchmark::State& state) {
    const std::string content = std::string(KITCHEN_SOURCE_DIR) + "/content";
    double loadSeconds = 0;
    int scenes = 0, failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        state.ResumeTiming();
        scenes = failed = 0;
        auto start = std::chrono::steady_clock::now();
        RegisterGameClasses(engine->Classes());
        if (!LoadGameContent(*engine, content)) ++failed;
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < engine->Scenes().Count(); ++i, ++scenes) {
            Scene scene(*engine, engine->Scenes().At(i)->name, i);
            std::string error;
            if (!scenefile::Read(*engine, scene, engine->Scenes().At(i)->file, error)) ++failed;
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    if (failed > 0) state.SkipWithError("the shipped content reported a problem or a scene did not load");
    state.counters["scenes"] = scenes;
    state.counters["load_ms"] = loadSeconds * 1e3 / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ShippedContentLoadAndCheck)->Unit(benchmark::kMillisecond);

}  // namespace
