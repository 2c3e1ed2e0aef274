// Mediation handler: first-run volumes, start-up order and child safety, interstitial retries,
// rewarded videos, banners and the banner activator, and the log lines of the SDK events.
#include <gtest/gtest.h>

#include "mediation/MediationFixture.h"
#include "platform/content/SceneFile.h"
#include "platform/engine/Engine.h"

using namespace platform;
using kitchen_test::MediationFixture;

namespace {

// --- Creation and scene start ----------------------------------------------------------------

void StartHandlerIn(Engine& engine) {
    // Used by the volume test, which runs without the fixture because it needs two engines one
    // after the other. The single step runs the handler's start, so its preferences are written
    // before the caller reads them.
    engine.Scenes().AddBuilder("Start",
                               [](Scene& s) { s.CreateObject("Mediation").AddComponent<Tovo_MediationHandler>(); });
    engine.LoadScene("Start");
    engine.Step();
}

TEST(MediationVolumes, FirstRunSeedsBothVolumesAndASecondRunKeepsThePlayersValues) {
    // Declared outside the block because the values have to outlive the first engine, which is
    // gone before the second is built.
    PrefStore::Entries saved;
    {
        Engine first;
        StartHandlerIn(first);
        // The fallback of -1 is not a value the handler seeds, so a missing key fails here instead
        // of passing for a seeded one.
        EXPECT_EQ(first.Prefs().GetInt("SetVolume", -1), 1);
        EXPECT_EQ(first.Prefs().GetFloat("BGMVolume", -1), 1.0f);
        EXPECT_EQ(first.Prefs().GetFloat("SoundVolume", -1), 1.0f);
        // Both new values differ from the seeded 1, so seeding again in the second run would show.
        // The zero also catches a check that mistakes a volume of 0 for one that was not set.
        first.Prefs().SetFloat("BGMVolume", 0.0f);  // the player turns the music off
        first.Prefs().SetFloat("SoundVolume", 0.25f);
        first.Step();
        saved = first.Prefs().All();
    }
    auto store = std::make_unique<MemoryPrefStore>();
    // An entry's value is a variant, and get_if yields null for the types it does not hold. One of
    // the three lines therefore writes each key, with the type it was saved under.
    for (auto& [key, value] : saved) {
        if (auto* i = std::get_if<int32_t>(&value)) store->SetInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
    }
    // The store goes in at construction, so the handler of the second run finds SetVolume already
    // at 1 when it starts.
    Engine second(std::move(store));
    StartHandlerIn(second);
    EXPECT_EQ(second.Prefs().GetInt("SetVolume", -1), 1);
    EXPECT_EQ(second.Prefs().GetFloat("BGMVolume", -1), 0.0f);
    EXPECT_EQ(second.Prefs().GetFloat("SoundVolume", -1), 0.25f);
}

TEST_F(MediationFixture, ChildSafeConfigurationIsAppliedBeforeTheFirstLoad) {
    StartHandler();
    // The order is the point: the configuration has to be in force before the SDK starts and
    // before the first request. Comparing the whole list also rules out a banner request or a
    // second load during the first frame.
    std::vector<std::string> expected{"configure", "initialize", "load rewarded test-rewarded",
                                      "load interstitial test-interstitial"};
    EXPECT_EQ(std::vector(sdk.Calls().begin(), sdk.Calls().end()), expected);
    ASSERT_EQ(sdk.AppliedConfigurations().size(), 1u);
    const RequestConfiguration& applied = sdk.AppliedConfigurations()[0];
    EXPECT_TRUE(applied.tagForChildDirectedTreatment);
    EXPECT_TRUE(applied.tagForUnderAgeOfConsent);
    EXPECT_EQ(applied.maxAdContentRating, MaxAdContentRating::G);
    EXPECT_FALSE(LogHasFragment("refused")) << LogText();
    // Both loads were requested in the frame that StartHandler ran, and the fixture fills an ad
    // one frame after its request.
    Frames(1);
    EXPECT_TRUE(handler->rewardBasedVideo->IsLoaded());
    EXPECT_TRUE(handler->interstitial->IsLoaded());
    EXPECT_EQ(handler->bannerView, nullptr);  // no banner until something asks for one
}

TEST_F(MediationFixture, HandlerSurvivesSceneLoads) {
    StartHandler();
    // Loading another scene would take the handler with it if it still belonged to Start. It lives
    // in the persistent scene, so the instance and the test's pointer both stay valid.
    LoadBuilt("Home", [](Scene&) {});
    EXPECT_EQ(Tovo_MediationHandler::Instance.Get().Get(), handler);
    EXPECT_EQ(handler->Object().GetScene(), &engine.Director().Persistent());
}

TEST_F(MediationFixture, SceneFilesSetTheAdUnitsAndTheActivatorsChoice) {
    // The scene text names its components by class, so both classes are registered before the
    // builder reads it.
    engine.Classes().Register<Tovo_MediationHandler>();
    engine.Classes().Register<BannerActivate>();
    const char* text = R"json({ "objects": [
      { "name": "Mediation", "components": [ { "class": "Tovo_MediationHandler", "ShowTestSuite": false,
          "Android_App_id": "app-1", "Android_Banner_id": "b-1", "Android_Interstitial_id": "i-1",
          "Android_RewardVideo_id": "r-1" } ] },
      { "name": "Banner", "components": [ { "class": "BannerActivate", "AdShow": true, "position": 0 } ] } ] })json";
    engine.Scenes().AddBuilder("Start", [this, text](Scene& s) {
        std::string error;
        // A failed assertion here leaves the lambda but not the test. The null check on the
        // handler further down is what stops the test if the scene could not be read.
        ASSERT_TRUE(scenefile::ReadText(engine, s, text, "Start", error)) << error;
    });
    engine.LoadScene("Start");
    // The first frame starts the components and sends the requests, the second delivers the fills.
    // With one frame the banner would not be visible yet.
    Frames(2);
    handler = Tovo_MediationHandler::Instance.Get().Get();
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->ShowTestSuite);
    EXPECT_EQ(handler->Android_App_id, "app-1");
    EXPECT_EQ(sdk.CallCount("load rewarded r-1"), 1);
    EXPECT_EQ(sdk.CallCount("load interstitial i-1"), 1);
    auto banners = sdk.VisibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->AdUnitId(), "b-1");
    // The file gives the position as the number 0, which the activator turns into a banner at the
    // top.
    EXPECT_EQ(banners[0]->Position(), AdPosition::Top);
}

// --- Interstitial ----------------------------------------------------------------------------

TEST_F(MediationFixture, ThreeInterstitialFailuresAtStartGiveTwoRetriesThenSilence) {
    // Each load of a format takes the next scripted outcome, and once the script is used up the
    // configured fill applies. Load 1 fails and is retried, load 2 fails and is retried, load 3
    // fails and ends it: three loads, three log lines.
    for (int i = 0; i < 3; ++i) sdk.ScriptLoad(AdFormat::Interstitial, LoadOutcome::Fail("No fill"));
    StartHandler();
    Frames(10);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 3);
    EXPECT_EQ(LogCount("HandleInterstitialFailedToLoad event received with message: No fill"), 3) << LogText();
    // Asking for an ad that is not there writes one line and starts no load, so the load count
    // below stays at 3.
    handler->ShowInterstitial();
    EXPECT_EQ(LogCount("Interstitial is not ready yet"), 1);
    Frames(10);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 3);  // a fourth request would have filled
}

TEST_F(MediationFixture, FailureCountCarriesOverASuccessfulShow) {
    // The count runs 1 at the first load, stays 1 through the fill and the show, then goes 2 and 3
    // on the reloads. That makes four loads. If a fill or a show reset the count, the last failure
    // would be retried and a fifth load would appear.
    sdk.ScriptLoad(AdFormat::Interstitial, LoadOutcome::Fail("No fill"));  // failure 1: retried
    sdk.ScriptLoad(AdFormat::Interstitial, LoadOutcome::Fill());
    sdk.ScriptLoad(AdFormat::Interstitial, LoadOutcome::Fail("No fill"));  // failure 2: retried
    sdk.ScriptLoad(AdFormat::Interstitial, LoadOutcome::Fail("No fill"));  // failure 3: not retried
    StartHandler();
    // The first failure arrives one frame after the start and its retry fills one frame later, so
    // three frames leave one to spare.
    Frames(3);
    ASSERT_TRUE(handler->interstitial->IsLoaded());
    handler->ShowInterstitial();
    Frames(10);
    EXPECT_TRUE(LogHas("HandleInterstitialClosed event received"));
    EXPECT_EQ(Loads(AdFormat::Interstitial), 4);
    EXPECT_FALSE(handler->interstitial->IsLoaded());
}

TEST_F(MediationFixture, InterstitialShowRemovesTheBannerAndItsCloseLoadsANewInterstitialOnly) {
    StartHandler();
    handler->RequestBanner("BOTTOM");
    Frames(1);
    ASSERT_EQ(sdk.VisibleBanners().size(), 1u);
    // Keeps the shown ad alive after the handler has replaced its own pointer, so its destroyed
    // state can still be checked.
    auto shown = handler->interstitial;
    handler->ShowInterstitial();
    // The banner goes inside the call itself, before any frame runs. The handler keeps the pointer
    // to the destroyed view, so it is tested with IsDestroyed and not against null.
    EXPECT_TRUE(handler->bannerView->IsDestroyed());
    // The ad opens in the first frame and closes in the second, where the new interstitial is
    // requested. That one fills in the third.
    Frames(3);
    EXPECT_TRUE(shown->IsDestroyed());
    EXPECT_NE(handler->interstitial, shown);
    EXPECT_TRUE(handler->interstitial->IsLoaded());
    EXPECT_TRUE(sdk.VisibleBanners().empty());  // the banner stays away after an interstitial
}

// --- Rewarded video --------------------------------------------------------------------------

struct RewardCase {
    Reward reward;
    const char* line;
};

TEST_F(MediationFixture, RewardIsLoggedWithAmountAndType) {
    // The amounts check the number format: 10 is written without decimals and 2.5 keeps its
    // fraction.
    const RewardCase cases[] = {
        {{"T", 10}, "HandleRewardBasedVideoRewarded event received for 10 T"},
        {{"coins", 2.5}, "HandleRewardBasedVideoRewarded event received for 2.5 coins"},
    };
    StartHandler();
    for (const auto& c : cases) {
        // In the first pass this frame fills the video requested at start. The second pass depends
        // on the reload that the first close made.
        Frames(1);
        ASSERT_TRUE(handler->rewardBasedVideo->IsLoaded());
        sdk.ScriptShow(AdFormat::Rewarded, ShowOutcome::Watch(c.reward));
        handler->ShowRewardBasedVideo();
        Frames(3);
        EXPECT_TRUE(LogHas(c.line)) << LogText();
    }
}

TEST_F(MediationFixture, ShowingARewardedVideoThatIsNotLoadedOnlyLogs) {
    // Just one failure is scripted, so a retry would have filled and raised the load count to 2.
    // Unlike interstitials, a failed rewarded video is left alone.
    sdk.ScriptLoad(AdFormat::Rewarded, LoadOutcome::Fail("No fill"));
    StartHandler();
    Frames(2);
    handler->ShowRewardBasedVideo();
    Frames(2);
    EXPECT_EQ(LogCount("Reward based video ad is not ready yet"), 1);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1);  // not retried
    EXPECT_EQ(sdk.CallCount("show rewarded test-rewarded"), 0);
}

TEST_F(MediationFixture, RewardedCloseReloadsAndRestoresTheBannerThroughTheScenesActivator) {
    StartHandler();
    LoadActivatorScene("Game", true, BannerPosition::Bottom);
    Frames(1);
    ASSERT_EQ(sdk.VisibleBanners().size(), 1u);
    // Closing early earns no reward, so the reload and the new banner checked below depend on the
    // close event alone.
    sdk.ScriptShow(AdFormat::Rewarded, ShowOutcome::CloseEarly());
    handler->ShowRewardBasedVideo();
    EXPECT_TRUE(sdk.VisibleBanners().empty());
    // Covers the opening, the close and the fill of the banner requested after the close.
    Frames(3);
    EXPECT_TRUE(LogHas("HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(Loads(AdFormat::Rewarded), 2);
    auto banners = sdk.VisibleBanners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0], handler->bannerView);
    EXPECT_EQ(banners[0]->Position(), AdPosition::Bottom);
}

// --- Banner ----------------------------------------------------------------------------------

struct BannerRequestCase {
    const char* argument;
    AdPosition position;
};

TEST_F(MediationFixture, OnlyExactlyBottomPlacesTheBannerAtTheBottom) {
    // The comparison is case-sensitive: "Bottom" does not match and falls to the top, as other
    // text does.
    const BannerRequestCase cases[] = {
        {"BOTTOM", AdPosition::Bottom}, {"Bottom", AdPosition::Top}, {"TOP", AdPosition::Top}, {"", AdPosition::Top}};
    StartHandler();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        handler->RequestBanner(c.argument);
        Frames(1);
        auto banners = sdk.VisibleBanners();
        ASSERT_EQ(banners.size(), 1u);  // each request replaces the banner
        EXPECT_EQ(banners[0]->Position(), c.position);
        EXPECT_EQ(banners[0]->Rect().width, engine.ScreenSize().x);
        EXPECT_EQ(banners[0]->AdUnitId(), "test-banner");
    }
    // One line per request: a replaced banner does not report a load again.
    EXPECT_EQ(LogCount("HandleAdLoaded event received"), 4);
}

struct ActivatorCase {
    const char* name;
    bool adShow;
    BannerPosition position;
    // Either 0 or 1. The expected position below is compared only when this is 1, so in the row
    // without a banner it has no effect.
    int visible;
    AdPosition where;
};

TEST_F(MediationFixture, ActivatorRequestsOrRemovesTheBannerWhenItsSceneStarts) {
    // The order matters: the row that shows no banner comes last, so the banner it must remove is
    // the one the row before it left on screen.
    const ActivatorCase cases[] = {
        {"bottom", true, BannerPosition::Bottom, 1, AdPosition::Bottom},
        {"top", true, BannerPosition::Top, 1, AdPosition::Top},
        {"not bottom counts as top", true, static_cast<BannerPosition>(7), 1, AdPosition::Top},
        {"no banner here", false, BannerPosition::Bottom, 0, AdPosition::Top},
    };
    StartHandler();
    handler->RequestBanner("BOTTOM");  // the banner a previous scene asked for
    Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the scene name, so each pass loads a new scene whose activator
        // acts in its first frame. The extra frame then delivers the fill.
        LoadActivatorScene(c.name, c.adShow, c.position);
        Frames(1);
        auto banners = sdk.VisibleBanners();
        ASSERT_EQ(static_cast<int>(banners.size()), c.visible);
        if (c.visible == 1) {
            EXPECT_EQ(banners[0]->Position(), c.where);
        }
        if (!c.adShow) {
            EXPECT_TRUE(handler->bannerView->IsDestroyed());
        }
    }
}

TEST_F(MediationFixture, ActivatorWithoutAHandlerDoesNothing) {
    // No handler has been created in this engine, so the activator must cope with an empty
    // instance: it makes no SDK call and logs nothing.
    LoadActivatorScene("Game", true, BannerPosition::Bottom);
    Frames(2);
    EXPECT_TRUE(sdk.Calls().empty());
    EXPECT_TRUE(engine.Log().Lines().empty()) << LogText();
}

// --- SDK event log lines ---------------------------------------------------------------------

struct EventLineCase {
    AdFormat format;
    // The notice carries the data that must reappear in the line, such as the message "Timeout" or
    // a reward of 3 gem.
    AdNotice notice;
    const char* line;
};

TEST_F(MediationFixture, EverySubscribedEventWritesItsLine) {
    const EventLineCase cases[] = {
        {AdFormat::Banner, AdLoaded{}, "HandleAdLoaded event received"},
        {AdFormat::Banner, AdLoadFailed{"Timeout"}, "HandleFailedToReceiveAd event received with message: Timeout"},
        {AdFormat::Banner, AdOpening{}, "HandleAdOpened event received"},
        {AdFormat::Banner, AdClosed{}, "HandleAdClosed event received"},
        {AdFormat::Interstitial, AdLoaded{}, "HandleInterstitialLoaded event received"},
        {AdFormat::Interstitial, AdLoadFailed{"Timeout"},
         "HandleInterstitialFailedToLoad event received with message: Timeout"},
        {AdFormat::Interstitial, AdOpening{}, "HandleInterstitialOpened event received"},
        {AdFormat::Interstitial, AdClosed{}, "HandleInterstitialClosed event received"},
        {AdFormat::Rewarded, AdLoaded{}, "HandleRewardBasedVideoLoaded event received"},
        {AdFormat::Rewarded, AdLoadFailed{"Timeout"},
         "HandleRewardBasedVideoFailedToLoad event received with message: Timeout"},
        {AdFormat::Rewarded, AdOpening{}, "HandleRewardBasedVideoOpened event received"},
        {AdFormat::Rewarded, AdRewardEarned{{"gem", 3}}, "HandleRewardBasedVideoRewarded event received for 3 gem"},
        {AdFormat::Rewarded, AdClosed{}, "HandleRewardBasedVideoClosed event received"},
    };
    StartHandler();
    // The handler makes no banner view until one is requested, so without this call the banner
    // rows would have no object to raise on.
    handler->RequestBanner("TOP");
    Frames(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Read again in each pass because the handler replaces its interstitial after a close. A
        // pointer taken before the loop would then refer to a destroyed ad.
        std::shared_ptr<AdObject> ad;
        if (c.format == AdFormat::Banner) ad = handler->bannerView;
        if (c.format == AdFormat::Interstitial) ad = handler->interstitial;
        if (c.format == AdFormat::Rewarded) ad = handler->rewardBasedVideo;
        // Cleared just before the raise, so the first line in the log after the next frame comes
        // from this event. Later lines in that frame do not matter.
        engine.Log().Clear();
        sdk.Raise(ad, c.notice);
        Frames(1);
        ASSERT_FALSE(engine.Log().Lines().empty());
        EXPECT_EQ(engine.Log().Lines().front(), c.line);
        Frames(2);  // let reloads settle
    }
}

}  // namespace
