// The decoration board: opening a category of 12 slots with its lock check (engine logic
// only), and one headless frame of a board scene of the game with its panel open.
#include <benchmark/benchmark.h>

#include <string>

#include "audio/SettingsManager.h"
#include "decoration/Decorations.h"
#include "headless/GameStart.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/UiRect.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kSlots = 12;
constexpr int kCategories = 3;

platform::SceneObject& Box(platform::Scene& s, const std::string& name, platform::SceneObject* parent) {
    auto& obj = s.CreateObject(name, parent);
    obj.AddComponent<platform::UiRect>()->size = {1, 1};
    obj.AddComponent<platform::Image>();
    return obj;
}

// A board of 3 categories x 12 slots; two items of every category are locked, one of them
// unlocked in the store.
void BuildBoard(platform::Engine& engine, platform::Scene& s, Decorations*& out) {
    s.CreateObject("Settings").AddComponent<SettingsManager>();
    auto& b = *s.CreateObject("Board").AddComponent<Decorations>();
    auto& panel = s.CreateObject("Panel2");
    auto& idle = s.CreateObject("Idle");
    for (int i = 0; i < kSlots; ++i) {
        b.Panel2Content.emplace_back(&Box(s, std::to_string(i), &panel));
        auto& button = Box(s, "Reward" + std::to_string(i), &idle);
        button.AddComponent<platform::Button>();
        button.SetActive(false);
        b.RewardButtons.emplace_back(&button);
    }
    for (int n = 0; n < kCategories; ++n) {
        b.MainContent.emplace_back(&Box(s, "Place" + std::to_string(n), nullptr));
        b.RewardLockID.push_back(n * kSlots + 3);
        b.RewardLockID.push_back(n * kSlots + 9);
    }
    auto& res = engine.GetResources();
    for (int i = 0; i < kSlots * kCategories; ++i) {
        const platform::Sprite* sprite = &res.AddSprite("item" + std::to_string(i), {1, 1});
        b.Panel2Spr.push_back(sprite);
        b.MainSpr.push_back(sprite);
    }
    b.Panel2 = &panel;
    b.MainHit = &s.CreateObject("Hit");
    b.ParentObj = &s.CreateObject("Layer");
    b.DoneBtn = &s.CreateObject("Done");
    auto& part = s.CreateObject("Part");
    part.AddComponent<platform::ParticleEmitter>();
    b.DropPart = &part;
    b.Panel2Count = kSlots;
    b.CheckArr.assign(kCategories, 0);
    b.IsSetNative = true;
    b.isRewardAvailable = true;
    b.RewardButtonParent = &idle;
    b.LevelName = "Bench";
    engine.Prefs().SetInt(Decorations::RewardKey("Bench", 3), 1);
    out = &b;
}

void BM_DecorationOpenCategory(benchmark::State& state) {
    platform::Engine engine;
    Decorations* board = nullptr;
    engine.Scenes().AddBuilder("Board", [&](platform::Scene& s) { BuildBoard(engine, s, board); });
    engine.LoadScene("Board");
    engine.Step();
    if (board == nullptr) state.SkipWithError("no board");
    int n = 0;
    for (auto _ : state) {
        board->Panel1BtnClick(n);
        board->CheckRewardLocks();  // the delayed check, run here instead of 0.05 s later
        board->CancelInvokes("CheckRewardLocks");
        n = (n + 1) % kCategories;
    }
}
BENCHMARK(BM_DecorationOpenCategory)->Unit(benchmark::kMicrosecond);

// One frame of a board scene of the game, a category open and a topping on the dish.
void BM_DecorationSceneFrame(benchmark::State& state, const char* scene) {
    platform::Engine engine;
    kitchen::StartGame(engine, kitchen::FindContentDir(KITCHEN_SOURCE_DIR "/content"));
    engine.RunFor(0.5f);
    engine.LoadScene(scene);
    engine.RunFor(0.5f);
    auto* board = engine.FindComponent<Decorations>();
    if (engine.ActiveScene().Name() != scene || board == nullptr) {
        state.SkipWithError("board scene did not load");
        return;
    }
    board->Panel1BtnClick(0);
    engine.RunFor(2.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK_CAPTURE(BM_DecorationSceneFrame, Cupcake, "Decorate_Cupcake")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecorationSceneFrame, SweetandSourChicken, "Decorate_SweetandSourChicken")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
