// The hint watcher's share of a frame: its every-frame check while a hint is recorded, with
// the hand sweeping (the common case) and with the hand hidden and the item waiting at home
// (every check runs, the replay is not yet due). Goal: under 1 us per frame.
#include <benchmark/benchmark.h>

#include "helpers/ExtensionMethods.h"
#include "helpers/HintReturn.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

void HintFrames(benchmark::State& state, bool handHidden) {
    Engine engine;
    SceneObject& watcherObj = engine.CreateObject("Guidance");
    auto* watcher = watcherObj.AddComponent<HintReturn>();
    watcher->idleSeconds = 1e9f;
    SceneObject& hand = engine.CreateObject("Hand");
    SceneObject& table = engine.CreateObject("Table");
    SceneObject& item = engine.CreateObject("0", &table);
    SceneObject& bowl = engine.CreateObject("Bowl");
    bowl.SetPosition({4, 1, 0});
    ExtensionMethods::EnableDrag(item, true);
    ExtensionMethods::arrowhandAnim(hand, item, bowl, 1);
    if (handHidden) ExtensionMethods::HideHand(hand);
    engine.Step();
    for (auto _ : state) watcher->OnUpdate();
    benchmark::DoNotOptimize(hand.ActiveSelf());
}

void BM_HintWatcherHandSweeping(benchmark::State& state) { HintFrames(state, false); }
void BM_HintWatcherHandHidden(benchmark::State& state) { HintFrames(state, true); }
BENCHMARK(BM_HintWatcherHandSweeping);
BENCHMARK(BM_HintWatcherHandHidden);

}  // namespace
