// Engine logic of one headless frame of each screen of levels 6 to 10 (no drawing), as the
// child first sees it: the start-up objects are loaded, then the screen, stepped until its
// hint hand sweeps (the mixing screens' first batch is out after 1 s).
#include <benchmark/benchmark.h>

#include "headless/GameStart.h"
#include "platform/engine/Engine.h"

namespace {

void BM_KnifeLevelFrame(benchmark::State& state, const char* scene) {
    platform::Engine engine;
    kitchen::StartGame(engine, kitchen::FindContentDir(KITCHEN_SOURCE_DIR "/content"));
    engine.RunFor(0.5f);
    engine.LoadScene(scene);
    engine.RunFor(2.0f);
    if (engine.ActiveScene().Name() != scene) state.SkipWithError("scene did not load");
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}

#define KNIFE_SCREEN(name) BENCHMARK_CAPTURE(BM_KnifeLevelFrame, name, #name)->Unit(benchmark::kMicrosecond)
KNIFE_SCREEN(Level6_Mix);
KNIFE_SCREEN(Level6_Done);
KNIFE_SCREEN(Level7_Cut);
KNIFE_SCREEN(Level7_Mix);
KNIFE_SCREEN(Level7_Done);
KNIFE_SCREEN(Level8_Cut);
KNIFE_SCREEN(Level8_Mix);
KNIFE_SCREEN(Level8_Done);
KNIFE_SCREEN(Level9_Mix);
KNIFE_SCREEN(Level9_Cut);
KNIFE_SCREEN(Level9_Done);
KNIFE_SCREEN(Level10_Cut);
KNIFE_SCREEN(Level10_Done);

}  // namespace
