// Engine logic of one headless frame (no drawing) of the game's own screens, as the child first
// sees them: the start-up objects are loaded, then the screen, stepped until it has settled
// (the mixing screens' first batch is out and the hint hand sweeps after 1-2 s).
#include <benchmark/benchmark.h>

#include <string>

#include "headless/GameStart.h"
#include "platform/engine/Engine.h"

namespace {

void SceneFrame(benchmark::State& state, const char* scene, float settleSeconds) {
    platform::Engine engine;
    kitchen::StartGame(engine, kitchen::FindContentDir(KITCHEN_SOURCE_DIR "/content"));
    engine.RunFor(0.5f);  // the first scene has built the objects that live for the run
    engine.LoadScene(scene);
    engine.RunFor(settleSeconds);
    if (engine.ActiveScene().Name() != scene) state.SkipWithError("scene did not load");
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}

struct Screen {
    const char* group;  // the benchmark's name; README's table quotes it
    const char* scene;
    float settleSeconds;
};

// One screen a line.
// clang-format off
constexpr Screen kScreens[] = {
    {"BM_GameSceneFrame", "Menu", 1.0f},
    {"BM_GameSceneFrame", "Level1_Mix", 2.0f},
    {"BM_KnifeLevelFrame", "Level6_Mix", 2.0f},
    {"BM_KnifeLevelFrame", "Level6_Done", 2.0f},
    {"BM_KnifeLevelFrame", "Level7_Cut", 2.0f},
    {"BM_KnifeLevelFrame", "Level7_Mix", 2.0f},
    {"BM_KnifeLevelFrame", "Level7_Done", 2.0f},
    {"BM_KnifeLevelFrame", "Level8_Cut", 2.0f},
    {"BM_KnifeLevelFrame", "Level8_Mix", 2.0f},
    {"BM_KnifeLevelFrame", "Level8_Done", 2.0f},
    {"BM_KnifeLevelFrame", "Level9_Mix", 2.0f},
    {"BM_KnifeLevelFrame", "Level9_Cut", 2.0f},
    {"BM_KnifeLevelFrame", "Level9_Done", 2.0f},
    {"BM_KnifeLevelFrame", "Level10_Cut", 2.0f},
    {"BM_KnifeLevelFrame", "Level10_Done", 2.0f},
    {"BM_FryingLevelFrame", "Level10_Plate", 2.0f},
    {"BM_FryingLevelFrame", "Level11_Cut", 2.0f},
    {"BM_FryingLevelFrame", "Level11_Mix", 2.0f},
    {"BM_FryingLevelFrame", "Level11_Fry", 2.0f},
    {"BM_FryingLevelFrame", "Level11_Done", 2.0f},
    {"BM_FryingLevelFrame", "Level12_Mix", 2.0f},
    {"BM_FryingLevelFrame", "Level12_Tacos", 2.0f},
    {"BM_FryingLevelFrame", "Level12_Done", 2.0f},
    {"BM_FryingLevelFrame", "Level13_Mix", 2.0f},
    {"BM_FryingLevelFrame", "Level13_Pie", 2.0f},
    {"BM_FryingLevelFrame", "Level13_Done", 2.0f},
};
// clang-format on

const bool kRegistered = [] {
    for (const Screen& s : kScreens) {
        std::string name = std::string(s.group) + "/" + s.scene;
        benchmark::RegisterBenchmark(name.c_str(), SceneFrame, s.scene, s.settleSeconds)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
