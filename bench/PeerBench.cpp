// The engine's hot paths side by side with their peers, in one run: tweens against the
// tweening library tweeny and a plain loop, delayed calls against a naive queue (a multimap
// by due time and a map of functions by name), scene reading against the bare in-place parse
// of the same file, a whole call (asked for by name and fired) against a binary heap, and
// teardown per object as the number of objects grows. After the
// benchmarks it prints each ratio (engine / peer, medians when repeated).
//
//   taskset -c 3 ./build-bench/bench/peer_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <tweeny/tweeny.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "GeneratedInstances.h"
#include "GeneratedScene.h"
#include "platform/content/SceneFile.h"
#include "platform/core/JsonSupport.h"
#include "platform/engine/Engine.h"
#include "platform/time/DelayedCalls.h"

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

// A component in the update and GUI lists, as most widgets are.
class Listed : public Component {
public:
    int frames = 0;
    void OnUpdate() override { ++frames; }
    void OnGui() override { ++frames; }
};

constexpr float kDt = 1.0f / 60.0f;

// Two sides of a case taking turns within each iteration, each call giving the seconds it
// took. This machine's speed drifts over seconds, and the two cases of a pair run seconds
// apart; in turns, both sides see the same speed, so their ratio (counter "ratio") holds
// steadier. The time reported is the first side's.
template <class Side, class Peer>
void InTurns(benchmark::State& state, Side side, Peer peer) {
    double mine = 0, theirs = 0;
    for (auto _ : state) {
        double seconds = side();
        mine += seconds;
        theirs += peer();
        state.SetIterationTime(seconds);
    }
    state.counters["ratio"] = mine / theirs;
}

// --- Tweens ----------------------------------------------------------------------------------

struct PlainNumber {
    float from, to, duration, elapsed;
};

// Each side of a tween case below is made for `n` tweens; Step() advances them one frame.
struct KitchenNumbers {
    Engine engine;
    explicit KitchenNumbers(int64_t n) {
        auto& owner = engine.CreateObject("o");
        for (int64_t i = 0; i < n; ++i) engine.Tweens().Number(owner, 0, 1, 1e9f, nullptr);
    }
    void Step() { engine.Tweens().Update(kDt); }
};

struct PlainNumbers {
    std::vector<PlainNumber> tweens;
    std::vector<float> values;
    explicit PlainNumbers(int64_t n)
        : tweens(static_cast<size_t>(n), PlainNumber{0, 1, 1e9f, 0}), values(tweens.size()) {}
    void Step() {
        for (size_t i = 0; i < tweens.size(); ++i) {
            PlainNumber& t = tweens[i];
            t.elapsed += kDt;
            float p = std::min(t.elapsed / t.duration, 1.0f);
            values[i] = t.from + (t.to - t.from) * p;
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
};

template <class Side>
void StepFrames(benchmark::State& state) {
    Side side(state.range(0));
    for (auto _ : state) side.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Side and peer in turns, each for enough frames at a time (100k tweens' worth) that reading
// the clock around them costs next to nothing.
template <class Side, class Peer>
void StepFramesInTurns(benchmark::State& state) {
    Side side(state.range(0));
    Peer peer(state.range(0));
    const int64_t frames = std::max<int64_t>(1, 100000 / state.range(0));
    auto timed = [frames](auto& who) {
        auto start = std::chrono::steady_clock::now();
        for (int64_t i = 0; i < frames; ++i) who.Step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    InTurns(
        state, [&] { return timed(side); }, [&] { return timed(peer); });
    state.SetItemsProcessed(state.iterations() * state.range(0) * frames);
}

void NumberTweeny(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    for (int64_t i = 0; i < state.range(0); ++i) tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1000000000));
    for (auto _ : state) {
        for (auto& t : tweens) benchmark::DoNotOptimize(t.step(16));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::vector<SceneObject*> Roots(Engine& engine, int64_t n) {
    std::vector<SceneObject*> objects;
    for (int64_t i = 0; i < n; ++i) objects.push_back(&engine.CreateObject("o"));
    return objects;
}

struct KitchenMoves {
    Engine engine;
    explicit KitchenMoves(int64_t n) {
        for (auto* o : Roots(engine, n)) engine.Tweens().Move(*o, {10, 5, 0}, 1e9f);
    }
    void Step() { engine.Tweens().Update(kDt); }
};

struct PlainMoves {
    struct Move {
        SceneObject* target;
        Vec3 from, to;
        float duration, elapsed;
    };
    Engine engine;
    std::vector<Move> tweens;
    explicit PlainMoves(int64_t n) {
        for (auto* o : Roots(engine, n)) tweens.push_back({o, o->Position(), {10, 5, 0}, 1e9f, 0});
    }
    void Step() {
        for (auto& t : tweens) {
            t.elapsed += kDt;
            float p = std::min(t.elapsed / t.duration, 1.0f);
            t.target->SetLocalPosition({t.from.x + (t.to.x - t.from.x) * p, t.from.y + (t.to.y - t.from.y) * p,
                                        t.from.z + (t.to.z - t.from.z) * p});
        }
        benchmark::ClobberMemory();
    }
};

void MoveTweeny(benchmark::State& state) {
    Engine engine;
    auto objects = Roots(engine, state.range(0));
    std::vector<tweeny::tween<float, float, float>> tweens;
    for (size_t i = 0; i < objects.size(); ++i)
        tweens.push_back(tweeny::from(0.0f, 0.0f, 0.0f).to(10.0f, 5.0f, 0.0f).during(1000000000));
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) {
            auto v = tweens[i].step(16);
            objects[i]->SetLocalPosition({v[0], v[1], v[2]});
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Creating a number tween while `range(0)` run; the array is emptied every 50,000.
void CreateKitchen(benchmark::State& state) {
    Engine engine;
    auto& owner = engine.CreateObject("o");
    auto& extra = engine.CreateObject("x");
    for (int64_t i = 0; i < state.range(0); ++i) engine.Tweens().Number(owner, 0, 1, 1e9f, nullptr);
    size_t created = 0;
    for (auto _ : state) {
        engine.Tweens().Number(extra, 0, 1, 1.0f, nullptr);
        if (++created == 50000) {
            state.PauseTiming();
            engine.Tweens().StopAll(extra);
            engine.Tweens().Update(0);
            created = 0;
            state.ResumeTiming();
        }
    }
}

void CreateTweeny(benchmark::State& state) {
    std::vector<tweeny::tween<float>> running;
    for (int64_t i = 0; i < state.range(0); ++i) running.push_back(tweeny::from(0.0f).to(1.0f).during(1000000000));
    std::vector<tweeny::tween<float>> made;
    made.reserve(50000);
    for (auto _ : state) {
        made.push_back(tweeny::from(0.0f).to(1.0f).during(1000));
        if (made.size() == 50000) {
            state.PauseTiming();
            made.clear();
            state.ResumeTiming();
        }
    }
}

// --- Delayed calls ---------------------------------------------------------------------------

// The naive queue: due time and request order to a target and a method name, looked up in a
// map of functions when the call fires.
struct NaiveQueue {
    struct Call {
        Target* target;
        std::string method;
    };
    std::multimap<std::pair<double, uint64_t>, Call> queue;
    std::unordered_map<std::string, std::function<void(Target&)>> methods{{"Tick", [](Target& t) { t.Tick(); }}};
    uint64_t seq = 0;
    void Schedule(Target& t, const std::string& method, double due) {
        queue.emplace(std::pair{due, seq++}, Call{&t, method});
    }
    void Run(double now) {
        while (!queue.empty() && queue.begin()->first.first <= now) {
            auto it = queue.begin();
            auto m = methods.find(it->second.method);
            if (m != methods.end()) m->second(*it->second.target);
            queue.erase(it);
        }
    }
};

std::vector<double> Delays(int64_t n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> spread(0.0, 1.0);
    std::vector<double> delays(static_cast<size_t>(n));
    for (auto& d : delays) d = spread(rng);
    return delays;
}

// Scheduling calls by name with `range(0)` to `2 * range(0)` pending: each batch asks for
// `range(0)` more over `range(0)` already pending, then the queue is reset. Timed by hand
// around the asking, as firing is: pausing the timer every thousand calls cost more than the
// calls at 1k and added the same to both sides.
template <class Queue>
class Batches {
public:
    explicit Batches(int64_t n) : _delays(Delays(n)) { _queue.Reset(_delays); }
    // The seconds one batch of asks took.
    double Next() {
        auto start = std::chrono::steady_clock::now();
        for (double d : _delays) _queue.Ask(d);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        _queue.Reset(_delays);
        return seconds;
    }

private:
    std::vector<double> _delays;
    Queue _queue;
};

struct KitchenAsks {
    Engine engine;
    Target* target = engine.CreateObject("t").AddComponent<Target>();
    void Ask(double d) { target->InvokeLater("Tick", static_cast<float>(d)); }
    void Reset(const std::vector<double>& delays) {
        target->CancelInvokes();
        for (double d : delays) Ask(d);
    }
};

struct NaiveAsks {
    Engine engine;
    Target* target = engine.CreateObject("t").AddComponent<Target>();
    NaiveQueue naive;
    void Ask(double d) { naive.Schedule(*target, "Tick", d); }
    void Reset(const std::vector<double>& delays) {
        naive.queue.clear();
        for (double d : delays) Ask(d);
    }
};

template <class Queue>
void Schedule(benchmark::State& state) {
    Batches<Queue> batches(state.range(0));
    for (auto _ : state) state.SetIterationTime(batches.Next());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ScheduleInTurns(benchmark::State& state) {
    Batches<KitchenAsks> kitchen(state.range(0));
    Batches<NaiveAsks> naive(state.range(0));
    InTurns(
        state, [&] { return kitchen.Next(); }, [&] { return naive.Next(); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Firing: `n` calls due over one second asked for (not timed), then run frame by frame.
// Round() gives the seconds the frames took (timed by hand: pausing the timer costs more
// than a thousand calls).
struct KitchenFiring {
    Engine engine;
    Target* target = engine.CreateObject("t").AddComponent<Target>();
    const MethodInfo& tick = *target->Class().FindMethod("Tick");
    DelayedCalls calls{engine};
    std::vector<double> delays;
    double now = 0;
    explicit KitchenFiring(int64_t n) : delays(Delays(n)) {}
    double Round() {
        for (double d : delays) calls.Schedule(*target, tick, now + d, Value());
        auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 61; ++frame) calls.Run(now += kDt);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bool Done() const { return calls.Pending() == 0; }
};

struct NaiveFiring {
    Engine engine;
    Target* target = engine.CreateObject("t").AddComponent<Target>();
    NaiveQueue naive;
    std::vector<double> delays;
    double now = 0;
    explicit NaiveFiring(int64_t n) : delays(Delays(n)) {}
    double Round() {
        for (double d : delays) naive.Schedule(*target, "Tick", now + d);
        auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 61; ++frame) naive.Run(now += kDt);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bool Done() const { return naive.queue.empty(); }
};

template <class Firing>
void Fire(benchmark::State& state) {
    Firing firing(state.range(0));
    for (auto _ : state) state.SetIterationTime(firing.Round());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (!firing.Done()) state.SkipWithError("calls left");
}

void FireInTurns(benchmark::State& state) {
    KitchenFiring kitchen(state.range(0));
    NaiveFiring naive(state.range(0));
    InTurns(
        state, [&] { return kitchen.Round(); }, [&] { return naive.Round(); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (!kitchen.Done() || !naive.Done()) state.SkipWithError("calls left");
}

// A whole call, asked for by name and fired: `n` calls due over one second asked for, then the
// frames that fire them, all timed. The engine's side asks through InvokeLater and fires in
// its frames; the peer is a binary heap (std::priority_queue) of due time and request order,
// the method looked up by name when the call is asked for.
struct HeapQueue {
    using Method = std::function<void(Target&)>;
    struct Call {
        double due;
        uint64_t seq;
        Target* target;
        const Method* method;
        bool operator>(const Call& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    std::priority_queue<Call, std::vector<Call>, std::greater<>> heap;
    std::unordered_map<std::string, Method> methods{{"Tick", [](Target& t) { t.Tick(); }}};
    uint64_t seq = 0;
    void Schedule(Target& t, std::string_view method, double due) {
        auto m = methods.find(std::string(method));
        if (m != methods.end()) heap.push({due, seq++, &t, &m->second});
    }
    void Run(double now) {
        while (!heap.empty() && heap.top().due <= now) {
            Call c = heap.top();
            heap.pop();
            (*c.method)(*c.target);
        }
    }
};

struct KitchenWholeCalls {
    Engine engine;
    Target* target = engine.CreateObject("t").AddComponent<Target>();
    std::vector<double> delays;
    explicit KitchenWholeCalls(int64_t n) : delays(Delays(n)) {}
    double Round() {
        auto start = std::chrono::steady_clock::now();
        for (double d : delays) target->InvokeLater("Tick", static_cast<float>(d));
        for (int frame = 0; frame < 61; ++frame) engine.Step(kDt);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bool Done() const { return !target->IsInvoking("Tick"); }
};

struct HeapWholeCalls {
    Engine engine;
    Target* target = engine.CreateObject("t").AddComponent<Target>();
    HeapQueue heap;
    std::vector<double> delays;
    double now = 0;
    explicit HeapWholeCalls(int64_t n) : delays(Delays(n)) {}
    double Round() {
        auto start = std::chrono::steady_clock::now();
        for (double d : delays) heap.Schedule(*target, "Tick", now + d);
        for (int frame = 0; frame < 61; ++frame) heap.Run(now += kDt);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bool Done() const { return heap.heap.empty(); }
};

void WholeCallInTurns(benchmark::State& state) {
    KitchenWholeCalls kitchen(state.range(0));
    HeapWholeCalls heap(state.range(0));
    InTurns(
        state, [&] { return kitchen.Round(); }, [&] { return heap.Round(); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (!kitchen.Done() || !heap.Done()) state.SkipWithError("calls left");
    if (kitchen.target->ticks != heap.target->ticks) state.SkipWithError("the two sides fired different counts");
}

// --- Scene reading ---------------------------------------------------------------------------

const std::string& SceneText() {
    static const std::string text = kitchen_bench::GenerateScene(12, 40);
    return text;
}

// Scenes "A" and "B" read from `text` (SceneText() unless given) and loaded in turn. The old
// scene goes only once the new one is built, as in the game.
class SceneLoads {
public:
    explicit SceneLoads(const std::string& text = SceneText(), std::string check = "Canvas/Panel0/Item0")
        : _check(std::move(check)) {
        _engine.GetResources().AddSprite("bowl", {1, 1}, "bowl.svg");
        kitchen_bench::AddInstanceTemplates(_engine.GetResources());
        auto build = [this, &text](Scene& scene) {
            auto start = std::chrono::steady_clock::now();
            bool ok = scenefile::ReadText(_engine, scene, text, "Generated.json", _error);
            _seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!ok) throw std::runtime_error(_error);
        };
        _engine.Scenes().AddBuilder("A", build);
        _engine.Scenes().AddBuilder("B", build);
    }
    // Loads the other scene; the seconds its read took.
    double Next() {
        _engine.LoadScene(_next);
        _next ^= 1;
        _engine.Step();
        return _seconds;
    }
    // Skips the case with the read's error when the scene was not built.
    void Check(benchmark::State& state) {
        if (_engine.ActiveScene().FindPath(_check) == nullptr) state.SkipWithError(_error.c_str());
    }

private:
    Engine _engine;
    std::string _check;
    std::string _error;
    double _seconds = 0;
    int _next = 0;
};

void ReadKitchen(benchmark::State& state) {
    SceneLoads loads;
    for (auto _ : state) state.SetIterationTime(loads.Next());
    loads.Check(state);
}

// The bare parse: a copy of the text parsed in place, with the reader's flags. The seconds
// it took, without giving back its memory.
double BareParseOnce() {
    auto start = std::chrono::steady_clock::now();
    std::string copy = SceneText();
    rapidjson::Document doc;
    doc.ParseInsitu<json::kParseFlags>(copy.data());
    benchmark::DoNotOptimize(doc.HasParseError());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReadBareParse(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(BareParseOnce());
}

// The two above in turns (InTurns).
void ReadInTurns(benchmark::State& state) {
    SceneLoads loads;
    InTurns(
        state, [&] { return loads.Next(); }, BareParseOnce);
    loads.Check(state);
}

// A scene of template instances against the same scene written out, in turns: 12 panels of
// 40 buttons, each with a nested label and an override of the label's text.
const std::string& InstancedText() {
    static const std::string text = kitchen_bench::GenerateButtonPanels(12, 40, true);
    return text;
}
const std::string& WrittenOutText() {
    static const std::string text = kitchen_bench::GenerateButtonPanels(12, 40, false);
    return text;
}

void ReadInstancesInTurns(benchmark::State& state) {
    SceneLoads instanced(InstancedText(), "Canvas/Panel11/Item39/Label");
    SceneLoads written(WrittenOutText(), "Canvas/Panel11/Item39/Label");
    InTurns(
        state, [&] { return instanced.Next(); }, [&] { return written.Next(); });
    instanced.Check(state);
    written.Check(state);
    state.counters["instanced_KB"] = static_cast<double>(InstancedText().size()) / 1024.0;
    state.counters["written_KB"] = static_cast<double>(WrittenOutText().size()) / 1024.0;
}

// The engine's own parse of the text (the first step of a read, same library and flags): the
// rest of a read is the building. Its own group, with no peer.
void ParseKitchen(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            json::Text text;
            benchmark::DoNotOptimize(text.Parse(SceneText(), error));
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// --- Teardown --------------------------------------------------------------------------------

// Destroying `range(0)` sibling roots (each listed for updates and the GUI) in one frame:
// asking for it and the frame that does it. The plain peer frees as many heap objects of the
// same kind from a vector. On both sides the engine is made and ended outside the timing.
void TeardownKitchen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        auto roots = Roots(*engine, state.range(0));
        for (auto* o : roots) o->AddComponent<Listed>();
        engine->Step();
        state.ResumeTiming();
        for (auto* o : roots) engine->Destroy(o);
        engine->Step();
        state.PauseTiming();
        if (!engine->ActiveScene().Roots().empty()) state.SkipWithError("objects left");
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TeardownPlain(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        std::vector<std::unique_ptr<SceneObject>> objects;
        for (int64_t i = 0; i < state.range(0); ++i)
            objects.push_back(std::make_unique<SceneObject>(*engine, nullptr, "o"));
        state.ResumeTiming();
        objects.clear();
        state.PauseTiming();
        objects.shrink_to_fit();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole engine going with `range(0)` objects (each with a listed component).
void EngineEndKitchen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        for (auto* o : Roots(*engine, state.range(0))) o->AddComponent<Listed>();
        engine->Step();
        state.ResumeTiming();
        engine.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// --- Registration and the ratio table --------------------------------------------------------

struct Case {
    std::string name;  // "<case>/<who>/<n>"
    void (*fn)(benchmark::State&);
    std::vector<int64_t> sizes;
    bool manualTime = false;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"TweenNumber/kitchen", StepFrames<KitchenNumbers>, {1000, 10000, 100000}},
        {"TweenNumber/plain", StepFrames<PlainNumbers>, {1000, 10000, 100000}},
        {"TweenNumber/tweeny", NumberTweeny, {1000, 10000, 100000}},
        {"TweenMove/kitchen", StepFrames<KitchenMoves>, {1000, 10000}},
        {"TweenMove/plain", StepFrames<PlainMoves>, {1000, 10000}},
        {"TweenMove/tweeny", MoveTweeny, {1000, 10000}},
        {"TweenNumberInTurns/kitchen", StepFramesInTurns<KitchenNumbers, PlainNumbers>, {1000, 10000, 100000}, true},
        {"TweenMoveInTurns/kitchen", StepFramesInTurns<KitchenMoves, PlainMoves>, {1000, 10000}, true},
        {"TweenCreate/kitchen", CreateKitchen, {0, 100000}},
        {"TweenCreate/tweeny", CreateTweeny, {0, 100000}},
        {"CallSchedule/kitchen", Schedule<KitchenAsks>, {1000, 10000, 100000, 1000000}, true},
        {"CallSchedule/naive", Schedule<NaiveAsks>, {1000, 10000, 100000, 1000000}, true},
        {"CallScheduleInTurns/kitchen", ScheduleInTurns, {1000, 10000, 100000, 1000000}, true},
        {"CallFire/kitchen", Fire<KitchenFiring>, {1000, 10000, 100000, 1000000}, true},
        {"CallFire/naive", Fire<NaiveFiring>, {1000, 10000, 100000, 1000000}, true},
        {"CallFireInTurns/kitchen", FireInTurns, {1000, 10000, 100000, 1000000}, true},
        {"CallWholeInTurns/kitchen", WholeCallInTurns, {1000, 10000, 100000, 1000000}, true},
        {"SceneRead/kitchen", ReadKitchen, {208}, true},
        {"SceneRead/bareparse", ReadBareParse, {208}, true},
        {"SceneParse/kitchen", ParseKitchen, {208}, true},
        {"SceneReadInTurns/kitchen", ReadInTurns, {208}, true},
        {"TemplateReadInTurns/kitchen", ReadInstancesInTurns, {480}, true},
        {"Teardown/kitchen", TeardownKitchen, {1000, 4000, 16000, 32000, 100000}},
        {"Teardown/plain", TeardownPlain, {1000, 4000, 16000, 32000, 100000}},
        {"EngineEnd/kitchen", EngineEndKitchen, {1000, 100000, 1000000}},
    };
    return cases;
}

// Collects the time per item (or per iteration) of each run: the median when repeated.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perItem;
    std::map<std::string, double> inTurns;  // the ratio of a case that takes turns with its peer
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            std::string name = run.run_name.function_name + "/" + run.run_name.args;
            auto items = run.counters.find("items_per_second");
            double value = items != run.counters.end() && items->second.value > 0 ? 1e9 / items->second.value
                                                                                  : run.GetAdjustedRealTime();
            if (median || !perItem.contains(name)) perItem[name] = value;
            auto ratio = run.counters.find("ratio");
            if (ratio != run.counters.end() && (median || !inTurns.contains(name))) inTurns[name] = ratio->second.value;
        }
    }
};

void PrintRatios(const RatioReporter& reporter) {
    std::printf("\n%-28s %14s %14s %8s\n", "case", "kitchen", "peer", "ratio");
    for (const auto& [name, value] : reporter.perItem) {
        auto slash = name.find('/');
        auto second = name.find('/', slash + 1);
        if (name.compare(slash + 1, second - slash - 1, "kitchen") != 0) continue;
        std::string group = name.substr(0, slash), size = name.substr(second);
        for (const auto& [peer, peerValue] : reporter.perItem) {
            if (peer == name || peer.compare(0, slash + 1, group + "/") != 0) continue;
            if (peer.size() < size.size() || peer.compare(peer.size() - size.size(), size.size(), size) != 0) continue;
            std::string who = peer.substr(slash + 1, peer.size() - size.size() - slash - 1);
            std::printf("%-28s %14.1f %14.1f %7.2fx  (against %s)\n", (group + size).c_str(), value, peerValue,
                        value / peerValue, who.c_str());
        }
        if (auto turns = reporter.inTurns.find(name); turns != reporter.inTurns.end())
            std::printf("%-28s %14.1f %14.1f %7.2fx  (in turns)\n", (group + size).c_str(), value,
                        value / turns->second, turns->second);
        if (group == "Teardown" || group == "EngineEnd")
            std::printf("%-28s %14.1f ns per object\n", (group + size).c_str(), value);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Freed memory stays with the heap rather than going back to the system at once, as in a
    // program whose heap is in use. Otherwise a case that frees its large blocks each iteration
    // (the bare parse) pays a page fault for each page it touches again, more or fewer
    // depending on what the cases before it left, and its time swings with the order of cases.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    for (const Case& c : Cases())
        for (int64_t n : c.sizes) {
            auto* b = benchmark::RegisterBenchmark(c.name.c_str(), c.fn)->Arg(n);
            if (c.manualTime) b->UseManualTime()->Unit(benchmark::kMicrosecond);
        }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
