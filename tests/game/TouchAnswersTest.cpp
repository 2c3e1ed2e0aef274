// Guidance on the shipped screens, played from the first scene (where the hint watcher and
// the touch answer live): on every station screen a hidden hint comes back after 4 s without
// a touch, a press on an item that may not be dragged yet wiggles it with the "not yet"
// sound and bounces the hinted item, a press on the bare background does nothing; on the
// menu a locked level button shakes with the padlock sound, and on every decoration board a
// locked topping (pressed beside its video badge) shakes with its badge and the padlock sound
// and opens no parental gate.
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "audio/AudioManager.h"
#include "decoration/Decorations.h"
#include "decoration/DecorationsVariants.h"
#include "game/GameKit.h"
#include "helpers/ExtensionMethods.h"
#include "helpers/HintReturn.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/ViewGroup.h"
#include "shell/TouchAnswer.h"
#include "shell/Wobble.h"

using platform::SceneObject;
using platform::Vec2;

namespace {

class TouchAnswersTest : public kitchen_test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
    }
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine.LoadScene(scene));
        Frames(2);
        ASSERT_EQ(Scene(), scene);
    }
    int EffectShots(const std::string& clip) {
        int n = 0;
        for (const auto& shot : AudioManager::instance.Get()->dropSrc->OneShots())
            n += shot.clip != nullptr && shot.clip->name == clip ? 1 : 0;
        return n;
    }
    static bool Wobbling(const SceneObject& o, Wobble::Kind kind) {
        const auto* w = o.GetComponent<Wobble>();
        return w != nullptr && w->Running() && w->Current() == kind;
    }
    // An item of the screen that has a drag binding but may not be dragged now.
    SceneObject* InertItem() {
        SceneObject* found = nullptr;
        At("Canvas").Walk([&](SceneObject& o) {
            const auto* pe = o.GetComponent<platform::PointerEvents>();
            if (found == nullptr && o.ActiveInHierarchy() && pe != nullptr && !pe->onBeginDrag.Empty() &&
                !platform::GroupBlocksPointer(o) && engine.HitTest(ScreenOf(o)) != nullptr)
                found = &o;
        });
        return found;
    }
    void Press(Vec2 at) {
        engine.PointerDown(at);
        engine.Step();
        engine.PointerUp(at);
        engine.Step();
    }
};

// A station screen, whether it opens with the hint hand, whether it opens with an item that
// may not be dragged yet.
using Screen = std::tuple<const char*, bool, bool>;
class StationScreenTest : public TouchAnswersTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(StationScreenTest, TheHintComesBackAndAWrongPressIsAnswered) {
    const auto& [scene, hintsFirst, inertFirst] = GetParam();
    Open(scene);
    HintReturn* hints = HintReturn::Instance.Get().Get();
    ASSERT_NE(hints, nullptr);
    SceneObject* hinted = nullptr;
    for (int i = 0; i < 300 && hinted == nullptr; ++i, engine.Step()) hinted = hints->HintedItem();
    // Oven screens and the banana bunch open with a tap shown by a pulsing arrow, not the hand;
    // the hot-dog plate keeps its hand hidden (any of its four parts is right).
    ASSERT_EQ(hinted != nullptr, hintsFirst) << "a hint within 5 s";
    if (hinted != nullptr) {
        SceneObject& hand = At("Canvas/Hand");
        ASSERT_TRUE(hand.ActiveSelf());
        ExtensionMethods::HideHand(hand);
        Seconds(3.9f);
        EXPECT_FALSE(hand.ActiveSelf());
        Seconds(0.2f);
        EXPECT_TRUE(hand.ActiveSelf()) << "the idle hint did not come back";
    }

    SceneObject* inert = InertItem();
    EXPECT_EQ(inert != nullptr, inertFirst);
    if (inert != nullptr) {
        const int shots = EffectShots("not_yet");
        Press(ScreenOf(*inert));
        EXPECT_TRUE(Wobbling(*inert, Wobble::Kind::Wiggle)) << inert->Name();
        if (hinted != nullptr) {
            EXPECT_TRUE(Wobbling(*hinted, Wobble::Kind::Bounce)) << hinted->Name();
        }
        EXPECT_EQ(EffectShots("not_yet"), shots + 1);
        Seconds(1);
        EXPECT_FALSE(Wobbling(*inert, Wobble::Kind::Wiggle));
    }

    // The bare background: no answer, no log line.
    SceneObject& background = At("Canvas/Background");
    for (float x = 40; x < 1280; x += 40)
        if (engine.HitTest({x, 40}) == &background) {
            const size_t lines = engine.Log().Lines().size();
            Press({x, 40});
            EXPECT_EQ(engine.Log().Lines().size(), lines) << LogText();
            EXPECT_EQ(EffectShots("padlock"), 0);
            break;
        }
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

// Every step screen of the shipped levels, one a line.
// clang-format off
const Screen kStepScreens[] = {
    Screen{"Level1_Mix", true, true},
    Screen{"Level2_Mix", true, true},
    Screen{"Level2_Bake", false, true},
    Screen{"Level2_Bake2", false, true},
    Screen{"Level2_Plate", true, false},
    Screen{"Level3_Mix", true, true},
    Screen{"Level3_Bake", true, true},
    Screen{"Level4_Mix", true, true},
    Screen{"Level4_Bowl", true, true},
    Screen{"Level4_Bake", false, true},
    Screen{"Level5_Mix", true, true},
    Screen{"Level5_Juice", false, false},
    Screen{"Level5_Bake", false, true},
    Screen{"Level6_Mix", true, true},
    Screen{"Level7_Cut", true, false},
    Screen{"Level7_Mix", true, true},
    Screen{"Level8_Cut", true, false},
    Screen{"Level8_Mix", true, true},
    Screen{"Level9_Mix", true, true},
    Screen{"Level9_Cut", true, false},
    Screen{"Level10_Cut", true, false},
    Screen{"Level10_Plate", false, false},
    Screen{"Level11_Cut", false, true},
    Screen{"Level11_Mix", true, true},
    Screen{"Level11_Fry", true, true},
    Screen{"Level12_Mix", true, true},
    Screen{"Level12_Tacos", true, true},
    Screen{"Level13_Mix", true, true},
    Screen{"Level13_Pie", true, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Shipped, StationScreenTest, ::testing::ValuesIn(kStepScreens),
                         [](const auto& info) { return std::string(std::get<0>(info.param)); });

// A level screen added to the build list is a step screen the table above must hold.
TEST_F(TouchAnswersTest, TheTableHoldsEveryStepScreenOfTheBuildList) {
    std::set<std::string> listed;
    for (const Screen& s : kStepScreens) listed.insert(std::get<0>(s));
    const std::regex step("Level[0-9]+_[A-Za-z0-9]+");
    for (int i = 0; i < engine.Scenes().Count(); ++i) {
        const std::string& name = engine.Scenes().At(i)->name;
        if (std::regex_match(name, step) && !name.ends_with("_Done")) {
            EXPECT_EQ(listed.count(name), 1u) << name;
        }
    }
}

TEST_F(TouchAnswersTest, ALockedLevelButtonShakesWithThePadlockAndAnOpenOneDoesNot) {
    Open("Menu");
    Seconds(0.5f);  // the menu's sound manager has found the audio manager
    SceneObject& locked = At("Canvas/Levels/Level2");
    SceneObject& open = At("Canvas/Levels/Level1");
    const platform::Vec3 home = locked.LocalPosition();
    Press(ScreenOf(locked));
    EXPECT_TRUE(Wobbling(locked, Wobble::Kind::Shake));
    EXPECT_EQ(EffectShots("padlock"), 1);
    EXPECT_EQ(Scene(), "Menu");
    Seconds(1);
    EXPECT_FALSE(Wobbling(locked, Wobble::Kind::Shake));
    EXPECT_EQ(locked.LocalPosition().x, home.x);

    Press(ScreenOf(open));  // the first padlock sound has ended by now; no second one
    EXPECT_FALSE(Wobbling(open, Wobble::Kind::Shake));
    EXPECT_EQ(EffectShots("padlock"), 0);
}

class LockedToppingTest : public TouchAnswersTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LockedToppingTest, ALockedToppingShakesWithThePadlockAndOpensNoGate) {
    Open(GetParam());
    Seconds(0.5f);
    const auto* board = engine.FindComponent<Decorations>();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->RewardLockID.empty());
    const auto item = board->RewardLockID[0];
    // The category that holds the item (a fixed panel shows every item at once).
    const int category = engine.FindComponent<DecorationsChocolateBiscuits>() != nullptr
                             ? 0
                             : static_cast<int>(item / board->Panel2Count);
    Press(ScreenOf(At("Canvas/Category" + std::to_string(category))));
    Seconds(0.2f);
    SceneObject& topping = At("Canvas/Panel2/Slots/" + std::to_string(item));
    SceneObject& badge = At("Canvas/Panel2/" + std::to_string(item));
    ASSERT_TRUE(badge.ActiveInHierarchy());
    const platform::Vec3 home = topping.LocalPosition();
    Press(ScreenOf(topping));
    EXPECT_TRUE(Wobbling(topping, Wobble::Kind::Shake));
    EXPECT_TRUE(Wobbling(badge, Wobble::Kind::Shake));
    EXPECT_EQ(EffectShots("padlock"), 1);
    EXPECT_EQ(EffectShots("not_yet"), 0);
    const SceneObject* gate = engine.FindIncludingInactive("ParentalGate");
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->FindChild("Panel")->ActiveInHierarchy()) << "a press on the topping asks for no video";
    Seconds(1);
    EXPECT_EQ(topping.LocalPosition().x, home.x);
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LockedToppingTest,
                         ::testing::Values("Decorate_Cupcake", "Decorate_ChocolateBiscuits", "Decorate_Lemon",
                                           "Decorate_LavaCake", "Decorate_PumpkinSoup", "Decorate_Pasta",
                                           "Decorate_SweetandSourChicken", "Decorate_CheeseStick", "Decorate_IceCream",
                                           "Decorate_HotDog", "Decorate_Fritters", "Decorate_Mexican",
                                           "Decorate_PotPie"));

}  // namespace
