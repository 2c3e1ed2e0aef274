// Ads SDK stand-in: delivery on the main thread in later frames, child safety, scripted and
// configured behaviour, banners, and handler lifetimes.
#include <gtest/gtest.h>

#include <cctype>
#include <thread>

#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Child-directed, under the age of consent and rated G: all three are needed. The configurations
// suite below changes one at a time, and each change makes the SDK hold its loads.
RequestConfiguration ChildSafe() { return {true, true, MaxAdContentRating::G}; }

// A banner (at `bannerAt`), an interstitial and a rewarded ad, each adding the message of every
// failed load to `failures`.
std::vector<std::shared_ptr<AdObject>> OneOfEachFormat(AdsSdk& sdk, AdPosition bannerAt,
                                                       std::vector<std::string>& failures) {
    // The caller must keep the returned pointers, since a released ad raises nothing. The handlers
    // hold a reference to `failures`, so that vector has to outlive the ads.
    std::vector<std::shared_ptr<AdObject>> ads{sdk.CreateBannerView("b", AdSize::FullWidth(), bannerAt),
                                               sdk.CreateInterstitialAd("i"), sdk.CreateRewardedAd("r")};
    for (auto& ad : ads)
        ad->onFailedToLoad.Subscribe(
            [&failures](AdObject&, const AdFailedToLoadEventArgs& e) { failures.push_back(e.loadAdError.Message()); });
    return ads;
}

// Records the events of ad objects as "<event>@+<frames since mark>".
class AdsSdkTest : public kitchen_test::EngineFixture {
protected:
    AdsSdk& sdk = engine.Ads();
    std::vector<std::string> events;
    // Frame number from which Note counts; Mark sets it.
    long mark = 0;

    // One frame to fill and one to watch keep the expected frame numbers small. The child-safe
    // configuration is needed as well, because without it the SDK would hold each load and no
    // event would arrive.
    void SetUp() override {
        AdsSettings fast;
        fast.fillAfterFrames = 1;
        fast.watchFrames = 1;
        sdk.Configure(fast);
        sdk.SetRequestConfiguration(ChildSafe());
    }

    // Call it right before the action under test: it also drops earlier events, so a list compared
    // afterwards holds just what that action caused.
    void Mark() {
        mark = engine.FrameCount();
        events.clear();
    }
    // With the mark taken at frame 12, a load delivered in frame 13 is noted as "loaded@+1".
    void Note(const std::string& what) { events.push_back(what + "@+" + std::to_string(engine.FrameCount() - mark)); }

    void RecordEvents(AdObject& ad) {
        ad.onLoaded.Subscribe([this](AdObject&, const AdEventArgs&) { Note("loaded"); });
        ad.onFailedToLoad.Subscribe(
            [this](AdObject&, const AdFailedToLoadEventArgs& e) { Note("failed(" + e.loadAdError.Message() + ")"); });
        ad.onOpening.Subscribe([this](AdObject&, const AdEventArgs&) { Note("opening"); });
        ad.onClosed.Subscribe([this](AdObject&, const AdEventArgs&) { Note("closed"); });
        // Only rewarded ads have a reward event. For an interstitial the cast gives null and the
        // other four subscriptions are all it gets.
        if (auto* rewarded = dynamic_cast<RewardedAd*>(&ad))
            rewarded->onRewardEarned.Subscribe([this](AdObject&, const Reward& r) {
                // The cast drops the decimals that to_string would print, so an amount of 10 reads
                // "10" and the expected text stays short.
                Note("reward " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
            });
    }
};

// --- Delivery --------------------------------------------------------------------------------

struct LoadCase {
    const char* name;
    LoadOutcome outcome;
    std::vector<std::string> expected;
};

TEST_F(AdsSdkTest, LoadOutcomesArriveInTheScriptedLaterFrameNeverInsideTheCall) {
    // The frame count in the outcome overrides the fixture's one-frame setting: Fill(3) arrives at
    // +3. The lowest possible delay is one frame, so Fill(0) and Fill(1) give the same result.
    const LoadCase cases[] = {
        {"fill after one frame", LoadOutcome::Fill(1), {"loaded@+1"}},
        {"fill after three frames", LoadOutcome::Fill(3), {"loaded@+3"}},
        {"zero frames still waits for the next frame", LoadOutcome::Fill(0), {"loaded@+1"}},
        {"failure with its message", LoadOutcome::Fail("No fill", 2), {"failed(No fill)@+2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ad = sdk.CreateInterstitialAd("unit");
        RecordEvents(*ad);
        // Scripted before LoadAd so that this request takes the outcome.
        sdk.ScriptLoad(AdFormat::Interstitial, c.outcome);
        Mark();
        ad->LoadAd({});
        // Neither an event nor a change of state may happen inside LoadAd, so callers can finish
        // their own set-up after the call.
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(ad->IsLoaded());
        // Longer than the longest delay of three frames, so an event delivered twice would also
        // show up in the list.
        Frames(5);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(ad->IsLoaded(), c.outcome.fills);
    }
}

// Loads an ad when its scene starts (frame step 2, before the frame's delivery).
class StartLoader : public Component {
public:
    // Held by the component because the SDK does not keep an ad alive for its load; a local
    // pointer would drop the ad at the end of OnStart.
    std::shared_ptr<InterstitialAd> ad;
    // Frame numbers, with -1 meaning that it has not happened yet.
    long requestedIn = -1, loadedIn = -1;
    void OnStart() override {
        ad = GetEngine().Ads().CreateInterstitialAd("unit");
        // Passing the component as owner ends the subscription with it, so the handler cannot run
        // on a destroyed loader.
        ad->onLoaded.Subscribe([this](AdObject&, const AdEventArgs&) { loadedIn = GetEngine().FrameCount(); }, this);
        requestedIn = GetEngine().FrameCount();
        ad->LoadAd({});
    }
};

TEST_F(AdsSdkTest, ALoadRequestedEarlyInAFrameIsDeliveredInTheNextFrame) {
    // Zero delay is the hard case: the request is made before the delivery step of the same frame,
    // yet it must wait. After the scene's first frame loadedIn is still -1, and one frame later it
    // is requestedIn + 1.
    sdk.ScriptLoad(AdFormat::Interstitial, LoadOutcome::Fill(0));
    LoadBuilt("S", [](Scene& s) { s.CreateObject("loader").AddComponent<StartLoader>(); });
    auto* loader = engine.Find("loader")->GetComponent<StartLoader>();
    EXPECT_EQ(loader->loadedIn, -1);
    Frames(1);
    EXPECT_EQ(loader->loadedIn, loader->requestedIn + 1);
}

TEST_F(AdsSdkTest, EventsRaisedOnAnotherThreadReachHandlersOnTheMainThreadDuringStep) {
    auto ad = sdk.CreateRewardedAd("unit");
    // The other threads get a weak pointer, so they do not extend the ad's lifetime.
    std::weak_ptr<AdObject> weak = ad;
    const auto mainThread = std::this_thread::get_id();
    // Set only while Step runs, so a handler called at any other moment is counted in outsideStep.
    bool stepping = false;
    int onMain = 0, elsewhere = 0, outsideStep = 0;
    ad->onLoaded.Subscribe([&](AdObject&, const AdEventArgs&) {
        // Picks the counter by the thread the handler runs on; the test wants `elsewhere` to stay
        // at zero.
        ++(std::this_thread::get_id() == mainThread ? onMain : elsewhere);
        if (!stepping) ++outsideStep;
    });
    ad->onRewardEarned.Subscribe([&](AdObject&, const Reward&) {
        ++(std::this_thread::get_id() == mainThread ? onMain : elsewhere);
        if (!stepping) ++outsideStep;
    });
    auto step = [&] {
        stepping = true;
        engine.Step();
        stepping = false;
    };

    std::thread network([&] { sdk.Raise(weak, AdLoaded{}); });
    // Joined before the checks, so the event is certain to have been raised. That no handler has
    // run yet shows it is waiting for the next step.
    network.join();
    EXPECT_EQ(onMain + elsewhere, 0);
    EXPECT_FALSE(ad->IsLoaded());  // state changes at delivery, not on the raising thread
    step();
    EXPECT_EQ(onMain, 1);
    EXPECT_TRUE(ad->IsLoaded());

    // A network thread raising while the main thread runs frames.
    constexpr int kRaised = 400;
    // Raises 400 events, loads and rewards in turn, while the steps below deliver them. Both
    // handlers add to the same counters, so the split between the two kinds does not matter for
    // the total.
    std::thread busy([&] {
        for (int i = 0; i < kRaised; ++i) {
            if (i % 2 == 0)
                sdk.Raise(weak, AdLoaded{});
            else
                sdk.Raise(weak, AdRewardEarned{{"T", 1}});
        }
    });
    for (int i = 0; i < 20; ++i) step();
    busy.join();
    // Events raised after the last of the twenty steps are still waiting. With the thread joined,
    // one more step delivers them all, and the total is the first event plus 400, so 401.
    step();
    EXPECT_EQ(onMain, 1 + kRaised);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(outsideStep, 0);
}

TEST_F(AdsSdkTest, InitialisationCompletesInALaterFrame) {
    int completed = 0;
    // The callback and the initialized flag follow the same rule as loads: nothing changes inside
    // the call, and the next frame brings both. The extra frames at the end check that completion
    // is reported once.
    sdk.Initialize([&](const InitializationStatus&) { ++completed; });
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(sdk.IsInitialized());
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sdk.IsInitialized());
    Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(AdsSdkTest, ContentErrorInAHandlerIsLoggedAndLaterHandlersStillRun) {
    auto ad = sdk.CreateInterstitialAd("unit");
    // The throwing handler is subscribed first because handlers run in the order of subscription.
    // Were it second, the test could not tell whether the error stops the ones after it.
    ad->onLoaded.Subscribe([](AdObject&, const AdEventArgs&) { throw ContentError("no Loader"); });
    bool secondRan = false;
    ad->onLoaded.Subscribe([&](AdObject&, const AdEventArgs&) { secondRan = true; });
    ad->LoadAd({});
    Frames(1);
    EXPECT_TRUE(LogHasFragment("no Loader")) << LogText();
    EXPECT_TRUE(secondRan);
}

// --- Child safety ----------------------------------------------------------------------------

struct SafetyCase {
    const char* name;
    // Applied in this order; the last one is in force when the loads are requested.
    std::vector<RequestConfiguration> applied;
    bool held;
};

// Built on the plain fixture because AdsSdkTest applies a child-safe configuration in its set-up,
// which would spoil the cases that start without one.
class ChildSafetyTest : public kitchen_test::EngineFixture, public ::testing::WithParamInterface<SafetyCase> {};

TEST_P(ChildSafetyTest, LoadsWaitForAChildSafeConfigurationAndAreThenMadeWithIt) {
    AdsSdk& sdk = engine.Ads();
    for (auto& c : GetParam().applied) sdk.SetRequestConfiguration(c);
    EXPECT_EQ(std::vector(sdk.AppliedConfigurations().begin(), sdk.AppliedConfigurations().end()), GetParam().applied);

    std::vector<std::string> failures;
    auto ads = OneOfEachFormat(sdk, AdPosition::Top, failures);
    for (auto& ad : ads) ad->LoadAd({});
    for (auto& ad : ads) ad->LoadAd({});  // asking again while waiting still makes one request
    // Long enough for a normal fill under the default settings, so an ad that is still not loaded
    // is being held and not just slow.
    Seconds(1.0f);

    for (auto& ad : ads) {
        std::string what = std::string(AdFormatName(ad->Format())) + " " + ad->AdUnitId();
        EXPECT_EQ(ad->IsLoaded(), !GetParam().held) << what;
        // Every LoadAd on a held ad is recorded as "hold", twice per ad here, but none becomes a
        // request. When loads are allowed, the two calls are two separate loads.
        EXPECT_EQ(sdk.CallCount("hold " + what), GetParam().held ? 2 : 0) << what;
        EXPECT_EQ(sdk.CallCount("load " + what), GetParam().held ? 0 : 2) << what;
    }
    EXPECT_EQ(failures, std::vector<std::string>{});  // waiting is not a failure
    EXPECT_EQ(LogHasFragment("request waits for a request configuration"), GetParam().held);

    // Once a child-safe configuration is in force every waiting request is made, once, with it.
    sdk.SetRequestConfiguration(ChildSafe());
    // For held ads, the two waiting calls have become a single load each. For ads that had already
    // loaded, the new configuration adds no request, so their count stays at 2.
    Seconds(1.0f);
    for (auto& ad : ads) {
        std::string what = std::string(AdFormatName(ad->Format())) + " " + ad->AdUnitId();
        EXPECT_TRUE(ad->IsLoaded()) << what;
        EXPECT_EQ(sdk.CallCount("load " + what), GetParam().held ? 1 : 2) << what;
    }
    // Each record keeps the configuration its request was made with, so a load that slipped out
    // before the safe one was applied would be caught here.
    for (const AdRequestRecord& request : sdk.Requests())
        EXPECT_TRUE(request.configuration.IsChildSafe()) << AdFormatName(request.format);
    // Three ads with one released load each give 3; three ads with two direct loads each give 6.
    EXPECT_EQ(sdk.Requests().size(), GetParam().held ? 3u : 6u);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, ChildSafetyTest,
    ::testing::Values(SafetyCase{"nothing applied", {}, true},
                      SafetyCase{"not child-directed", {{false, true, MaxAdContentRating::G}}, true},
                      SafetyCase{"not under the age of consent", {{true, false, MaxAdContentRating::G}}, true},
                      SafetyCase{"rated PG", {{true, true, MaxAdContentRating::PG}}, true},
                      SafetyCase{"rating not given", {{true, true, MaxAdContentRating::Unspecified}}, true},
                      SafetyCase{"child safe", {ChildSafe()}, false},
                      SafetyCase{"relaxed afterwards", {ChildSafe(), {true, true, MaxAdContentRating::MA}}, true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "not
        // child-directed" becomes "not_child_directed". The cast is needed because isalnum is
        // undefined for negative char values.
        std::string name = info.param.name;
        for (auto& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// --- Shows -----------------------------------------------------------------------------------

struct ShowCase {
    const char* name;
    AdFormat format;
    ShowOutcome outcome;
    std::vector<std::string> expected;
};

TEST_F(AdsSdkTest, ScriptedPlayerWatchesToTheRewardOrClosesEarly) {
    // The ad opens one frame after Show, and the watching time counts from there: 1 + 3 puts both
    // reward and close at +4, with the reward first. An early close after two frames comes at +3
    // without a reward. An interstitial ignores the scripted reward.
    const ShowCase cases[] = {
        {"rewarded watched",
         AdFormat::Rewarded,
         ShowOutcome::Watch({"T", 10}, 3),
         {"opening@+1", "reward 10 T@+4", "closed@+4"}},
        {"rewarded closed early", AdFormat::Rewarded, ShowOutcome::CloseEarly(2), {"opening@+1", "closed@+3"}},
        {"interstitial", AdFormat::Interstitial, ShowOutcome::Watch({"T", 10}, 1), {"opening@+1", "closed@+2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The base type holds either format, since Show and the showing state are common to both.
        // RecordEvents still finds the rewarded type by its cast.
        std::shared_ptr<FullScreenAd> ad;
        if (c.format == AdFormat::Rewarded)
            ad = sdk.CreateRewardedAd("unit");
        else
            ad = sdk.CreateInterstitialAd("unit");
        RecordEvents(*ad);
        ad->LoadAd({});
        Frames(1);
        ASSERT_TRUE(ad->IsLoaded());
        sdk.ScriptShow(c.format, c.outcome);
        // Marked after the load has arrived, so "loaded" is not part of the expected events.
        Mark();
        ad->Show();
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(ad->IsLoaded());  // a shown ad is used up
        Frames(1);
        EXPECT_TRUE(ad->IsShowing());
        Frames(5);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(ad->IsShowing());
    }
}

// A long session keeps only the last records; the totals still count every call and request.
TEST_F(AdsSdkTest, RecordsKeepTheirLastEntriesAndTotalsCountAll) {
    AdsSdk& sdk = engine.Ads();
    sdk.SetRequestConfiguration(ChildSafe());
    auto ad = sdk.CreateInterstitialAd("i");
    // The set-up and the line above have already made calls, so the total is compared as a
    // difference.
    const long before = sdk.CallsMade();
    // Three times the limit, so the records must drop old entries long before the loop ends.
    const long loads = 3 * static_cast<long>(AdsSdk::kMaxRecords);
    for (long i = 0; i < loads; ++i) {
        ad->LoadAd({});
        Frames(1);
    }
    EXPECT_EQ(sdk.Calls().size(), AdsSdk::kMaxRecords);
    EXPECT_EQ(sdk.Requests().size(), AdsSdk::kMaxRecords);
    EXPECT_EQ(sdk.CallsMade(), before + loads);
    EXPECT_EQ(sdk.RequestsMade(), loads);
    EXPECT_EQ(sdk.Calls().back(), "load interstitial i");
    // The last request was made before the loop's final frame, so its frame number is one behind
    // the current count. It also shows that the newest records are the ones kept.
    EXPECT_EQ(sdk.Requests().back().frame, engine.FrameCount() - 1);
}

TEST_F(AdsSdkTest, AnAdThatIsNotLoadedIsNotShown) {
    auto ad = sdk.CreateRewardedAd("unit");
    RecordEvents(*ad);
    // Show on an ad without a fill is refused with a log line: no event follows and no "show" call
    // is recorded.
    ad->Show();
    Frames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(sdk.CallCount("show rewarded unit"), 0);
    EXPECT_TRUE(LogHas("AdsSdk: rewarded unit is not loaded; nothing shown")) << LogText();
}

class AdsSdkSettingsTest : public kitchen_test::EngineFixture {
protected:
    AdsSdk& sdk = engine.Ads();
    // Leaves the SDK's own settings in place, unlike AdsSdkTest. The configuration is still
    // applied because otherwise the loads would be held.
    void SetUp() override { sdk.SetRequestConfiguration(ChildSafe()); }
};

TEST_F(AdsSdkSettingsTest, ByDefaultAdsFillAfterAShortDelayAndThePlayerWatchesToTheEnd) {
    auto ad = sdk.CreateRewardedAd("unit");
    int rewards = 0, closes = 0;
    ad->onRewardEarned.Subscribe([&](AdObject&, const Reward&) { ++rewards; });
    ad->onClosed.Subscribe([&](AdObject&, const AdEventArgs&) { ++closes; });
    ad->LoadAd({});
    // Stops one frame short of the fill, so the two checks around the next frame pin the delay
    // exactly.
    Frames(sdk.Settings().fillAfterFrames - 1);
    EXPECT_FALSE(ad->IsLoaded());
    Frames(1);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // The first of these frames opens the ad, and the watching time starts after that. The close
    // therefore falls in frame watchFrames + 1, which is the single frame run next.
    Frames(sdk.Settings().watchFrames);
    EXPECT_EQ(closes, 0);
    Frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(AdsSdkSettingsTest, OfflineSettingFailsEveryRequest) {
    AdsSettings offline;
    offline.offline = true;
    sdk.Configure(offline);
    std::vector<std::string> failures;
    auto ads = OneOfEachFormat(sdk, AdPosition::Bottom, failures);
    for (auto& ad : ads) {
        ad->LoadAd({});
        ad->LoadAd({});
    }
    // A failed request takes as long as a fill would. Three ads with two requests each then give
    // six failures with the configured message.
    Frames(offline.fillAfterFrames);
    EXPECT_EQ(failures, std::vector<std::string>(6, offline.offlineMessage));
    for (auto& ad : ads) EXPECT_FALSE(ad->IsLoaded());
}

// --- Banners ---------------------------------------------------------------------------------

struct BannerCase {
    AdPosition position;
    Vec2 screen;
    GuiRect rect;
};

TEST_F(AdsSdkTest, FullWidthBannerSpansTheScreenAtItsEdgeOnceLoaded) {
    // The origin is the top left corner and y grows downwards, so a bottom banner starts at screen
    // height minus banner height: 720 - 50 = 670 and 1080 - 90 = 990.
    const BannerCase cases[] = {
        {AdPosition::Top, {1280, 720}, {0, 0, 1280, 50}},
        {AdPosition::Bottom, {1280, 720}, {0, 670, 1280, 50}},
        {AdPosition::Bottom, {2400, 1080}, {0, 990, 2400, 90}},
    };
    for (const auto& c : cases) {
        engine.SetScreenSize(c.screen);
        auto banner = sdk.CreateBannerView("b", AdSize::FullWidth(), c.position);
        banner->LoadAd({});
        // Creating and requesting a banner shows nothing; it appears with the frame that delivers
        // its fill.
        EXPECT_FALSE(banner->IsVisible());
        Frames(1);
        ASSERT_TRUE(banner->IsVisible());
        ASSERT_EQ(sdk.VisibleBanners().size(), 1u);
        GuiRect r = banner->Rect();
        EXPECT_EQ(r.x, c.rect.x);
        EXPECT_EQ(r.y, c.rect.y);
        EXPECT_EQ(r.width, c.rect.width);
        EXPECT_EQ(r.height, c.rect.height);
        // Removed before the next pass, which expects exactly one visible banner.
        banner->Destroy();
        EXPECT_TRUE(sdk.VisibleBanners().empty());
    }
}

// --- Lifetimes -------------------------------------------------------------------------------

class Owner : public Component {};

TEST_F(AdsSdkTest, HandlersEndWithTheirOwnerOrWhenUnsubscribed) {
    LoadBuilt("S", [](Scene& s) { s.CreateObject("owner").AddComponent<Owner>(); });
    auto* owner = engine.Find("owner")->GetComponent<Owner>();
    auto ad = sdk.CreateInterstitialAd("unit");
    int owned = 0, unsubscribed = 0, kept = 0;
    // The second argument ties the handler to the component; the other two handlers have no owner
    // and stay until they are removed.
    ad->onLoaded.Subscribe([&](AdObject&, const AdEventArgs&) { ++owned; }, owner);
    int id = ad->onLoaded.Subscribe([&](AdObject&, const AdEventArgs&) { ++unsubscribed; });
    ad->onLoaded.Subscribe([&](AdObject&, const AdEventArgs&) { ++kept; });
    EXPECT_EQ(ad->onLoaded.Count(), 3);

    // After the next frame `owner` points to a destroyed component and must not be used again.
    engine.Destroy(&owner->Object());
    Frames(1);  // destruction takes effect at the end of the frame
    // Unsubscribe reports whether it removed something, so repeating it with the same id is
    // harmless and returns false.
    EXPECT_TRUE(ad->onLoaded.Unsubscribe(id));
    EXPECT_FALSE(ad->onLoaded.Unsubscribe(id));
    ad->LoadAd({});
    Frames(2);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(unsubscribed, 0);
    EXPECT_EQ(kept, 1);
    // Of the three handlers, one went with its owner and one was unsubscribed, which leaves one.
    EXPECT_EQ(ad->onLoaded.Count(), 1);
}

TEST_F(AdsSdkTest, AHandlerRemovedDuringARaiseIsNotCalled) {
    auto ad = sdk.CreateInterstitialAd("unit");
    int second = 0;
    int secondId = 0;
    // Captures secondId by reference because the second subscription, which sets it, comes
    // afterwards. By the time the event is raised it holds the real id, and the second handler
    // must be skipped although the raise has already begun.
    ad->onLoaded.Subscribe([&](AdObject&, const AdEventArgs&) { ad->onLoaded.Unsubscribe(secondId); });
    secondId = ad->onLoaded.Subscribe([&](AdObject&, const AdEventArgs&) { ++second; });
    ad->LoadAd({});
    Frames(1);
    EXPECT_EQ(second, 0);
}

TEST_F(AdsSdkTest, DestroyedOrReleasedAdsRaiseNothing) {
    auto destroyed = sdk.CreateInterstitialAd("gone");
    auto released = sdk.CreateInterstitialAd("dropped");
    int raised = 0;
    for (auto* ad : {destroyed.get(), released.get()}) {
        ad->onLoaded.Subscribe([&](AdObject&, const AdEventArgs&) { ++raised; });
        // Both loads are under way when the ads go, so the test covers events that are already due
        // and not just later requests.
        ad->LoadAd({});
    }
    destroyed->Destroy();
    destroyed->Destroy();
    // Drops the last reference; the waiting load must neither keep the ad alive nor reach its
    // handler.
    released.reset();
    // Loading a destroyed ad has no effect. The single recorded load is the one made before
    // Destroy, and the second Destroy leaves no record either.
    destroyed->LoadAd({});
    Frames(3);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(destroyed->IsLoaded());
    EXPECT_EQ(sdk.CallCount("destroy interstitial gone"), 1);
    EXPECT_EQ(sdk.CallCount("load interstitial gone"), 1);
}

TEST_F(AdsSdkTest, AHandlerMayDropTheLastReferenceToTheAdItIsHandling) {
    std::shared_ptr<InterstitialAd> current = sdk.CreateInterstitialAd("old");
    std::vector<std::string> senders;
    // Replaces the only outside reference while the old ad is still raising its close event. The
    // raise has to hold the ad itself until its handlers are done, or the next one would get a
    // dangling sender.
    current->onClosed.Subscribe([&](AdObject&, const AdEventArgs&) {
        current->Destroy();
        current = sdk.CreateInterstitialAd("new");  // as a reload does
    });
    // Takes the id from the sender because `current` is already the new ad at this point. It also
    // shows that a raise in progress goes on after Destroy.
    current->onClosed.Subscribe([&](AdObject& sender, const AdEventArgs&) { senders.push_back(sender.AdUnitId()); });
    current->LoadAd({});
    Frames(1);
    current->Show();
    Frames(3);
    EXPECT_EQ(senders, std::vector<std::string>{"old"});
    EXPECT_EQ(current->AdUnitId(), "new");
}

}  // namespace

// --- Close button of full-screen ads -----------------------------------------------------------

struct CloseButtonCase {
    const char* name;
    float afterSeconds;  // setting
    float frameTime;
    // The setting divided by the frame time, with the setting capped at five seconds: 3 s at 1/60
    // gives 180, while 10 s is cut to 5 s and gives 300. Zero means the button is there in the
    // opening frame.
    int shownAt;  // frames after the opening the button appears
};

class CloseButtonTest : public kitchen_test::EngineFixture, public ::testing::WithParamInterface<CloseButtonCase> {};

TEST_P(CloseButtonTest, AppearsWithinFiveSecondsAndClosesTheInterstitial) {
    AdsSdk& sdk = engine.Ads();
    AdsSettings settings;
    settings.fillAfterFrames = 1;
    // Turns off the simulated player's own closing, so the ad stays until something presses the
    // button.
    settings.playerWaitsForCloseButton = true;
    settings.closeButtonAfterSeconds = GetParam().afterSeconds;
    const float dt = GetParam().frameTime;
    sdk.Configure(settings);
    sdk.SetRequestConfiguration(ChildSafe());
    auto ad = sdk.CreateInterstitialAd("i");
    int closed = 0;
    ad->onClosed.Subscribe([&](AdObject&, const AdEventArgs&) { ++closed; });
    ad->LoadAd({});
    engine.Step(dt);
    ad->Show();
    engine.Step(dt);  // opening
    ASSERT_EQ(sdk.ShowingAd(), ad);
    // Checks before each step, so the button must be missing up to the frame before shownAt and
    // present exactly at it. Until then PressClose returns false and changes nothing. With shownAt
    // at 0 the loop does not run.
    for (int frame = 0; frame < GetParam().shownAt; ++frame) {
        EXPECT_FALSE(ad->CloseButtonShown()) << frame;
        EXPECT_FALSE(ad->PressClose());
        engine.Step(dt);
    }
    EXPECT_TRUE(ad->CloseButtonShown());
    Frames(600);  // a person, unlike the simulated player, has to press it
    ASSERT_TRUE(ad->IsShowing());

    GuiRect r = ad->CloseButtonRect();
    // A point to the left of and below the button. The result says whether the ad took the press,
    // not whether it closed, so it is true here although the ad stays.
    EXPECT_TRUE(sdk.PressAt({r.x - 100, r.y + r.height + 100}));  // taken by the ad, not the game
    Frames(2);
    EXPECT_TRUE(ad->IsShowing());
    // The centre of the button. The close is delivered in the next frame, like the other events.
    EXPECT_TRUE(sdk.PressAt({r.x + r.width / 2, r.y + r.height / 2}));
    Frames(1);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sdk.CallCount("close interstitial i"), 1);
    EXPECT_FALSE(sdk.PressAt({r.x + r.width / 2, r.y + r.height / 2}));  // nothing showing: the game's
}

INSTANTIATE_TEST_SUITE_P(Delays, CloseButtonTest,
                         ::testing::Values(CloseButtonCase{"default at 60 fps", 3, 1.0f / 60, 180},
                                           CloseButtonCase{"default at 30 fps", 3, 1.0f / 30, 90},
                                           CloseButtonCase{"default at 144 fps", 3, 1.0f / 144, 432},
                                           CloseButtonCase{"at once", 0, 1.0f / 60, 0},
                                           CloseButtonCase{"asked for ten seconds", 10, 1.0f / 60, 300}),
                         [](const auto& info) {
                             // The same rule for test names as in the child-safety suite: "at
                             // once" becomes "at_once".
                             std::string name = info.param.name;
                             for (auto& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

namespace {

// Counts the frames in which the game behind the ad saw the back key (as the exit panel would).
class BackWatcher : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>&) {}
    int seen = 0;
    // Counts frames and not presses, so a press that reached the game for one frame adds 1.
    void OnUpdate() override { seen += GetEngine().BackKeyDown() ? 1 : 0; }
};

class BackDuringAdTest : public kitchen_test::EngineFixture {};

// The back key while an interstitial shows is the ad's: swallowed before its close button is
// up, a press of that button after; the game behind it sees it again once the ad is gone.
TEST_F(BackDuringAdTest, ClosesTheAdOnceItsButtonIsUpAndNeverReachesTheGameBehind) {
    engine.Classes().Register<BackWatcher>();
    LoadBuilt("Menu", [](Scene& s) { s.CreateObject("Watcher").AddComponent<BackWatcher>(); });
    auto* watcher = engine.Find("Watcher")->GetComponent<BackWatcher>();
    AdsSdk& sdk = engine.Ads();
    AdsSettings settings;
    settings.fillAfterFrames = 1;
    // Without this the simulated player would close the ad by itself, and the test could not tell
    // that from a close by the back key.
    settings.playerWaitsForCloseButton = true;
    sdk.Configure(settings);
    sdk.SetRequestConfiguration(ChildSafe());
    auto ad = sdk.CreateInterstitialAd("i");
    int closed = 0;
    ad->onClosed.Subscribe([&](AdObject&, const AdEventArgs&) { ++closed; });
    ad->LoadAd({});
    Frames(1);
    ad->Show();
    Frames(1);
    ASSERT_TRUE(ad->IsShowing());

    engine.PressBack();  // before the close button: swallowed, the ad stays
    Frames(2);
    EXPECT_TRUE(ad->IsShowing());
    // Time has already passed since the opening, so waiting the full delay from here is enough for
    // the button to be up.
    Seconds(settings.closeButtonAfterSeconds);
    ASSERT_TRUE(ad->CloseButtonShown());
    engine.PressBack();  // the button is up: closes the ad
    Frames(2);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_EQ(closed, 1);
    // Recorded like a press on the button itself, and once: the swallowed first press left no
    // close behind.
    EXPECT_EQ(sdk.CallCount("close interstitial i"), 1);
    // Covers both earlier presses, the swallowed one and the one that closed the ad, including the
    // frames right after the close.
    EXPECT_EQ(watcher->seen, 0) << "the game behind the ad never saw the back key";

    engine.PressBack();  // no ad: the game's again
    Frames(1);
    EXPECT_EQ(watcher->seen, 1);
}

}  // namespace
