// Engine logic of one frame of the game's own scenes, headless (no drawing): the start-up
// objects are loaded first, then the measured scene, stepped until it has settled.
#include <benchmark/benchmark.h>

#include <string>

#include "headless/GameStart.h"
#include "platform/engine/Engine.h"

namespace {

void BM_GameSceneFrame(benchmark::State& state, const char* scene, float settleSeconds) {
    platform::Engine engine;
    kitchen::StartGame(engine, kitchen::FindContentDir(KITCHEN_SOURCE_DIR "/content"));
    engine.RunFor(0.5f);  // the first scene has built the objects that live for the run
    engine.LoadScene(scene);
    engine.RunFor(settleSeconds);
    if (engine.ActiveScene().Name() != scene) state.SkipWithError("scene did not load");
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK_CAPTURE(BM_GameSceneFrame, Menu, "Menu", 1.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameSceneFrame, Mixing, "Level1_Mix", 2.0f)->Unit(benchmark::kMicrosecond);

}  // namespace
