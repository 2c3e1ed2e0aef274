// The parental gate on the shipped content, answered through the pointer on its number pad
// and its held tick: passed, failed with two wrong answers, closed, a tick not held long
// enough; a web page opens only after a pass (and after the picture of where it goes); every question is new, in
// numerals and words, with a two-digit answer; a closed or failed gate rests 30 s, 2 min, then 10 min, shown as a calm
// picture, until a pass or a new day; and no binding of any shipped scene opens a page without the gate.
#include <cctype>
#include <chrono>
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

    int Opened() const { return static_cast<int>(engine.OpenedUrls().size()); }
    std::string TextAt(const std::string& path) { return At(path).GetComponent<Text>()->text; }
};

// What the grown-up (or the child) does once the gate is up, and how it ends.
enum Act { Right, Wrong, ShortHold, CloseIt, LeaveOpen };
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
        const int answer = gate->Answer();
        if (act == CloseIt) {
            Tap(At("ParentalGate/Panel/Close"));
        } else if (act == LeaveOpen) {
            Seconds(gate->openSeconds - 1);
            ASSERT_TRUE(gate->IsOpen());
            Seconds(1.1f);
        } else if (act == ShortHold) {
            // The right digits, the tick let go a little early: nothing is answered.
            ASSERT_NO_FATAL_FAILURE(AnswerParentalGate(answer, gate->holdSeconds - 0.2f));
            EXPECT_EQ(gate->Answer(), answer);
            EXPECT_EQ(gate->Typed(), std::to_string(answer));
            EXPECT_EQ(At("ParentalGate/Panel/HoldFrame/Bar").GetComponent<Image>()->fillAmount, 0.0f);
        } else {
            ASSERT_NO_FATAL_FAILURE(AnswerParentalGate(act == Right ? answer : answer + 1));
        }
    }
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_FALSE(At("ParentalGate/Panel").ActiveSelf());
    // A pass first shows where the link goes; it opens a moment later.
    EXPECT_EQ(At("LinkOut/Panel").ActiveSelf(), GetParam().opens);
    EXPECT_EQ(Opened(), 0);
    Seconds(3.1f);
    ASSERT_EQ(Opened(), GetParam().opens ? 1 : 0);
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
    ::testing::Values(
        GateCase{"TwoRightAnswers", {Right, Right}, true, "Parental gate passed"},
        GateCase{"AWrongAnswerThenTwoRight", {Wrong, Right, Right}, true, "Parental gate passed"},
        GateCase{
            "ATickNotHeldLongEnoughAnswersNothing", {ShortHold, Right, ShortHold, Right}, true, "Parental gate passed"},
        GateCase{
            "AWrongAnswerStartsTheRowAgain", {Right, Wrong, Right, CloseIt}, false, "Parental gate closed; opening"},
        GateCase{"TwoWrongAnswers",
                 {Wrong, Right, Wrong},
                 false,
                 "Parental gate closed after 2 wrong answers (ParentalGate.wrongAnswersToClose); "
                 "opening https://example.org/for-parents not done"},
        GateCase{"ClosedAtOnce", {CloseIt}, false, "Parental gate closed; opening"},
        GateCase{"ClosedAfterOneRightAnswer", {Right, CloseIt}, false, "Parental gate closed; opening"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParentalGateTest, EveryQuestionIsNewInNumeralsAndWordsWithATwoDigitAnswer) {
    std::set<std::pair<int, int>> asked;
    for (int round = 0; round < 12; ++round) {
        Tap(At("Link"));
        ASSERT_TRUE(gate->IsOpen()) << LogText();
        const int a = gate->FactorA(), b = gate->FactorB();
        asked.insert({a, b});
        EXPECT_EQ(TextAt("ParentalGate/Panel/Sum"), std::to_string(a) + " x " + std::to_string(b));
        EXPECT_EQ(TextAt("ParentalGate/Panel/Question"),
                  ParentalGate::InWords(a) + " times " + ParentalGate::InWords(b));
        EXPECT_GE(a * b, 10);
        EXPECT_LE(a * b, 99);
        EXPECT_EQ(TextAt("ParentalGate/Panel/Typed0/Digit"), "");
        // Each key types its own digit; a third digit starts the answer again.
        Tap(At("ParentalGate/Panel/Key" + std::to_string(round % 10)));
        Tap(At("ParentalGate/Panel/Key" + std::to_string((round + 3) % 10)));
        EXPECT_EQ(TextAt("ParentalGate/Panel/Typed0/Digit"), std::to_string(round % 10));
        EXPECT_EQ(TextAt("ParentalGate/Panel/Typed1/Digit"), std::to_string((round + 3) % 10));
        Tap(At("ParentalGate/Panel/Key7"));
        EXPECT_EQ(gate->Typed(), "7");
        EXPECT_EQ(TextAt("ParentalGate/Panel/Typed1/Digit"), "");
        // A tap on the tick with one digit typed answers nothing.
        Tap(At("ParentalGate/Panel/Hold"));
        EXPECT_TRUE(gate->IsOpen());
        EXPECT_EQ(gate->FactorA(), a);
        Tap(At("ParentalGate/Panel/Key7"));  // two digits: the next key starts a new answer
        // Wrong on purpose twice: the gate closes, and rests before the next round.
        ASSERT_NO_FATAL_FAILURE(AnswerParentalGate(a * b == 99 ? 98 : a * b + 1));
        ASSERT_NO_FATAL_FAILURE(AnswerParentalGate(gate->Answer() == 99 ? 98 : gate->Answer() + 1));
        ASSERT_FALSE(gate->IsOpen());
        Seconds(static_cast<float>(gate->RestSecondsLeft()) + 0.1f);
    }
    EXPECT_GE(asked.size(), 6u);  // drawn from the engine's random numbers, not one fixed question
    EXPECT_EQ(Opened(), 0);
}

// The rests after a close or a failure, their calm picture, and what ends them.
TEST_F(ParentalGateTest, AClosedGateRestsLongerEachTimeUntilAPassOrANewDay) {
    // A close, then one failure each time, then a tap while it rests; the rest's length.
    const float kSteps[] = {30, 120, 600, 600};
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        SCOPED_TRACE(i);
        Tap(At("Link"));
        ASSERT_TRUE(gate->IsOpen()) << LogText();
        if (i == 0) {
            Tap(At("ParentalGate/Panel/Close"));
        } else {
            ASSERT_NO_FATAL_FAILURE(AnswerParentalGate(gate->Answer() + 1));
            ASSERT_NO_FATAL_FAILURE(AnswerParentalGate(gate->Answer() + 1));
        }
        ASSERT_FALSE(gate->IsOpen());
        EXPECT_NEAR(gate->RestSecondsLeft(), kSteps[i], 1.0);
        EXPECT_TRUE(LogHas("Parental gate rests for " + std::to_string(static_cast<int>(kSteps[i])) + " s (failure " +
                           std::to_string(i + 1) + " today)"))
            << LogText();
        // Asked again while it rests: the calm picture, not the question; a tap takes it away.
        Seconds(kSteps[i] - 2);
        Tap(At("Link"));
        EXPECT_FALSE(gate->IsOpen());
        ASSERT_TRUE(gate->IsResting());
        EXPECT_TRUE(LogHas("Parental gate resting, 2 s left (ParentalGate.lockoutSeconds); opening " +
                           std::string(kPage) + " not done"))
            << LogText();
        const float left = At("ParentalGate/Rest/Frame/Bar").GetComponent<Image>()->fillAmount;
        EXPECT_NEAR(left, 2.0f / kSteps[i], 0.01f);
        EXPECT_NE(engine.HitTest(ScreenOf(At("Link"))), &At("Link"));  // nothing under it takes a press
        Tap(At("ParentalGate/Rest/Picture"));
        EXPECT_FALSE(gate->IsResting());
        Seconds(2.1f);
    }
    EXPECT_EQ(Opened(), 0);

    // A pass starts the steps again: the next close rests 30 s.
    Tap(At("Link"));
    ASSERT_NO_FATAL_FAILURE(PassParentalGate());
    Seconds(3.1f);
    EXPECT_EQ(Opened(), 1);
    Tap(At("Link"));
    Tap(At("ParentalGate/Panel/Close"));
    EXPECT_NEAR(gate->RestSecondsLeft(), 30, 1.0);
    Seconds(31);
    Tap(At("Link"));
    ASSERT_NO_FATAL_FAILURE(AnswerParentalGate(gate->Answer() + 1));
    ASSERT_NO_FATAL_FAILURE(AnswerParentalGate(gate->Answer() + 1));
    EXPECT_NEAR(gate->RestSecondsLeft(), 120, 1.0);

    // The rest picture goes by itself too; a new day lifts the rest.
    Tap(At("Link"));
    EXPECT_TRUE(gate->IsResting());
    Seconds(gate->restShowSeconds + 0.1f);
    EXPECT_FALSE(gate->IsResting());
    engine.Clock().SetFake(DeviceClock::DefaultStart() + std::chrono::days{1});
    EXPECT_EQ(gate->RestSecondsLeft(), 0);
    Tap(At("Link"));
    EXPECT_TRUE(gate->IsOpen());
    Tap(At("ParentalGate/Panel/Close"));
    EXPECT_NEAR(gate->RestSecondsLeft(), 30, 1.0);  // the first step of the new day
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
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
    Seconds(30);  // the closed gate rests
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
            Seconds(30);  // the closed gate rests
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
        Seconds(static_cast<float>(gate->RestSecondsLeft()));
    }
}

}  // namespace
