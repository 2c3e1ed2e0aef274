// The parental gate on the shipped content, answered by taps on its buttons: passed, failed
// with three wrong answers, closed; a web page opens only after a pass; every question is new
// and written in words; and no binding of any shipped scene opens a page without the gate.
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/GameKit.h"
#include "mediation/VHandler.h"
#include "mediation/VideoAdHandler.h"
#include "platform/components/Camera.h"
#include "platform/components/Widgets.h"
#include "safety/ParentalGate.h"

using namespace platform;

namespace {

constexpr const char* kPage = "https://example.org/for-parents";

class ParentalGateTest : public kitchen_test::GameFixture {
protected:
    ParentalGate* gate = nullptr;

    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
        gate = ParentalGate::Instance.Get().Get();
        ASSERT_NE(gate, nullptr);
        // A scene with one button that opens a page, as a "more games" button would.
        LoadBuilt("Links", [this](platform::Scene& s) {
            s.CreateObject("Main Camera").AddComponent<Camera>()->orthographicSize = 5;
            auto& link = kitchen_test::AddBox(s, "Link", {0, 0, 0}, {2, 2});
            link.AddComponent<Button>()->onClick.Add(&gate->Object(), "OpenUrl", Value(std::string(kPage)));
        });
    }

    void Answer(bool right) {
        int slot = gate->RightSlot();
        if (!right) slot = (slot + 1) % static_cast<int>(gate->Choices().size());
        Tap(At("ParentalGate/Panel/Answer" + std::to_string(slot)));
    }
    int Opened() const { return static_cast<int>(engine.OpenedUrls().size()); }
};

// What the grown-up (or the child) does once the gate is up, and how it ends.
enum Act { Right, Wrong, CloseIt };
struct GateCase {
    const char* name;
    std::vector<Act> acts;
    bool opens;
    const char* lastLine;
};

class GateCases : public ParentalGateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateCases, APageOpensOnlyAfterAPass) {
    Tap(At("Link"));
    ASSERT_TRUE(gate->IsOpen()) << LogText();
    EXPECT_EQ(Opened(), 0);
    // The panel covers the screen: the button under it takes no press.
    EXPECT_NE(engine.HitTest(ScreenOf(At("Link"))), &At("Link"));
    for (Act act : GetParam().acts) {
        ASSERT_TRUE(gate->IsOpen());
        if (act == CloseIt)
            Tap(At("ParentalGate/Panel/Close"));
        else
            Answer(act == Right);
    }
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_FALSE(At("ParentalGate/Panel").ActiveSelf());
    EXPECT_EQ(Opened(), GetParam().opens ? 1 : 0);
    if (GetParam().opens) {
        EXPECT_EQ(engine.OpenedUrls()[0], kPage);
    }
    EXPECT_TRUE(LogHasFragment(GetParam().lastLine)) << LogText();
    Seconds(2);
    EXPECT_EQ(Opened(), GetParam().opens ? 1 : 0);  // nothing comes later either
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GateCases,
    ::testing::Values(GateCase{"ThreeRightAnswers", {Right, Right, Right}, true, "Parental gate passed"},
                      GateCase{
                          "AWrongAnswerThenThreeRight", {Wrong, Right, Right, Right}, true, "Parental gate passed"},
                      GateCase{"AWrongAnswerStartsTheRowAgain",
                               {Right, Right, Wrong, Right, Right, CloseIt},
                               false,
                               "Parental gate closed; opening"},
                      GateCase{"ThreeWrongAnswers",
                               {Wrong, Right, Wrong, Wrong},
                               false,
                               "Parental gate closed after 3 wrong answers (ParentalGate.wrongAnswersToClose); "
                               "opening https://example.org/for-parents not done"},
                      GateCase{"ClosedAtOnce", {CloseIt}, false, "Parental gate closed; opening"},
                      GateCase{"ClosedAfterOneRightAnswer", {Right, CloseIt}, false, "Parental gate closed; opening"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParentalGateTest, EveryQuestionIsNewWrittenInWordsWithFourDifferentNumbers) {
    std::set<std::pair<int, int>> asked;
    for (int round = 0; round < 12; ++round) {
        Tap(At("Link"));
        ASSERT_TRUE(gate->IsOpen());
        const int a = gate->FactorA(), b = gate->FactorB();
        asked.insert({a, b});
        EXPECT_EQ(At("ParentalGate/Panel/Question").GetComponent<Text>()->text,
                  "What is " + ParentalGate::InWords(a) + " times " + ParentalGate::InWords(b) + "?");
        std::set<int> numbers;
        for (int slot = 0; slot < 4; ++slot) {
            const std::string& label =
                At("ParentalGate/Panel/Answer" + std::to_string(slot) + "/Number").GetComponent<Text>()->text;
            EXPECT_EQ(label, std::to_string(gate->Choices()[static_cast<size_t>(slot)]));
            EXPECT_GT(gate->Choices()[static_cast<size_t>(slot)], 0);
            numbers.insert(gate->Choices()[static_cast<size_t>(slot)]);
        }
        EXPECT_EQ(numbers.size(), 4u);
        EXPECT_EQ(gate->Choices()[static_cast<size_t>(gate->RightSlot())], a * b);
        // No digit gives the answer away: the question is all words.
        for (char c : At("ParentalGate/Panel/Question").GetComponent<Text>()->text)
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(c)));
        Tap(At("ParentalGate/Panel/Close"));
    }
    EXPECT_GE(asked.size(), 6u);  // drawn from the engine's random numbers, not one fixed question
    EXPECT_EQ(Opened(), 0);
}

// A GatedButton in front of any button: its bindings run after a pass, never after a close.
TEST_F(ParentalGateTest, AGatedButtonRunsItsBindingsOnlyAfterAPass) {
    LoadBuilt("Gated", [](platform::Scene& s) {
        s.CreateObject("Main Camera").AddComponent<Camera>()->orthographicSize = 5;
        auto& shop = s.CreateObject("Shop");
        shop.SetActive(false);
        auto& button = kitchen_test::AddBox(s, "ToShop", {0, 0, 0}, {2, 2});
        button.AddComponent<GatedButton>()->onPassed.Add(&shop, "SetActive", Value(true));
        button.AddComponent<Button>()->onClick.Add(&button, "Press");
    });
    SceneObject& shop = *engine.FindIncludingInactive("Shop");
    Tap(At("ToShop"));
    ASSERT_TRUE(gate->IsOpen());
    Tap(At("ParentalGate/Panel/Close"));
    EXPECT_FALSE(shop.ActiveSelf());
    EXPECT_TRUE(LogHas("Parental gate closed; 'ToShop' not done")) << LogText();
    Tap(At("ToShop"));
    ASSERT_NO_FATAL_FAILURE(PassParentalGate());
    EXPECT_TRUE(shop.ActiveSelf());
}

// The decoration boards' relay and the menu's: a rewarded video waits for a pass, unless the
// gate's setting is off; a gate closed or failed leaves the reward ungranted.
TEST_F(ParentalGateTest, RewardedVideosOfBothRelaysWaitForAPassUnlessTheSettingIsOff) {
    Seconds(1);  // the first rewarded video loads
    int rewards = 0;
    for (bool gated : {true, false}) {
        SCOPED_TRACE(gated ? "gated" : "setting off");
        gate->gateRewardedVideos = gated;
        const int opened = engine.Log().Count("HandleRewardBasedVideoOpened event received");
        ASSERT_TRUE(VideoAdHandler::IsRewardedVideoAvailable());
        VideoAdHandler::Instance.Get()->ShowRewardVideo([&] { ++rewards; });
        EXPECT_EQ(gate->IsOpen(), gated);
        if (gated) {
            Tap(At("ParentalGate/Panel/Close"));
            Seconds(3);
            EXPECT_EQ(rewards, 0);
            EXPECT_EQ(engine.Log().Count("HandleRewardBasedVideoOpened event received"), opened);
            VHandler::Instance.Get()->ShowRewardVideo([&] { ++rewards; });
            ASSERT_NO_FATAL_FAILURE(PassParentalGate());
        }
        Seconds(3);
        EXPECT_EQ(engine.Log().Count("HandleRewardBasedVideoOpened event received"), opened + 1);
        EXPECT_EQ(rewards, gated ? 1 : 2);
    }
}

// Every button, toggle, slider and pointer binding of every shipped scene, raised all at once:
// none opens a page, and the only methods that could are the gate's own.
TEST_F(ParentalGateTest, NoShippedBindingOpensAPageWithoutTheGate) {
    for (const ClassInfo* info : engine.Classes().All())
        for (const auto& [name, method] : info->methods) {
            std::string lower;
            for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower.find("url") != std::string::npos) {
                EXPECT_EQ(info->name, "ParentalGate") << name << " may open a page";
            }
        }
    for (int index = 0; index < engine.Scenes().Count(); ++index) {
        const std::string scene = engine.Scenes().At(index)->name;
        if (scene == "Links") continue;
        SCOPED_TRACE(scene);
        engine.LoadScene(scene);
        Frames(2);
        if (Scene() != scene) continue;  // a pass-through scene (the level router) moved on by itself
        std::vector<const SceneEvent*> events;
        for (const auto& r : engine.ActiveScene().Roots())
            r->Walk([&](SceneObject& o) {
                if (auto* b = o.GetComponent<Button>()) events.push_back(&b->onClick);
                if (auto* t = o.GetComponent<Toggle>()) events.push_back(&t->onValueChanged);
                if (auto* s = o.GetComponent<Slider>()) events.push_back(&s->onValueChanged);
                if (auto* p = o.GetComponent<PointerEvents>())
                    for (const SceneEvent* e :
                         {&p->onPointerDown, &p->onPointerUp, &p->onClick, &p->onBeginDrag, &p->onDrag, &p->onEndDrag})
                        events.push_back(e);
            });
        for (const SceneEvent* e : events) {
            for (const auto& binding : e->Bindings())
                for (const auto& resolved : binding.resolved)
                    if (resolved.method != nullptr && resolved.method->name == "OpenUrl") {
                        EXPECT_EQ(resolved.component->Class().name, "ParentalGate");
                    }
            e->Raise();
        }
        Seconds(3);
        EXPECT_EQ(Opened(), 0) << engine.OpenedUrls().front();
        if (gate->IsOpen()) Tap(At("ParentalGate/Panel/Close"));
    }
}

}  // namespace
