// Menu widgets through the frame loop: the exit panel and the back key, copies of the
// persistent panel and flower player, the pulsing custom button, the more-games widgets
// behind the parental gate, and the ad preloads reaching the framework's null network.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ads/IAdvertisement.h"
#include "framework/common/BrindleManager.h"
#include "platform/components/Animator.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/ViewGroup.h"
#include "safety/ParentalGate.h"
#include "shell/CustomButton.h"
#include "shell/ExitPanel.h"
#include "shell/FlowerParticle.h"
#include "shell/MoreGames.h"
#include "shell/PreloadAds.h"
#include "support/EngineFixture.h"

using namespace platform;
using kitchen_test::AddBox;

namespace {

class MenuWidgetsTest : public kitchen_test::EngineFixture {
protected:
    // The clips are registered before any scene is loaded, because AddExitPanel looks them up by
    // name while it builds its scene.
    void SetUp() override {
        engine.GetResources().AddAnimation("movein");
        engine.GetResources().AddAnimation("moveout");
    }

    // An exit panel on an object tagged "GameController" (its panel hidden, its blocker off).
    void AddExitPanel(Scene& s, const std::string& name = "Exit") {
        auto& root = s.CreateObject(name);
        root.SetTag("GameController");
        auto& block = s.CreateObject("Block", &root);
        block.SetActive(false);
        auto& panel = s.CreateObject("Panel", &root);
        panel.SetActive(false);
        auto* animator = panel.AddComponent<Animator>();
        animator->states = {engine.GetResources().FindAnimation("movein"),
                            engine.GetResources().FindAnimation("moveout")};
        auto* exit = root.AddComponent<ExitPanel>();
        exit->Panel = &panel;
        exit->BlockPanel = &block;
    }

    // The press alone is not enough: the panel reacts in the frame that follows, so one frame is
    // run before the caller checks anything.
    void Back() {
        engine.PressBack();
        engine.Step();
    }

    std::vector<ExitPanel*> Panels() { return engine.FindComponents<ExitPanel>(); }
};

TEST_F(MenuWidgetsTest, BackKeyOpensThePanelOnceAndClosePanelLetsItOpenAgain) {
    LoadBuilt("Home", [this](Scene& s) { AddExitPanel(s); });
    auto* exit = ExitPanel::Instance.Get().Get();
    ASSERT_NE(exit, nullptr);
    SceneObject& panel = *exit->Panel;
    SceneObject& block = *exit->BlockPanel;

    Back();
    EXPECT_TRUE(exit->IsPanelIn());
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(block.ActiveSelf());
    EXPECT_EQ(panel.GetComponent<Animator>()->CurrentState(), "movein");

    Frames(10);
    // The time already spent in movein. Had the second press restarted the state, its time would
    // be back near zero and below this value, so a larger time proves that the animation simply
    // ran on.
    float timeIn = panel.GetComponent<Animator>()->StateTime();
    Back();  // open: the key does nothing, the state does not restart
    EXPECT_EQ(panel.GetComponent<Animator>()->CurrentState(), "movein");
    EXPECT_GT(panel.GetComponent<Animator>()->StateTime(), timeIn);

    // Closing takes effect without a frame in between: the blocker goes off at once, while the
    // panel's animator changes to moveout.
    exit->ClosePanel();
    EXPECT_FALSE(exit->IsPanelIn());
    EXPECT_FALSE(block.ActiveSelf());
    EXPECT_EQ(panel.GetComponent<Animator>()->CurrentState(), "moveout");
    EXPECT_TRUE(LogHas("triggering"));

    // Only a panel that is in ignores the key. After ClosePanel the same press has to bring it
    // back.
    Back();
    EXPECT_TRUE(exit->IsPanelIn());
    EXPECT_EQ(panel.GetComponent<Animator>()->CurrentState(), "movein");

    exit->ExitApplication();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(MenuWidgetsTest, TheFirstPanelSurvivesLoadsAndCopiesRemoveThemselves) {
    LoadBuilt("Start", [this](Scene& s) { AddExitPanel(s); });
    // Kept from before the second load, so that the test can tell which panel survived. A count of
    // one would also hold if the copy had replaced the first.
    auto* first = ExitPanel::Instance.Get().Get();
    // Home brings its own copy, and a level controller also carries the tag.
    LoadBuilt("Home", [this](Scene& s) {
        AddExitPanel(s, "HomeExit");
        s.CreateObject("Controller").SetTag("GameController");
    });
    // The copy gets a frame to remove itself before the panels are counted.
    Frames(1);
    ASSERT_EQ(Panels().size(), 1u);
    EXPECT_EQ(Panels()[0], first);
    Back();
    EXPECT_TRUE(first->IsPanelIn());
}

TEST_F(MenuWidgetsTest, AScenesOwnPanelWorksBesideAnotherTaggedObject) {
    // Counting tags would have removed this panel: the scene's controller carries the tag too.
    LoadBuilt("Home", [this](Scene& s) {
        // The controller is created before the panel, so the tag is already taken when the panel
        // is added. The panel must still stay and answer the back key.
        s.CreateObject("Controller").SetTag("GameController");
        AddExitPanel(s);
    });
    Frames(1);
    ASSERT_EQ(Panels().size(), 1u);
    Back();
    EXPECT_TRUE(Panels()[0]->IsPanelIn());
}

TEST_F(MenuWidgetsTest, FlowerPlayerHidesItsEmittersSurvivesLoadsAndPlaysThemInOrder) {
    // Used for both loads, so the second scene brings a full copy with its own two emitters under
    // the same tag.
    auto build = [](Scene& s) {
        auto& root = s.CreateObject("Flowers");
        root.SetTag("Respawn");
        auto* player = root.AddComponent<FlowerParticle>();
        for (int i = 0; i < 2; ++i)
            player->FlowerP.push_back(
                s.CreateObject("Burst" + std::to_string(i), &root).AddComponent<ParticleEmitter>());
    };
    LoadBuilt("Start", build);
    auto* player = FlowerParticle::Instance.Get().Get();
    ASSERT_NE(player, nullptr);
    // Nobody hid the emitters while building the scene, so the player itself must have switched
    // their objects off during the load.
    for (auto& e : player->FlowerP) EXPECT_FALSE(e->Object().ActiveSelf());

    LoadBuilt("Home", build);  // a copy, and the scene's own respawn point
    Frames(1);
    auto players = engine.FindComponents<FlowerParticle>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0], player);

    // The surviving player must still hold its emitters after the scene change. One call makes
    // each of them active and playing, checked without running a frame.
    player->PlayFlowerParticle();
    for (auto& e : player->FlowerP) {
        EXPECT_TRUE(e->Object().ActiveSelf());
        EXPECT_TRUE(e->IsPlaying());
    }
}

// --- CustomButton ----------------------------------------------------------------------

class CustomButtonTest : public kitchen_test::EngineFixture {
protected:
    CustomButton* button = nullptr;
    int clicks = 0;

    // The box is 2 x 2 at the origin and carries a plain Button beside the custom one. The tests
    // switch that Button, or a ViewGroup they add, on and off.
    void SetUp() override {
        LoadBuilt("Home", [this](Scene& s) {
            auto& obj = AddBox(s, "Play", {0, 0, 0}, {2, 2});
            obj.AddComponent<Button>();
            button = obj.AddComponent<CustomButton>();
        });
    }

    // Smallest and largest x scale, and the times of successive maxima, over `seconds`.
    struct Swing {
        // Both start beyond the scales the button reaches, so the first frame's sample replaces
        // them.
        float low = 10, high = -10;
        std::vector<double> peaks;
    };
    // Runs the loop at 60 frames to the second, so 6 seconds are 360 samples. Every sample must be
    // uniform in x, y and z, which lets x stand for the whole scale.
    Swing Watch(float seconds) {
        Swing swing;
        float before = 0, last = 0;
        int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            Vec3 sc = button->Object().LocalScale();
            EXPECT_FLOAT_EQ(sc.x, sc.y);
            EXPECT_FLOAT_EQ(sc.x, sc.z);
            swing.low = std::min(swing.low, sc.x);
            swing.high = std::max(swing.high, sc.x);
            // A peak is a sample above the one before it and not below the one after it; the
            // strict first comparison counts a flat top once. The first two frames are skipped
            // because before and last still hold their starting zeros, which would make a falling
            // start look like a peak. Each time is noted one frame late, which cancels out when
            // peaks are subtracted.
            if (i >= 2 && last > before && last >= sc.x) swing.peaks.push_back(engine.RealTime());
            before = last;
            last = sc.x;
        }
        return swing;
    }
};

TEST_F(CustomButtonTest, SwingsBetweenPointNineAndOnePointOneEveryQuarterTurnOfTwoPi) {
    // Six seconds hold nearly four periods, so at least three peaks fall inside whatever the
    // starting phase.
    Swing swing = Watch(6);
    EXPECT_NEAR(swing.low, 0.9f, 0.002f);
    EXPECT_NEAR(swing.high, 1.1f, 0.002f);
    ASSERT_GE(swing.peaks.size(), 3u);
    // The mean gap: with n peaks there are n - 1 gaps between the first and the last. The expected
    // 1.5708 is 2 * pi / 4. Peak times are only exact to a frame, about 0.017 s, and dividing over
    // two or more gaps keeps that error within the tolerance.
    double period = (swing.peaks.back() - swing.peaks.front()) / static_cast<double>(swing.peaks.size() - 1);
    EXPECT_NEAR(period, 1.5708, 0.02);
}

TEST_F(CustomButtonTest, StopsWhereItIsWhileNotInteractable) {
    struct Case {
        const char* name;
        bool group;  // switch off a ViewGroup on the object (else the Button)
    };
    // Both cases use the same button. The ViewGroup added by the first is still there in the
    // second, but interactable again, so there only the Button is off.
    for (Case c : {Case{"group", true}, Case{"button", false}}) {
        SCOPED_TRACE(c.name);
        Frames(7);
        auto* group = button->Object().GetComponent<ViewGroup>();
        if (c.group) {
            if (group == nullptr) group = button->Object().AddComponent<ViewGroup>();
            group->interactable = false;
        } else {
            button->Object().GetComponent<Button>()->interactable = false;
        }
        // One frame runs after the switch, and the scale it leaves is the reference. The 40 frames
        // that follow must not change it at all, hence the exact comparison.
        engine.Step();
        Vec3 held = button->Object().LocalScale();
        Frames(40);
        EXPECT_EQ(button->Object().LocalScale().x, held.x);
        // Both are switched on again, so that the swing can resume and the next case starts from
        // an enabled button.
        if (group != nullptr) group->interactable = true;
        button->Object().GetComponent<Button>()->interactable = true;
        Frames(5);
        EXPECT_NE(button->Object().LocalScale().x, held.x);
    }
}

// The click does not look at the enabled state: a tap raises OnClick with the group or the
// Button switched off as well, once.
TEST_F(CustomButtonTest, ATapRaisesOnClickWhetherOrNotTheButtonIsEnabled) {
    // Added once, outside the loop. Adding it per case would raise the count with each round;
    // instead clicks is set back to 0 before each tap, and 1 means exactly one call.
    button->OnClick.AddListener([this] { ++clicks; }, button);
    auto* group = button->Object().AddComponent<ViewGroup>();
    auto* plain = button->Object().GetComponent<Button>();
    const struct {
        const char* name;
        bool groupOn, buttonOn;
    } cases[] = {{"enabled", true, true}, {"group off", false, true}, {"button off", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        group->interactable = c.groupOn;
        plain->interactable = c.buttonOn;
        clicks = 0;
        Tap(button->Object());
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(CustomButtonTest, ATapRaisesOnClickAndAnEmptyOnClickDoesNothing) {
    Tap(button->Object());  // nothing bound: no error, nothing happens
    EXPECT_EQ(LogText().find("error"), std::string::npos) << LogText();
    button->OnClick.AddListener([this] { ++clicks; }, button);
    Tap(button->Object());
    EXPECT_EQ(clicks, 1);
}

// --- More games, behind the parental gate ----------------------------------------------

constexpr const char* kPage = "market://dev?id=test.maker";

class MoreGamesTest : public kitchen_test::EngineFixture {
protected:
    ParentalGate* gate = nullptr;
    Button* btn = nullptr;
    SceneObject* managerObj = nullptr;

    // One scene holds the gate and both widgets that lead to the page. A single question is enough
    // to pass, which is what PassGate relies on when it answers once.
    void SetUp() override {
        LoadBuilt("Home", [this](Scene& s) {
            auto& g = s.CreateObject("Gate");
            auto& panel = s.CreateObject("Panel", &g);
            panel.SetActive(false);
            gate = g.AddComponent<ParentalGate>();
            gate->panel = &panel;
            gate->questionsToPass = 1;
            gate->sum = s.CreateObject("Sum", &panel).AddComponent<Text>();
            for (int i = 0; i < 2; ++i)
                gate->typedLabels.push_back(s.CreateObject("Typed" + std::to_string(i), &panel).AddComponent<Text>());
            auto& more = AddBox(s, "More", {0, 0, 0}, {2, 2});
            btn = more.AddComponent<Button>();
            more.AddComponent<MoreGamesBtn>()->developerPage = kPage;
            managerObj = &s.CreateObject("Manager");
            managerObj->AddComponent<MoreGamesManager>()->developerPage = kPage;
        });
    }

    // Types the answer from its first digit on, so 12 becomes Digit(1) and Digit(2), then holds a
    // little longer than the gate demands. The gate must be open already. A failed ASSERT leaves
    // only this helper and the calling test goes on, so callers check the result themselves.
    void PassGate() {
        ASSERT_TRUE(gate->IsOpen());
        for (char c : std::to_string(gate->Answer())) gate->Digit(c - '0');
        gate->HoldDown();
        Seconds(gate->holdSeconds + 0.1f);
        gate->HoldUp();
    }
    bool PageOpened() const { return !engine.OpenedUrls().empty(); }
};

TEST_F(MoreGamesTest, WithoutAPageNothingOpensAndTheLogSaysSo) {
    // Cleared after the scene has started, so the widget has to look at the page when it is
    // tapped. The gate must stay shut too: a parent is not asked when there is nothing to open.
    btn->Object().GetComponent<MoreGamesBtn>()->developerPage.clear();
    Tap(btn->Object());
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_FALSE(PageOpened());
    EXPECT_TRUE(LogHas("More games: no developer page is set; nothing opens"));
}

TEST_F(MoreGamesTest, BothWidgetsOpenThePageOnlyAfterTheGate) {
    Tap(btn->Object());
    EXPECT_TRUE(gate->IsOpen()) << LogText();
    EXPECT_FALSE(PageOpened());
    PassGate();
    ASSERT_EQ(engine.OpenedUrls().size(), 1u);
    EXPECT_EQ(engine.OpenedUrls()[0], kPage);

    // The list of opened pages keeps the first visit, so it stays at one entry while the gate asks
    // again. Passing it once does not let the other widget through.
    managerObj->GetComponent<MoreGamesManager>()->MoreBtnClickFun();
    EXPECT_TRUE(gate->IsOpen());
    EXPECT_EQ(engine.OpenedUrls().size(), 1u);
    gate->Close();
    EXPECT_EQ(engine.OpenedUrls().size(), 1u);  // a closed gate opens nothing
}

TEST_F(MoreGamesTest, AButtonThatTakesNoClicksOpensNothing) {
    btn->interactable = false;
    Tap(btn->Object());
    btn->Click();  // a click from code reaches the hook too
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_FALSE(PageOpened());
}

// --- Ad preloads -----------------------------------------------------------------------

// The root's own facade (over the framework handler and its null network), with every
// preload it passes on written down.
class RecordingAdvertisement final : public Brindle::Ads::Api::IAdvertisement {
public:
    // The wrapped facade must not be null, since every call is forwarded to it unchecked. Only the
    // two preloads are written down; the other calls just pass through.
    explicit RecordingAdvertisement(std::shared_ptr<Brindle::Ads::Api::IAdvertisement> inner) : _inner(inner) {}
    std::vector<std::string> calls;

    std::shared_ptr<Brindle::Ads::Api::IAdHandler> AdHandler() const override { return _inner->AdHandler(); }
    void ShowInterstitialAd(Brindle::Ads::Api::AdCallback c, Brindle::Ads::Api::AdCallback f) override {
        _inner->ShowInterstitialAd(c, f);
    }
    void ShowInterstitialAd(const std::string& t, Brindle::Ads::Api::AdCallback c,
                            Brindle::Ads::Api::AdCallback f) override {
        _inner->ShowInterstitialAd(t, c, f);
    }
    void ShowRewardedVideoAd(Brindle::Ads::Api::AdCallback s, Brindle::Ads::Api::AdCallback c,
                             Brindle::Ads::Api::AdCallback f) override {
        _inner->ShowRewardedVideoAd(s, c, f);
    }
    void ShowRewardedVideoAd(const std::string& t, Brindle::Ads::Api::AdCallback s, Brindle::Ads::Api::AdCallback c,
                             Brindle::Ads::Api::AdCallback f) override {
        _inner->ShowRewardedVideoAd(t, s, c, f);
    }
    void ShowBannerAd() override { _inner->ShowBannerAd(); }
    void HideBannerAd() override { _inner->HideBannerAd(); }
    void PreloadInterstitialAd() override {
        // Written down before it is forwarded, so the request is on the list even if the inner
        // facade throws.
        calls.push_back("PreloadInterstitialAd");
        _inner->PreloadInterstitialAd();
    }
    void PreloadRewardedVideoAd() override {
        calls.push_back("PreloadRewardedVideoAd");
        _inner->PreloadRewardedVideoAd();
    }

private:
    std::shared_ptr<Brindle::Ads::Api::IAdvertisement> _inner;
};

TEST_F(MenuWidgetsTest, PreloadWidgetsAskTheRootsFacadeWhenTheirSceneStarts) {
    std::shared_ptr<RecordingAdvertisement> recording;
    // Set before the scene is loaded, because the start-up function runs when the root is first
    // read. It builds the usual services and swaps in the wrapper, and recording, captured by
    // reference, lets the test reach that same wrapper afterwards.
    Brindle::BrindleManager::UseStartUp([&] {
        auto services = Brindle::BrindleManager::Init();
        recording = std::make_shared<RecordingAdvertisement>(services.advertisement);
        services.advertisement = recording;
        return services;
    });
    LoadBuilt("Menu", [](Scene& s) {
        auto& obj = s.CreateObject("Preload");
        obj.AddComponent<PreloadInterstitialAd>();
        obj.AddComponent<PreloadRewardedVideoAd>();
    });
    ASSERT_NE(recording, nullptr) << "the first read of the root builds it";
    // The exact list checks the order as well: the widgets ask in the order in which they were
    // added to the object.
    EXPECT_EQ(recording->calls, (std::vector<std::string>{"PreloadInterstitialAd", "PreloadRewardedVideoAd"}));
    // The wrapper's list only shows that the facade was asked. This log line comes from the
    // handler behind it, so it shows that the requests were passed on.
    EXPECT_TRUE(LogHas("SingleAdvertisementHandler - network Brindle.Ads.Api.NullAdNetwork")) << LogText();
    Frames(3);
    EXPECT_EQ(recording->calls.size(), 2u);  // once per scene start
}

TEST_F(MenuWidgetsTest, PreloadWidgetsWithoutAFacadeDoNothing) {
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void. The exception must end as a log line carrying its text, with the scene still
    // loaded and the frames running on.
    Brindle::BrindleManager::UseStartUp([]() -> Brindle::BrindleServices { throw std::runtime_error("no ads today"); });
    LoadBuilt("Menu", [](Scene& s) { s.CreateObject("Preload").AddComponent<PreloadInterstitialAd>(); });
    Frames(2);
    EXPECT_TRUE(LogHasFragment("PreloadInterstitialAd: no ads today"));
}

}  // namespace
