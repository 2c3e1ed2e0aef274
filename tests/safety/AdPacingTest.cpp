// Ad pacing stepped in simulated time through the frame loop: a run's scene switches with an
// interstitial at launch, at a level start, after finishes 60 s and 200 s apart; a scripted
// 30-minute session of eight levels with the young children's defaults, every show and skip
// logged with its reason; rewarded videos from a switch and from a video button; and with the
// pacing off, the switches and shows exactly as without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

    // `configure` sets the pacing's values; the defaults when it is not given.
    void StartRun(bool pacingOn, void (*configure)(AdPacing&) = nullptr) {
        for (const char* name : {"Home", "Menu", "Level"}) AddScene(name);
        StartGame(true, [pacingOn, configure](Scene& s) {
            BothRelays(s);
            auto* p = s.CreateObject("AdPacing").AddComponent<AdPacing>();
            p->enabled = pacingOn;
            if (configure != nullptr) configure(*p);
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
    {"again without a finish", 540, false, "Menu", "0 level(s) finished since the last one; one for every 1"},
};

// Values apart from the defaults, so that each rule shows on its own.
void ShortPacing(AdPacing& p) {
    p.launchQuietSeconds = 120;
    p.minSecondsBetween = 180;
    p.levelsPerInterstitial = 1;
}

TEST_F(AdPacingTest, EachRuleSkipsItsInterstitialAndTheSwitchGoesOnAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartRun(true, ShortPacing));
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

// A child plays eight levels in half an hour: each level starts with a switch that would show
// an interstitial, and each finish goes to the menu with one. With the defaults (none in the
// first 5 minutes, 5 minutes apart, one for every two finished levels, none at a level start)
// at most four show, and every ask writes one line, a show or a skip with its reason.
TEST_F(AdPacingTest, AThirtyMinuteSessionOfEightLevelsShowsAtMostFourAtTheirPacing) {
    ASSERT_NO_FATAL_FAILURE(StartRun(true));
    EXPECT_EQ(pacing->launchQuietSeconds, 300);
    EXPECT_EQ(pacing->minSecondsBetween, 300);
    EXPECT_EQ(pacing->levelsPerInterstitial, 2);
    // Seconds into the run at which each level starts and finishes.
    const double kLevels[][2] = {{20, 150},   {170, 330},   {350, 520},   {540, 700},
                                 {720, 1000}, {1020, 1250}, {1270, 1500}, {1520, 1750}};
    struct Ask {
        double at;
        bool levelStart;
        bool shown;
        int levelsSince;  // finished since the last show
    };
    std::vector<Ask> asks;
    std::vector<std::string> lines;  // every show and skip, in order
    int levelsSince = 0;
    for (const auto& level : kLevels) {
        for (bool start : {true, false}) {
            RunTo(0, start ? level[0] : level[1]);
            if (!start) {
                complete->CompleteLevel();
                ++levelsSince;
            }
            const size_t before = engine.Log().Lines().size();
            const int shows = sdk.CallCount(kShowInterstitial);
            switcher->LoadLevelwithAd(start ? "Level" : "Menu");
            const bool shown = sdk.CallCount(kShowInterstitial) > shows;
            asks.push_back({engine.Time(), start, shown, levelsSince});
            if (shown) levelsSince = 0;
            int written = 0;
            for (size_t i = before; i < engine.Log().Lines().size(); ++i) {
                const std::string& line = engine.Log().Lines()[i];
                if (line.rfind("Interstitial skipped: ", 0) == 0 || line.rfind("Interstitial shown: ", 0) == 0) {
                    lines.push_back(line);
                    ++written;
                }
            }
            EXPECT_EQ(written, 1) << "at " << engine.Time() << " s";
            RunTo(engine.Time(), 1);  // the switch, the ad and the next load
        }
    }
    RunTo(0, 1800);

    std::string all;
    for (const auto& line : lines) all += line + "\n";
    SCOPED_TRACE(all);
    std::vector<double> shownAt;
    for (const Ask& ask : asks) {
        if (!ask.shown) continue;
        EXPECT_FALSE(ask.levelStart) << "at " << ask.at;
        EXPECT_GE(ask.at, 300) << "in the first five minutes";
        EXPECT_GE(ask.levelsSince, 2) << "at " << ask.at;
        if (!shownAt.empty()) {
            EXPECT_GE(ask.at - shownAt.back(), 300) << "at " << ask.at;
        }
        shownAt.push_back(ask.at);
    }
    EXPECT_LE(shownAt.size(), 4u);
    EXPECT_EQ(shownAt.size(), 4u) << "the rules leave room for four: after levels 2, 4, 6 and 8";
    EXPECT_EQ(sdk.CallCount(kShowInterstitial), static_cast<int>(shownAt.size()));
    // Each rule named in its skips.
    for (const char* rule : {"(AdPacing.launchQuietSeconds)", "(AdPacing.minSecondsBetween)",
                             "(AdPacing.levelsPerInterstitial)", "(AdPacing.levelScenePrefixes)"}) {
        EXPECT_NE(all.find(rule), std::string::npos) << rule;
    }
    EXPECT_NE(all.find("Interstitial shown: 330 s into the run, 2 level(s) finished since"), std::string::npos);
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
