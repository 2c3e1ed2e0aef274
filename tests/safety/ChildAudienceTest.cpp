// The child-audience configuration reaches the SDK before any request: the mediation handler
// applies it when it is created, so a banner activator that starts before the handler's own
// start still requests with it, in the run's first scene and in a later one; a request that
// reaches the SDK before any handler exists waits and is then made with the configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mediation/BannerActivate.h"
#include "mediation/Tovo_MediationHandler.h"
#include "platform/ads/AdsSdk.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Asks the SDK for a banner as soon as it is created, with no handler involved.
class EarlyBanner : public Component {
public:
    std::shared_ptr<BannerView> banner;
    void OnCreate() override {
        banner = GetEngine().Ads().CreateBannerView("early-banner", AdSize::FullWidth(), AdPosition::Bottom);
        banner->LoadAd({});
    }
};

struct Order {
    const char* name;
    bool activatorFirst;  // the activator's object comes first, so it starts before the handler
    bool firstScene;      // the scene is the run's first; otherwise a boot scene comes before
};

class ChildAudienceTest : public kitchen_test::EngineFixture, public ::testing::WithParamInterface<Order> {
protected:
    void SetUp() override {
        AdsSettings fast;
        fast.fillAfterFrames = 1;
        engine.Ads().Configure(fast);
    }
    static void AddHandler(Scene& s) { s.CreateObject("Mediation").AddComponent<Tovo_MediationHandler>(); }
    static void AddActivator(Scene& s) { s.CreateObject("Banner").AddComponent<BannerActivate>(); }

    // Position of the first call starting with `prefix`; the call count when there is none.
    size_t First(const std::string& prefix) {
        const auto& calls = engine.Ads().Calls();
        auto it =
            std::find_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
        return static_cast<size_t>(it - calls.begin());
    }
};

TEST_P(ChildAudienceTest, EveryRequestIsMadeWithTheChildAudienceConfiguration) {
    const Order& order = GetParam();
    if (!order.firstScene) LoadBuilt("Boot", [](Scene&) {});
    LoadBuilt("Game", [&order](Scene& s) {
        if (order.activatorFirst) AddActivator(s);
        AddHandler(s);
        if (!order.activatorFirst) AddActivator(s);
    });
    Frames(3);

    AdsSdk& sdk = engine.Ads();
    ASSERT_EQ(sdk.AppliedConfigurations().size(), 1u);
    EXPECT_TRUE(sdk.AppliedConfigurations()[0].IsChildSafe());
    EXPECT_LT(First("configure"), First("load "));
    EXPECT_EQ(First("hold "), sdk.Calls().size()) << "a request waited";
    std::vector<AdFormat> formats;
    for (const AdRequestRecord& r : sdk.Requests()) {
        formats.push_back(r.format);
        EXPECT_TRUE(r.configuration.tagForChildDirectedTreatment) << AdFormatName(r.format);
        EXPECT_TRUE(r.configuration.tagForUnderAgeOfConsent) << AdFormatName(r.format);
        EXPECT_EQ(r.configuration.maxAdContentRating, MaxAdContentRating::G) << AdFormatName(r.format);
    }
    std::sort(formats.begin(), formats.end());
    EXPECT_EQ(formats, (std::vector<AdFormat>{AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}));
    EXPECT_EQ(sdk.VisibleBanners().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(StartOrders, ChildAudienceTest,
                         ::testing::Values(Order{"ActivatorFirstInTheFirstScene", true, true},
                                           Order{"HandlerFirstInTheFirstScene", false, true},
                                           Order{"ActivatorFirstInALaterScene", true, false},
                                           Order{"HandlerFirstInALaterScene", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChildAudienceTest, ARequestBeforeTheHandlerWaitsAndIsThenMadeWithTheConfiguration) {
    EarlyBanner* early = nullptr;
    LoadBuilt("Game", [&early](Scene& s) {
        early = s.CreateObject("Early").AddComponent<EarlyBanner>();
        AddHandler(s);
    });
    Frames(3);
    AdsSdk& sdk = engine.Ads();
    EXPECT_LT(First("hold banner early-banner"), First("configure"));
    EXPECT_LT(First("configure"), First("load banner early-banner"));
    EXPECT_EQ(sdk.CallCount("load banner early-banner"), 1);
    ASSERT_FALSE(sdk.Requests().empty());
    EXPECT_EQ(sdk.Requests()[0].adUnitId, "early-banner");
    EXPECT_TRUE(sdk.Requests()[0].configuration.IsChildSafe());
    EXPECT_TRUE(early->banner->IsLoaded());
}

}  // namespace
