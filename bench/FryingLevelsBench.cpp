// Engine logic of one headless frame of each new screen of levels 10 to 13 (no drawing), as
// the child first sees it: the start-up objects are loaded, then the screen, stepped until its
// hint hand sweeps (the mixing screens' first batch is out after 1 s).
#include <benchmark/benchmark.h>

#include "headless/GameStart.h"
#include "platform/engine/Engine.h"

namespace {

void BM_FryingLevelFrame(benchmark::State& state, const char* scene) {
    platform::Engine engine;
    kitchen::StartGame(engine, kitchen::FindContentDir(KITCHEN_SOURCE_DIR "/content"));
    engine.RunFor(0.5f);
    engine.LoadScene(scene);
    engine.RunFor(2.0f);
    if (engine.ActiveScene().Name() != scene) state.SkipWithError("scene did not load");
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}

#define FRYING_SCREEN(name) BENCHMARK_CAPTURE(BM_FryingLevelFrame, name, #name)->Unit(benchmark::kMicrosecond)
FRYING_SCREEN(Level10_Plate);
FRYING_SCREEN(Level11_Cut);
FRYING_SCREEN(Level11_Mix);
FRYING_SCREEN(Level11_Fry);
FRYING_SCREEN(Level11_Done);
FRYING_SCREEN(Level12_Mix);
FRYING_SCREEN(Level12_Tacos);
FRYING_SCREEN(Level12_Done);
FRYING_SCREEN(Level13_Mix);
FRYING_SCREEN(Level13_Pie);
FRYING_SCREEN(Level13_Done);

}  // namespace
