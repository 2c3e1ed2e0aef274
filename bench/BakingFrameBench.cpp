// Engine logic of one frame of each baking screen, headless, while its oven bakes (or its
// blender runs): the loader bar's scale tween, the cooked dish's fade and the hint are live.
// The screen is played there through the pointer, as a child would.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "headless/GameStart.h"
#include "headless/ScriptPlayer.h"
#include "platform/engine/Engine.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Action {
    const char* press;
    const char* release;  // null: a tap
};

bool PointOf(platform::Engine& engine, const char* path, platform::Vec2& p) {
    platform::SceneObject* obj = kitchen::ScriptPlayer::FindObject(engine, path);
    if (obj == nullptr || !obj->ActiveInHierarchy()) return false;
    auto at = engine.ScreenPointOf(*obj);
    if (!at) return false;
    p = *at;
    return true;
}

bool Play(platform::Engine& engine, const Action& a) {
    platform::Vec2 from, to;
    if (!PointOf(engine, a.press, from)) return false;
    if (a.release != nullptr && !PointOf(engine, a.release, to)) return false;
    if (a.release == nullptr) to = from;
    engine.PointerDown(from);
    engine.Step(kDt);
    for (int i = 1; i <= 10; ++i) {
        float t = static_cast<float>(i) / 10;
        engine.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        engine.Step(kDt);
    }
    engine.PointerUp(to);
    engine.Step(kDt);
    return true;
}

void BM_BakingScreenFrame(benchmark::State& state, const char* scene, std::vector<Action> actions) {
    platform::Engine engine;
    kitchen::StartGame(engine, kitchen::FindContentDir(KITCHEN_SOURCE_DIR "/content"));
    engine.RunFor(0.5f);  // the first scene has built the objects that live for the run
    engine.LoadScene(scene);
    engine.RunFor(1.0f);
    if (engine.ActiveScene().Name() != scene) state.SkipWithError("scene did not load");
    for (const Action& a : actions) {
        if (!Play(engine, a)) state.SkipWithError((std::string("could not play ") + a.press).c_str());
        engine.RunFor(0.2f);
    }
    // A tiny frame time keeps the bake (and its tweens) running through every measured frame.
    for (auto _ : state) engine.Step(1e-7f);
}

BENCHMARK_CAPTURE(BM_BakingScreenFrame, BiscuitsPlating, "Level2_Plate", {{"Canvas/Spoons/0", "Canvas/DoughBowl/Hit"}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BakingScreenFrame, BiscuitsOven, "Level2_Bake",
                  {{"Canvas/Door", nullptr}, {"Canvas/Counter/0", "Canvas/Oven"}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BakingScreenFrame, BiscuitsSecondOven, "Level2_Bake2",
                  {{"Canvas/Door", nullptr}, {"Canvas/Counter/0", "Canvas/Oven"}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BakingScreenFrame, LemonOven, "Level3_Bake", {{"Canvas/Batter/0", "Canvas/TinSpot"}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BakingScreenFrame, CakeBowl, "Level4_Bowl", {{"Canvas/Shelf/0", "Canvas/Ramekin/Hit"}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BakingScreenFrame, CakeOven, "Level4_Bake",
                  {{"Canvas/Oven", nullptr}, {"Canvas/Counter/0", "Canvas/Oven"}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BakingScreenFrame, PumpkinBlender, "Level5_Juice", {{"Canvas/Blender", nullptr}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BakingScreenFrame, PumpkinOven, "Level5_Bake",
                  {{"Canvas/Door", nullptr}, {"Canvas/Counter/0", "Canvas/Oven"}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
