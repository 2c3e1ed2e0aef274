// With the stand-in ads SDK offline (no fill, every load failing) the game plays through: every
// shipped level script (content/scripts/level*.txt, in level order, over one preference store)
// and the demo run from the first scene to the end with their own waits; the menu's video
// buttons answer with the no-video popup; and nothing asks the SDK again and again: the calls
// over ten idle minutes stay few.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameKit.h"
#include "headless/GameStart.h"
#include "headless/Script.h"
#include "headless/ScriptPlayer.h"
#include "platform/ads/AdsSdk.h"

using namespace platform;

namespace {

// content/scripts/levelN.txt in the order of N.
std::vector<std::string> LevelScripts() {
    std::vector<std::pair<int, std::string>> found;
    const std::regex name("level([0-9]+)\\.txt");
    for (const auto& entry : std::filesystem::directory_iterator(kitchen_test::kGameContent + "/scripts")) {
        std::smatch m;
        std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) found.push_back({std::stoi(m[1]), entry.path().string()});
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& [n, path] : found) paths.push_back(path);
    return paths;
}

class OfflineTest : public ::testing::Test {
protected:
    PrefStore::Entries saved;  // carried from one script's run to the next, as one device

    // A fresh run of the game with the SDK offline and the saved preferences.
    std::unique_ptr<Engine> OfflineRun() {
        auto store = std::make_unique<MemoryPrefStore>();
        for (auto& [key, value] : saved) {
            if (auto* i = std::get_if<int32_t>(&value)) store->SetInt(key, *i);
            if (auto* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
            if (auto* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
        }
        auto engine = std::make_unique<Engine>(std::move(store));
        kitchen::ConfigureAds(*engine, true, false);
        kitchen::StartGame(*engine, kitchen_test::kGameContent);
        return engine;
    }

    void Play(Engine& engine, const std::string& path) {
        kitchen::Script script;
        std::string error;
        ASSERT_TRUE(kitchen::LoadScript(path, script, error)) << error;
        std::ostringstream trace;
        kitchen::ScriptPlayer::Options options;
        options.trace = &trace;
        kitchen::ScriptPlayer player(engine, options);
        kitchen::ScriptPlayer::Result result = player.Run(script);
        ASSERT_TRUE(result.ok) << path << ": " << result.message << "\n" << trace.str();
        saved = engine.Prefs().All();
        // Nothing was shown, and no load failure was a content error.
        EXPECT_FALSE(engine.Log().Contains("HandleInterstitialOpened event received")) << path;
        EXPECT_FALSE(engine.Log().Contains("HandleRewardBasedVideoOpened event received")) << path;
        EXPECT_TRUE(engine.Log().ContainsFragment("Network error: no connection")) << path;
        EXPECT_EQ(kitchen_test::ContentProblems(engine), "") << path;
    }

    static int Loads(const Engine& engine) {
        int n = 0;
        for (const auto& call : const_cast<Engine&>(engine).Ads().Calls()) n += call.rfind("load ", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(OfflineTest, EveryLevelScriptPlaysToTheEndWithTheSdkOffline) {
    const std::vector<std::string> scripts = LevelScripts();
    for (const std::string& path : scripts) {
        SCOPED_TRACE(path);
        auto engine = OfflineRun();
        ASSERT_NO_FATAL_FAILURE(Play(*engine, path));
        // A whole level asks the SDK a bounded number of times: the first loads, two
        // interstitial retries, a banner per screen.
        EXPECT_LE(engine->Ads().CallsMade(), 60) << path;
    }
    if (scripts.empty()) GTEST_SKIP() << "no content/scripts/level*.txt yet; the demo test below plays levels 1 and 2";
}

TEST_F(OfflineTest, TheDemoPlaysThroughTheVideoButtonsShowTheirPopupAndTenIdleMinutesCostFewCalls) {
    auto engine = OfflineRun();
    ASSERT_NO_FATAL_FAILURE(Play(*engine, kitchen_test::kGameContent + "/scripts/demo.txt"));
    ASSERT_EQ(engine->ActiveScene().Name(), "Menu");
    const int before = Loads(*engine);

    // Each video button: one load request and the popup, no gate (nothing would leave the game).
    for (int i = 0; i < 3; ++i) {
        SceneObject& button = kitchen_test::ObjectAt(*engine, "Canvas/Rewards/RewardBtn-" + std::to_string(i));
        auto at = engine->ScreenPointOf(button);
        ASSERT_TRUE(at.has_value());
        engine->PointerDown(*at);
        engine->Step();
        engine->PointerUp(*at);
        engine->Step();
        SceneObject& popup = kitchen_test::ObjectAt(*engine, "Canvas/NoVideo");
        ASSERT_TRUE(popup.ActiveSelf()) << i;
        EXPECT_FALSE(kitchen_test::ObjectAt(*engine, "ParentalGate/Panel").ActiveSelf());
        auto close = engine->ScreenPointOf(kitchen_test::ObjectAt(*engine, "Canvas/NoVideo/Close"));
        engine->PointerDown(*close);
        engine->Step();
        engine->PointerUp(*close);
        engine->Step();
        EXPECT_FALSE(popup.ActiveSelf()) << i;
    }
    EXPECT_EQ(Loads(*engine), before + 3);

    // Ten minutes with the menu up: nothing retries on its own.
    const long calls = engine->Ads().CallsMade();
    engine->RunFor(600);
    EXPECT_EQ(engine->Ads().CallsMade(), calls) << "the SDK is asked again and again";
    EXPECT_LE(calls, 80);
}

}  // namespace
