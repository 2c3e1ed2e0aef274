// Guidance on the shipped screens, played from the first scene (where the hint watcher and
// the touch answer live): on every station screen and decoration board a hidden hint comes
// back after 4 s without a touch (on the hot-dog plate, whose hand is hidden at the start, the
// first one comes after 4 s); a board's hand leads from category to dish to the Done tick and
// the plate's from part to part; a press on an item that may not be dragged yet wiggles it with the "not yet"
// sound and bounces the hinted item, a press on the bare background does nothing; on the
// menu a locked level button shakes with the padlock sound, and on every decoration board a
// locked topping (pressed beside its video badge) shakes with its badge and the padlock sound
// and opens no parental gate.
#include <algorithm>
#include <cmath>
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
#include "platform/components/ParticleEmitter.h"
#include "platform/components/ViewGroup.h"
#include "platform/input/PointerRouter.h"
#include "shell/TouchAnswer.h"
#include "shell/Wobble.h"

using platform::SceneObject;
using platform::Vec2;

namespace {

// The shipped decoration boards.
const char* const kBoards[] = {"Decorate_Cupcake",
                               "Decorate_ChocolateBiscuits",
                               "Decorate_Lemon",
                               "Decorate_LavaCake",
                               "Decorate_PumpkinSoup",
                               "Decorate_Pasta",
                               "Decorate_SweetandSourChicken",
                               "Decorate_CheeseStick",
                               "Decorate_IceCream",
                               "Decorate_HotDog",
                               "Decorate_Fritters",
                               "Decorate_Mexican",
                               "Decorate_PotPie"};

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
    // Over 1.5 s of the running sweep the hand never stands on an item the child can press,
    // other than the one it starts from and the one it leads to (and what lies under either).
    void ExpectTheHandPassesNoOtherItem(SceneObject& hand, SceneObject& from) {
        std::vector<Vec2> path;
        for (int i = 0; i < 90; ++i, engine.Step())
            if (hand.ActiveSelf()) path.push_back({hand.Position().x, hand.Position().y});
        ASSERT_FALSE(path.empty());
        const Vec2 start = path.front();
        Vec2 end = start;
        for (Vec2 p : path)
            if (std::hypot(p.x - start.x, p.y - start.y) > std::hypot(end.x - start.x, end.y - start.y)) end = p;
        auto related = [](const SceneObject& a, const SceneObject& b) {
            for (const SceneObject* p = &a; p != nullptr; p = p->Parent())
                if (p == &b) return true;
            return false;
        };
        At("Canvas").Walk([&](SceneObject& o) {
            const auto* events = o.GetComponent<platform::PointerEvents>();
            const bool pressable =
                o.GetComponent<platform::Button>() != nullptr || (events != nullptr && !events->onBeginDrag.Empty());
            if (!pressable || !o.ActiveInHierarchy() || related(o, hand) || related(o, from) || related(from, o))
                return;
            const auto area = platform::PointerArea(o);
            if (!area || area->Contains(start) || area->Contains(end)) return;
            for (Vec2 p : path)
                if (area->Contains(p)) {
                    ADD_FAILURE() << "the hand from " << from.Name() << " crosses " << o.Name() << " at (" << p.x
                                  << ", " << p.y << ")";
                    return;
                }
        });
    }
    void Press(Vec2 at) {
        engine.PointerDown(at);
        engine.Step();
        engine.PointerUp(at);
        engine.Step();
    }
};

// How a screen's first hint comes: not at all (the oven screens and the banana bunch open
// with a tap shown by a pulsing arrow), with the screen, or after the first 4 s without a
// touch (the hot-dog plate, where any part may go first).
enum class FirstHint { None, AtStart, AfterIdle };
// A station screen or board, how its first hint comes, whether it opens with an item that may
// not be dragged yet.
using Screen = std::tuple<const char*, FirstHint, bool>;
class StationScreenTest : public TouchAnswersTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(StationScreenTest, TheHintComesBackAndAWrongPressIsAnswered) {
    const auto& [scene, firstHint, inertFirst] = GetParam();
    Open(scene);
    HintReturn* hints = HintReturn::Instance.Get().Get();
    ASSERT_NE(hints, nullptr);
    SceneObject* hinted = nullptr;
    if (firstHint == FirstHint::AfterIdle) {
        Seconds(3.9f);
        EXPECT_FALSE(At("Canvas/Hand").ActiveSelf()) << "the hand is hidden at the start";
    }
    for (int i = 0; i < 300 && hinted == nullptr; ++i, engine.Step()) hinted = hints->HintedItem();
    ASSERT_EQ(hinted != nullptr, firstHint != FirstHint::None) << "a hint within 5 s";
    if (hinted != nullptr) {
        SceneObject& hand = At("Canvas/Hand");
        ASSERT_TRUE(hand.ActiveSelf());
        ExpectTheHandPassesNoOtherItem(hand, *hinted);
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

// Every step screen of the shipped levels and every decoration board, one a line.
constexpr FirstHint kNone = FirstHint::None, kAtStart = FirstHint::AtStart, kAfterIdle = FirstHint::AfterIdle;
// clang-format off
const Screen kStepScreens[] = {
    Screen{"Level1_Mix", kAtStart, true},
    Screen{"Level2_Mix", kAtStart, true},
    Screen{"Level2_Bake", kNone, true},
    Screen{"Level2_Bake2", kNone, true},
    Screen{"Level2_Plate", kAtStart, false},
    Screen{"Level3_Mix", kAtStart, true},
    Screen{"Level3_Bake", kAtStart, true},
    Screen{"Level4_Mix", kAtStart, true},
    Screen{"Level4_Bowl", kAtStart, true},
    Screen{"Level4_Bake", kNone, true},
    Screen{"Level5_Mix", kAtStart, true},
    Screen{"Level5_Juice", kNone, false},
    Screen{"Level5_Bake", kNone, true},
    Screen{"Level6_Mix", kAtStart, true},
    Screen{"Level7_Cut", kAtStart, false},
    Screen{"Level7_Mix", kAtStart, true},
    Screen{"Level8_Cut", kAtStart, false},
    Screen{"Level8_Mix", kAtStart, true},
    Screen{"Level9_Mix", kAtStart, true},
    Screen{"Level9_Cut", kAtStart, false},
    Screen{"Level10_Cut", kAtStart, false},
    Screen{"Level10_Plate", kAfterIdle, false},
    Screen{"Level11_Cut", kNone, true},
    Screen{"Level11_Mix", kAtStart, true},
    Screen{"Level11_Fry", kAtStart, true},
    Screen{"Level12_Mix", kAtStart, true},
    Screen{"Level12_Tacos", kAtStart, true},
    Screen{"Level13_Mix", kAtStart, true},
    Screen{"Level13_Pie", kAtStart, false},
    Screen{"Level13_Bake", kNone, true},
    Screen{"Decorate_Cupcake", kAtStart, false},
    Screen{"Decorate_ChocolateBiscuits", kAtStart, false},
    Screen{"Decorate_Lemon", kAtStart, false},
    Screen{"Decorate_LavaCake", kAtStart, false},
    Screen{"Decorate_PumpkinSoup", kAtStart, false},
    Screen{"Decorate_Pasta", kAtStart, false},
    Screen{"Decorate_SweetandSourChicken", kAtStart, false},
    Screen{"Decorate_CheeseStick", kAtStart, false},
    Screen{"Decorate_IceCream", kAtStart, false},
    Screen{"Decorate_HotDog", kAtStart, false},
    Screen{"Decorate_Fritters", kAtStart, false},
    Screen{"Decorate_Mexican", kAtStart, false},
    Screen{"Decorate_PotPie", kAtStart, false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Shipped, StationScreenTest, ::testing::ValuesIn(kStepScreens),
                         [](const auto& info) { return std::string(std::get<0>(info.param)); });

// A level screen or board added to the build list is a screen the table above must hold.
TEST_F(TouchAnswersTest, TheTableHoldsEveryStepScreenAndBoardOfTheBuildList) {
    std::set<std::string> listed;
    for (const Screen& s : kStepScreens) listed.insert(std::get<0>(s));
    const std::regex step("Level[0-9]+_[A-Za-z0-9]+|Decorate_[A-Za-z]+");
    for (int i = 0; i < engine.Scenes().Count(); ++i) {
        const std::string& name = engine.Scenes().At(i)->name;
        if (std::regex_match(name, step) && !name.ends_with("_Done")) {
            EXPECT_EQ(listed.count(name), 1u) << name;
        }
    }
}

// On every board the hand leads, through the child's own taps and drops, from each category
// button to the dish (from a topping, once its panel is open), then from the dish to the
// Done tick; hidden, each of these comes back after 4 s without a touch. One tap on the tick
// finishes the board.
class BoardHintTest : public TouchAnswersTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The hand is out, it starts from `from` and, hidden, it comes back after 4 s.
    void ExpectHint(SceneObject& from, const std::string& stage) {
        SceneObject& hand = At("Canvas/Hand");
        EXPECT_TRUE(hand.ActiveSelf()) << stage;
        EXPECT_EQ(HintReturn::Instance.Get()->HintedItem(), &from) << stage;
        ExtensionMethods::HideHand(hand);
        Seconds(3.9f);
        EXPECT_FALSE(hand.ActiveSelf()) << stage;
        Seconds(0.2f);
        EXPECT_TRUE(hand.ActiveSelf()) << stage << ": the idle hint did not come back";
        EXPECT_EQ(HintReturn::Instance.Get()->HintedItem(), &from) << stage;
    }
};

TEST_P(BoardHintTest, TheHandLeadsFromEachCategoryToTheDishAndThenToDone) {
    Open(GetParam());
    Seconds(0.5f);
    const auto* board = engine.FindComponent<Decorations>();
    ASSERT_NE(board, nullptr);
    for (size_t n = 0; n < board->CheckArr.size(); ++n) {
        const std::string category = "Canvas/Category" + std::to_string(n);
        ExpectHint(At(category), category);
        Tap(At(category));
        Seconds(0.2f);
        SceneObject* topping = HintReturn::Instance.Get()->HintedItem();
        ASSERT_NE(topping, nullptr) << category;
        ASSERT_NE(topping->Parent(), nullptr);
        EXPECT_EQ(topping->Parent()->Name(), "Slots") << category << ": the hand starts from a topping";
        ExpectHint(*topping, category + " open");
        DragOnto(*topping, At("Canvas/Hit"));
        Frames(1);
    }
    ASSERT_TRUE(At("Canvas/DoneBtn").ActiveSelf());
    ExpectHint(At("Canvas/Hit"), "done");
    // The sweep ends on the Done tick.
    SceneObject& hand = At("Canvas/Hand");
    ExtensionMethods::HideHand(hand);
    Seconds(4.05f);
    float nearest = 1e9f;
    for (int i = 0; i < 80; ++i, engine.Step())
        nearest = std::min(nearest, std::hypot(hand.Position().x - At("Canvas/DoneBtn").Position().x,
                                               hand.Position().y - At("Canvas/DoneBtn").Position().y));
    EXPECT_LT(nearest, 0.2f);
    // One tap on the Done tick finishes the board.
    Tap(At("Canvas/DoneBtn"));
    Seconds(1);
    EXPECT_NE(Scene(), GetParam()) << "one tap on Done";
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

INSTANTIATE_TEST_SUITE_P(Shipped, BoardHintTest, ::testing::ValuesIn(kBoards));

// The hot-dog plate: no hand at the start; after 4 s without a touch the hand shows the next
// part in the order of a hot dog, hides when a drag begins, and after the next 4 s shows the
// part after it; with all four on the plate it leads to the Done tick.
TEST_F(TouchAnswersTest, ThePlatesIdleHintShowsTheNextPartEachTime) {
    Open("Level10_Plate");
    SceneObject& hand = At("Canvas/Hand");
    HintReturn* hints = HintReturn::Instance.Get().Get();
    for (const char* part : {"b11", "leaf1", "roll1", "b22"}) {
        Seconds(3.9f);
        EXPECT_FALSE(hand.ActiveSelf()) << part;
        Seconds(0.2f);
        ASSERT_TRUE(hand.ActiveSelf()) << part;
        EXPECT_GT(hand.GetComponent<platform::ViewGroup>()->alpha, 0.99f) << part;
        EXPECT_EQ(hints->HintedItem(), &At(std::string("Canvas/Parts/") + part));
        DragOnto(At(std::string("Canvas/Parts/") + part), At("Canvas/Plate"));
        EXPECT_FALSE(hand.ActiveSelf()) << "the hand makes room for the drag";
    }
    ASSERT_TRUE(At("Canvas/DoneBtn").ActiveSelf());
    Seconds(4.1f);
    EXPECT_TRUE(hand.ActiveSelf());
    EXPECT_EQ(hints->HintedItem(), &At("Canvas/Plate"));
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

// The taco's rub: once the filling lies on the tortilla the hand goes onto it and then back and
// forth across it, turning at least four times in a sweep.
TEST_F(TouchAnswersTest, TheRubHintSweepsBackAndForthOverTheFilling) {
    Open("Level12_Tacos");
    HintReturn* hints = HintReturn::Instance.Get().Get();
    SceneObject* first = nullptr;
    for (int i = 0; i < 300 && first == nullptr; ++i, engine.Step()) first = hints->HintedItem();
    ASSERT_NE(first, nullptr);
    DragOnto(*first, At("Canvas/Table"));
    SceneObject& hand = At("Canvas/Hand");
    ASSERT_TRUE(hand.ActiveSelf());
    ASSERT_NE(hints->HintedItem(), first) << "the hint moved on to the spatula";
    int turns = 0;
    float lastX = hand.Position().x, lastStep = 0;
    for (int i = 0; i < 270; ++i) {  // one whole sweep
        engine.Step();
        const float step = hand.Position().x - lastX;
        if (std::fabs(step) > 1e-4f) {
            if (lastStep != 0 && (step > 0) != (lastStep > 0)) ++turns;
            lastStep = step;
        }
        lastX = hand.Position().x;
    }
    EXPECT_GE(turns, 4);
}

// Props answer a tap: a marked picture (Home's chef, cupcake, bowl and whisk) bounces, a spot
// of the kitchen backdrop (window, clock, jars) bursts sparkles; both with the prop sound.
struct PropCase {
    const char* scene;
    const char* prop;  // an object path, or null for a backdrop spot at `at`
    Vec2 at;
};
class PropTest : public TouchAnswersTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(PropTest, APressedPropAnswersWithAMoveAndASound) {
    const PropCase& c = GetParam();
    Open(c.scene);
    Seconds(0.5f);
    const TouchAnswer* answer = TouchAnswer::Instance.Get().Get();
    ASSERT_NE(answer, nullptr);
    const int sparkles = answer->Sparkles() != nullptr
                             ? answer->Sparkles()->GetComponent<platform::ParticleEmitter>()->EmittedCount()
                             : 0;
    SceneObject* prop = c.prop != nullptr ? &At(c.prop) : nullptr;
    const Vec2 at = prop != nullptr ? ScreenOf(*prop) : c.at;
    const std::string scene = Scene();
    const platform::Vec3 scale = prop != nullptr ? prop->LocalScale() : platform::Vec3{};
    Press(at);
    EXPECT_EQ(EffectShots("boing"), 1);
    EXPECT_EQ(EffectShots("not_yet"), 0);
    EXPECT_EQ(Scene(), scene) << "a prop leads nowhere";
    if (prop != nullptr) {
        EXPECT_TRUE(Wobbling(*prop, Wobble::Kind::Bounce)) << c.prop;
        Seconds(1);
        EXPECT_FALSE(Wobbling(*prop, Wobble::Kind::Bounce));
        EXPECT_EQ(prop->LocalScale().x, scale.x);
    } else {
        ASSERT_NE(answer->Sparkles(), nullptr);
        EXPECT_EQ(answer->Sparkles()->GetComponent<platform::ParticleEmitter>()->EmittedCount(),
                  sparkles + TouchAnswer::kSparkles);
    }
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

// Points in screen pixels of a 1280 x 720 screen the backdrop fills.
INSTANTIATE_TEST_SUITE_P(Shipped, PropTest,
                         ::testing::Values(PropCase{"Home", "Canvas/Logo", {}}, PropCase{"Home", "Canvas/Cupcake", {}},
                                           PropCase{"Home", "Canvas/Bowl", {}}, PropCase{"Home", "Canvas/Whisk", {}},
                                           PropCase{"Home", nullptr, {245, 160}},   // window
                                           PropCase{"Home", nullptr, {1019, 150}},  // jars
                                           PropCase{"Menu", nullptr, {130, 200}},   // window
                                           PropCase{"Menu", nullptr, {640, 95}},    // clock
                                           PropCase{"Menu", nullptr, {1140, 150}},  // jars
                                           PropCase{"Level1_Mix", nullptr, {245, 160}},
                                           PropCase{"Level1_Mix", nullptr, {640, 137}},
                                           PropCase{"Level1_Mix", nullptr, {1019, 150}}));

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

INSTANTIATE_TEST_SUITE_P(Shipped, LockedToppingTest, ::testing::ValuesIn(kBoards));

}  // namespace
