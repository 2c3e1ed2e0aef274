// The house-ads scene switch: its three operations through the root's loading-screen handler,
// and the automatic switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LoadingKit.h"
#include "framework/loading/HouseAdsSceneSwitch.h"

namespace {

using Brindle::BrindleManager;
using Brindle::HouseAds::Api::AutomaticSceneSwitch;
using Brindle::HouseAds::Api::SwitchScene;
using kitchen_test::Calls;
using kitchen_test::NewCalls;
using kitchen_test::RecordingLoadingScreen;

// Drives the scene-switch component and its automatic companion inside small built scenes, then
// compares the text lines left in one shared call list. With RecordRequests, a recording screen
// takes the requests and no scene loads, so the list shows what was asked. With
// UseRecordingServices, the handler's own null screen does real loads over recorded ads and
// analytics. Scenes are built first, the list is cleared next, and the operation or the passing of
// time comes last.
class HouseAdsSwitchTest : public kitchen_test::RootFixture {
protected:
    Calls calls = NewCalls();

    // Puts a recording screen into the root's handler, so every request shows in `calls`.
    void RecordRequests() {
        BrindleManager::LoadingScreenHandler()->SetLoadingScreenInstance(
            std::make_shared<RecordingLoadingScreen>(calls));
        // Setting the instance makes the handler call Init on the screen, which records "Init";
        // clearing here leaves an empty list for the test.
        calls->clear();
    }
};

struct Operation {
    const char* method;
    const char* expected;
};

TEST_F(HouseAdsSwitchTest, EachOperationMakesItsHandlerRequest) {
    const Operation operations[] = {
        {"LoadLevel", "LoadSceneWithoutLoadingScreen(Home)"},
        {"LoadLevelWithLoadingScreen", "LoadSceneAndShowLoadingScreen(Home,false)"},
        {"LoadLevelWithLoadingScreenAndAd", "LoadSceneAndShowLoadingScreen(Home,true)"},
    };
    LoadBuilt("Start", [](platform::Scene& s) { s.CreateObject("Switch").AddComponent<SwitchScene>(); });
    RecordRequests();
    auto* sceneSwitch = engine.Find("Switch")->GetComponent<SwitchScene>();
    for (const auto& op : operations) {
        calls->clear();
        // The method is chosen by text, so a renamed operation would still compile; the asserted
        // result and the printed name show which one failed.
        ASSERT_TRUE(sceneSwitch->Call(op.method, platform::Value(std::string("Home")))) << op.method;
        EXPECT_EQ(*calls, std::vector<std::string>{op.expected}) << op.method;
    }
}

TEST_F(HouseAdsSwitchTest, BeforeAnyLoadingScreenEveryOperationLoadsAtOnceAfterAnInterstitial) {
    const char* methods[] = {"LoadLevel", "LoadLevelWithLoadingScreen", "LoadLevelWithLoadingScreenAndAd"};
    // The root runs this start-up function when its services are first read, so it must be set
    // before the switch is called.
    UseRecordingServices(calls);
    for (const char* method : methods) {
        // The previous pass ended in "Home", which has no "Switch" object, so the start scene is
        // built again.
        LoadBuilt("Start", [](platform::Scene& s) { s.CreateObject("Switch").AddComponent<SwitchScene>(); });
        calls->clear();
        engine.Find("Switch")->GetComponent<SwitchScene>()->Call(method, platform::Value(std::string("Home")));
        // All three methods give the same two lines: the null screen asks for an interstitial even
        // for plain LoadLevel.
        EXPECT_EQ(*calls, (std::vector<std::string>{"ShowInterstitialAd", "LogScreen(Home)"})) << method;
        Frames(1);
        EXPECT_EQ(ActiveScene(), "Home") << method;
    }
}

TEST_F(HouseAdsSwitchTest, UnknownSceneIsLoggedAndTheCurrentSceneGoesOn) {
    LoadBuilt("Start", [](platform::Scene& s) { s.CreateObject("Switch").AddComponent<SwitchScene>(); });
    engine.Find("Switch")->GetComponent<SwitchScene>()->LoadLevelWithLoadingScreenAndAd("Nowhere");
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_TRUE(LogHas("Scene 'Nowhere' couldn't be loaded because it is not in the build list"));
}

TEST_F(HouseAdsSwitchTest, AutomaticSwitchLoadsHomeAfterOneSecondByDefault) {
    LoadBuilt("Start", [](platform::Scene& s) {
        auto& o = s.CreateObject("Splash");
        o.AddComponent<SwitchScene>();
        o.AddComponent<AutomaticSceneSwitch>();
    });
    RecordRequests();
    Seconds(0.95f);
    EXPECT_TRUE(calls->empty());
    // 0.95 s + 0.1 s = 1.05 s, just past the default wait of one second.
    Seconds(0.1f);
    EXPECT_EQ(*calls, std::vector<std::string>{"LoadSceneWithoutLoadingScreen(Home)"});
    Seconds(2);
    EXPECT_EQ(calls->size(), 1u);  // once
}

TEST_F(HouseAdsSwitchTest, AutomaticSwitchUsesItsConfiguredSwitchAndScene) {
    LoadBuilt("Start", [](platform::Scene& s) {
        auto& switchObject = s.CreateObject("Switch");
        auto* target = switchObject.AddComponent<SwitchScene>();
        auto* automatic = s.CreateObject("Splash").AddComponent<AutomaticSceneSwitch>();
        const auto& cls = automatic->Class();
        *static_cast<float*>(cls.FindField("_waitTime")->address(*automatic)) = 0.5f;
        *static_cast<std::string*>(cls.FindField("_levelToLoad")->address(*automatic)) = "Other";
        // The fields are reached by name and untyped address, so each cast must match the field's
        // declared type exactly.
        static_cast<platform::Ref<SwitchScene>*>(cls.FindField("_switchScene")->address(*automatic))->Reset(target);
    });
    RecordRequests();
    // 0.6 s is past the configured 0.5 s but short of the default second, so a request now proves
    // the setting was used.
    Seconds(0.6f);
    EXPECT_EQ(*calls, std::vector<std::string>{"LoadSceneWithoutLoadingScreen(Other)"});
}

TEST_F(HouseAdsSwitchTest, AutomaticSwitchWithoutASwitchSceneWaitsAndDoesNothing) {
    LoadBuilt("Start", [](platform::Scene& s) { s.CreateObject("Splash").AddComponent<AutomaticSceneSwitch>(); });
    RecordRequests();
    // Twice the default wait, so a request that was merely late would still be caught.
    Seconds(2);
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_FALSE(LogHasFragment("Content error"));
}

}  // namespace
