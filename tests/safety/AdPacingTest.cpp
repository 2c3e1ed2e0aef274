// Ad pacing stepped in simulated time through the frame loop: a run's scene switches with an
// interstitial at launch, at a level start, after finishes 60 s and 200 s apart; rewarded
// videos from a switch and from a video button; and with the pacing off, the switches and
// shows exactly as without it.
#include <gtest/gtest.h>

#include <string>

#include "safety/AdPacing.h"
#include "shell/LevelComplete.h"
#include "shell/ShellKit.h"
#include "shell/SwitchScene.h"

using namespace platform;

namespace {

constexpr const char* kShowInterstitial = "show interstitial test-interstitial";
constexpr const char* kShowRewarded = "show rewarded test-rewarded";

class AdPacingTest : public shell_test::ShellFixture {
protected:
    AdPacing* pacing = nullptr;
    SwitchScene* switcher = nullptr;
    LevelComplete* complete = nullptr;

    void StartRun(bool pacingOn) {
        for (const char* name : {"Home", "Menu", "Level"}) AddScene(name);
        StartGame(true, [pacingOn](Scene& s) {
            BothRelays(s);
            s.CreateObject("AdPacing").AddComponent<AdPacing>()->enabled = pacingOn;
            auto& shell = s.CreateObject("Shell");
            shell.AddComponent<SwitchScene>();
            shell.AddComponent<LevelComplete>()->nextLevel = 2;
        });
        pacing = AdPacing::Instance.Get().Get();
        ASSERT_NE(pacing, nullptr);
        SceneObject* shell = engine.Find("Shell");
        ASSERT_NE(shell, nullptr);
        engine.KeepAcrossLoads(shell);  // the switcher outlives the scenes it switches
        switcher = shell->GetComponent<SwitchScene>();
        complete = shell->GetComponent<LevelComplete>();
    }

    int SkipLines(const char* prefix) const {
        int n = 0;
        for (const auto& line : const_cast<Engine&>(engine).Log().Lines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    std::string LastLine() { return engine.Log().Lines().empty() ? "" : engine.Log().Lines().back(); }
};

// One switch with an interstitial at a time of the run.
struct Switch {
    const char* what;
    double at;            // seconds into the run
    bool finishBefore;    // a level is finished just before the switch
    const char* to;       // destination
    const char* skipped;  // fragment of the skip line; null: the interstitial shows
};

const Switch kRun[] = {
    {"at launch", 1, false, "Home", "into the run; none in the first 120 s (AdPacing.launchQuietSeconds)"},
    {"at a level start", 125, true, "Level", "the way to 'Level' starts or continues a level"},
    {"after the finish, on the way to the menu", 126, false, "Menu", nullptr},
    {"a second finish 60 s later", 186, true, "Menu", "60 s since the last one; none within 180 s"},
    {"a finish 200 s after the last one", 326, true, "Home", nullptr},
    {"again without a finish", 540, false, "Menu", "no level finished since the last one"},
};

TEST_F(AdPacingTest, EachRuleSkipsItsInterstitialAndTheSwitchGoesOnAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartRun(true));
    for (const Switch& s : kRun) {
        SCOPED_TRACE(s.what);
        RunTo(0, s.at);
        if (s.finishBefore) complete->CompleteLevel();
        const int shows = sdk.CallCount(kShowInterstitial);
        const int skips = SkipLines("Interstitial skipped: ");
        switcher->LoadLevelwithAd(s.to);
        if (s.skipped != nullptr) {
            EXPECT_EQ(SkipLines("Interstitial skipped: "), skips + 1);
            EXPECT_NE(LastLine().find(s.skipped), std::string::npos) << LastLine();
            EXPECT_FALSE(Cover()->ActiveSelf());  // no cover for an ad that does not come
            engine.Step(kDt);
            EXPECT_EQ(Active(), s.to);  // at once, not after the switch delay
            EXPECT_EQ(sdk.CallCount(kShowInterstitial), shows);
        } else {
            EXPECT_EQ(SkipLines("Interstitial skipped: "), skips);
            EXPECT_TRUE(Cover()->ActiveSelf());
            EXPECT_EQ(sdk.CallCount(kShowInterstitial), shows + 1);
            double mark = engine.Time();
            RunTo(mark, 0.25);
            EXPECT_NE(Active(), s.to);  // the switch keeps its own 0.3 s
            RunTo(mark, 0.6);
            EXPECT_EQ(Active(), s.to);
        }
        RunTo(engine.Time(), 0.5);  // the shown ad closes and the next one loads
    }
    EXPECT_EQ(sdk.CallCount(kShowInterstitial), 2);
}

TEST_F(AdPacingTest, RewardedVideosStartOnlyFromAVideoButton) {
    ASSERT_NO_FATAL_FAILURE(StartRun(true));
    RunTo(0, 300);
    switcher->LoadLevelwithRewardAd("Menu");
    EXPECT_EQ(LastLine(),
              "Rewarded video skipped: not asked for by a press on a video button (AdPacing.videosOnlyFromButtons)");
    engine.Step(kDt);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(sdk.CallCount(kShowRewarded), 0);
    handler->ShowRewardBasedVideo();  // any other caller (the debug panel's button) likewise
    EXPECT_EQ(sdk.CallCount(kShowRewarded), 0);

    int rewards = 0;
    VHandler::Instance.Get()->ShowRewardVideo([&] { ++rewards; });
    Frames(4);
    EXPECT_EQ(sdk.CallCount(kShowRewarded), 1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdPacingTest, SwitchedOffEveryShowGoesAheadAsAsked) {
    ASSERT_NO_FATAL_FAILURE(StartRun(false));
    switcher->LoadLevelwithAd("Level");  // at launch, on the way into a level, nothing finished
    EXPECT_TRUE(Cover()->ActiveSelf());
    EXPECT_EQ(sdk.CallCount(kShowInterstitial), 1);
    double mark = engine.Time();
    RunTo(mark, 0.25);
    EXPECT_EQ(Active(), "Start");
    RunTo(mark, 0.6);
    EXPECT_EQ(Active(), "Level");
    EXPECT_FALSE(Cover()->ActiveSelf());

    RunTo(engine.Time(), 0.5);
    switcher->LoadLevelwithAd("Menu");  // a second one at once after the first
    EXPECT_EQ(sdk.CallCount(kShowInterstitial), 2);
    RunTo(engine.Time(), 0.5);
    switcher->LoadLevelwithRewardAd("Home");
    EXPECT_EQ(sdk.CallCount(kShowRewarded), 1);
    EXPECT_EQ(SkipLines("Interstitial skipped: ") + SkipLines("Rewarded video skipped: "), 0);
}

}  // namespace
