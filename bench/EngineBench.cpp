// Hot paths of the engine layer: tween updates and creation, delayed calls by name, and one
// frame of a scene full of moving objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

class Target : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("Tick", &Target::Tick);
    }
    int ticks = 0;
    void Tick() { ++ticks; }
};

std::vector<SceneObject*> MakeObjects(Engine& engine, int n) {
    std::vector<SceneObject*> objects;
    objects.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) objects.push_back(&engine.CreateObject("o"));
    return objects;
}

// Per-tween cost of one frame with `range(0)` linear move tweens running.
void BM_TweenUpdateLinear(benchmark::State& state) {
    Engine engine;
    auto objects = MakeObjects(engine, static_cast<int>(state.range(0)));
    for (auto* o : objects) engine.Tweens().Move(*o, {10, 5, 0}, 1e9f, Ease::Linear, LoopKind::None);
    for (auto _ : state) engine.Tweens().Update(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdateLinear)->Arg(100000);

// Creating one tween while `range(0)` others already run.
void BM_TweenCreate(benchmark::State& state) {
    Engine engine;
    auto objects = MakeObjects(engine, static_cast<int>(state.range(0)) + 1);
    for (int i = 0; i < state.range(0); ++i)
        engine.Tweens().Scale(*objects[static_cast<size_t>(i)], {2, 2, 2}, 1e9f, Ease::Linear, LoopKind::None);
    SceneObject& extra = *objects.back();
    size_t created = 0;
    for (auto _ : state) {
        engine.Tweens().Scale(extra, {2, 2, 2}, 1.0f, Ease::Linear, LoopKind::None);
        if (++created == 50000) {  // keep the array from growing without bound
            state.PauseTiming();
            engine.Tweens().StopAll(extra);
            engine.Tweens().Update(0);
            created = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TweenCreate)->Arg(0)->Arg(100000);

// Scheduling one delayed call by method name.
void BM_InvokeLaterSchedule(benchmark::State& state) {
    Engine engine;
    auto* target = engine.CreateObject("t").AddComponent<Target>();
    size_t scheduled = 0;
    for (auto _ : state) {
        target->InvokeLater("Tick", 1000.0f);
        if (++scheduled == 100000) {
            state.PauseTiming();
            target->CancelInvokes();
            scheduled = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InvokeLaterSchedule);

// Firing delayed calls: `batch` calls due in one frame, cost per call.
void BM_InvokeLaterFire(benchmark::State& state) {
    Engine engine;
    auto* target = engine.CreateObject("t").AddComponent<Target>();
    const int batch = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < batch; ++i) target->InvokeLater("Tick", 0.0f);
        state.ResumeTiming();
        engine.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    benchmark::DoNotOptimize(target->ticks);
}
BENCHMARK(BM_InvokeLaterFire);

// One whole frame of a scene with 10,000 objects each moving under a tween.
void BM_FrameTenThousandMovingObjects(benchmark::State& state) {
    Engine engine;
    auto objects = MakeObjects(engine, 10000);
    for (auto* o : objects) engine.Tweens().Move(*o, {3, 4, 0}, 2.0f, Ease::Linear, LoopKind::PingPong);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameTenThousandMovingObjects);

}  // namespace
