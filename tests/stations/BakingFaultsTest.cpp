// What the baking controllers refuse: the drop radius edge, taps and drops outside their
// phase (a bake never restarts, a dish never leaves early), a loop left playing when the
// screen ends, and content errors that leave the controller as it was.
#include <gtest/gtest.h>

#include <ostream>

#include "BakingKit.h"

using namespace baking_test;
using Phase = station_kit::OvenCycle::Phase;

namespace {

// One controller's first drop: how to build and prepare it, which item goes onto which
// target within which radius, and whether the drop was taken.
struct Rig {
    const char* name;
    std::function<void(BakingTest&)> build;  // builds and brings the drop within reach
    const char* item;
    const char* target;
    float radius;
};

class BakingFaults : public BakingTest {};

const Rig kRigs[] = {
    {"BiscuitsOven", [](BakingTest& t) { t.BuildBiscuits(), t.TapOn("CloseDoor"); }, "FirstObj1", "CloseDoor", 3},
    {"BiscuitsPlating", [](BakingTest& t) { t.BuildBiscuits(); }, "FirstDrag", "BowlHit", 3},
    {"LemonBowl", [](BakingTest& t) { t.BuildLemon(); }, "Jug", "BowlHit", 3},
    {"CakeBowl", [](BakingTest& t) { t.BuildCake(); }, "Ing0", "Hit", 2},
    {"CakeOven", [](BakingTest& t) { t.BuildCake(), t.TapOn("OvenBtn"); }, "CakeMix", "CloseDoor", 2},
    {"PumpkinOven", [](BakingTest& t) { t.BuildPumpkin(), t.TapOn("CloseDoor"); }, "BeforeCook", "CloseDoor", 2},
};

struct RadiusCase {
    Rig rig;
    const char* where;
    float dx, dy;  // in radii
    bool taken;
};
void PrintTo(const RadiusCase& c, std::ostream* os) { *os << c.rig.name << c.where; }

class RadiusTest : public BakingFaults, public ::testing::WithParamInterface<RadiusCase> {};

// The item sits 100 units in front of the camera while dragged, the target at z = 0: only x
// and y count, and exactly the radius is a miss.
TEST_P(RadiusTest, TakesOnlyDropsStrictlyInsideTheRadiusInXAndY) {
    const RadiusCase& c = GetParam();
    c.rig.build(*this);
    const Vec3 home = O(c.rig.item).Position();
    DropNear(c.rig.item, c.rig.target, {c.dx * c.rig.radius, c.dy * c.rig.radius});
    EXPECT_EQ(!Active(c.rig.item), c.taken);
    EXPECT_NEAR(O(c.rig.item).Position().x, home.x, 1e-3f);
    EXPECT_NEAR(O(c.rig.item).Position().y, home.y, 1e-3f);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

std::vector<RadiusCase> RadiusCases() {
    std::vector<RadiusCase> out;
    for (const Rig& r : kRigs) {
        out.push_back({r, "ExactlyRight", 1, 0, false});
        out.push_back({r, "ExactlyDown", 0, -1, false});
        out.push_back({r, "JustInside", 0.995f, 0, true});
        out.push_back({r, "DiagonalInside", 0.7f, 0.7f, true});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Rigs, RadiusTest, ::testing::ValuesIn(RadiusCases()),
                         [](const auto& info) { return std::string(info.param.rig.name) + info.param.where; });

// --- One cycle per bake --------------------------------------------------------------------

struct OvenCase {
    const char* name;
    std::function<void(BakingFaults&)> build;
    const char* tap;     // the oven's tap target
    const char* dish;    // the item to put in
    const char* door;    // its drop target
    const char* cooked;  // the cooked dish
    const char* place;   // its drop target
    float bake;          // seconds
};
void PrintTo(const OvenCase& c, std::ostream* os) { *os << c.name; }

const OvenCase kOvens[] = {
    {"Biscuits", [](BakingFaults& t) { t.BuildBiscuits(); }, "CloseDoor", "FirstObj1", "CloseDoor", "AfterOwen",
     "FirstObj2", 5},
    {"Biscuits2", [](BakingFaults& t) { t.BuildBiscuits(); }, "CloseDoor1", "FirstObj3", "CloseDoor1", "AfterOwen1",
     "FinalObj1", 5},
    {"Cake", [](BakingFaults& t) { t.BuildCake(); }, "OvenBtn", "CakeMix", "CloseDoor", "OwenMix", "plate", 3},
    {"Pumpkin", [](BakingFaults& t) { t.BuildPumpkin(); }, "CloseDoor", "BeforeCook", "CloseDoor", "OwenAfterCook",
     "AfterCook", 5},
};

class OvenCycleTest : public BakingFaults, public ::testing::WithParamInterface<OvenCase> {};

TEST_P(OvenCycleTest, TapsDuringTheCycleRestartNothingAndTheBarRunsOnce) {
    const OvenCase& c = GetParam();
    c.build(*this);
    TapOn(c.tap);
    const int clicks = ClickSounds();
    TapOn(c.tap);  // a second tap in the same cycle (the tap target may be hidden: then no tap)
    EXPECT_EQ(ClickSounds(), clicks);
    DropOn(c.dish, c.door);
    Run(c.bake / 2);
    const float half = BarX();
    if (O(c.tap).ActiveInHierarchy()) TapOn(c.tap);  // during the bake
    EXPECT_GE(BarX(), half);
    EXPECT_TRUE(Active("Loader"));
    Run(c.bake / 2 + 0.1f);
    EXPECT_FALSE(Active("Loader"));
    EXPECT_FLOAT_EQ(BarX(), 1);
    if (O(c.tap).ActiveInHierarchy()) TapOn(c.tap);  // after the bake
    Run(c.bake + 0.1f);
    EXPECT_FALSE(Active("Loader"));
    DropOn(c.cooked, c.place);
    EXPECT_FALSE(Active(c.cooked));
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_P(OvenCycleTest, TheCookedDishCannotLeaveBeforeTheBarIsFull) {
    const OvenCase& c = GetParam();
    c.build(*this);
    TapOn(c.tap);
    DropOn(c.dish, c.door);
    Run(c.bake / 2);
    // Draggable or not, an early drop is returned.
    ExtensionMethods::EnableDrag(O(c.cooked), true);
    O(c.cooked).SetActive(true);
    const Vec3 home = O(c.cooked).Position();
    DropOn(c.cooked, c.place);
    EXPECT_TRUE(Active(c.cooked));
    EXPECT_FALSE(Active(c.place) && std::string(c.place) != "plate");
    EXPECT_NEAR(O(c.cooked).Position().x, home.x, 1e-3f);
    Run(c.bake / 2 + 0.1f);
    DropOn(c.cooked, c.place);
    EXPECT_FALSE(Active(c.cooked));
}

INSTANTIATE_TEST_SUITE_P(Ovens, OvenCycleTest, ::testing::ValuesIn(kOvens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BakingFaults, LemonDoorTapBeforeThePourEndsAndDuringTheBakeChangesNothing) {
    auto* c = BuildLemon();
    c->OwenClickFun();  // the door is not offered yet
    EXPECT_FALSE(Active("OwenOpenDoor"));
    EXPECT_EQ(c->State().oven, Phase::Waiting);
    DropOn("Jug", "BowlHit");
    Run(3.05f);
    TapOn("OwenCloseDoor");
    DropOn("Bowl1", "Owen");
    Run(1.5f);
    c->OwenClickFun();
    c->NextStep();  // a stray repeat of the pour's end
    EXPECT_FALSE(Active("OwenOpenDoor"));
    EXPECT_FALSE(Active("Arrow"));
    Run(1.6f);
    EXPECT_EQ(c->State().oven, Phase::Baked);
    EXPECT_EQ(ClickSounds(), 1);
}

TEST_F(BakingFaults, CakeBowlTakesOneIngredientAtATimeInOrder) {
    auto* c = BuildCake();
    ExtensionMethods::EnableDrag(O("Ing2"), true);
    DropOn("Ing2", "Hit");  // out of turn
    EXPECT_TRUE(Active("Ing2"));
    DropOn("Ing0", "Hit");
    ExtensionMethods::EnableDrag(O("Ing1"), true);
    DropOn("Ing1", "Hit");  // during the first pour
    EXPECT_TRUE(Active("Ing1"));
    c->ClickFun();  // the shake is not offered yet
    EXPECT_FALSE(O("Shake").GetComponent<platform::Animator>()->Enabled());
    EXPECT_EQ(c->State().nextId, 1);
}

// --- Loops end with their screen -------------------------------------------------------------

TEST_F(BakingFaults, PourLoopsStopWhenTheScreenEndsMidPour) {
    BuildLemon();
    DropOn("Jug", "BowlHit");
    EXPECT_EQ(LoopPlaying(), "loop0");
    LoadBuilt("Elsewhere", [](platform::Scene& s) { s.CreateObject("Nothing"); });
    EXPECT_EQ(LoopPlaying(), "");
}

TEST_F(BakingFaults, ALoopStartedByTheNextScreenIsLeftAlone) {
    BuildCake();
    DropOn("Ing0", "Hit");
    Run(2.05f);
    DropOn("Ing1", "Hit");
    Run(2.05f);  // the cake's loop ended; someone else plays loop 1 now
    audio->PlayLoopSnd(1);
    LoadBuilt("Elsewhere", [](platform::Scene& s) { s.CreateObject("Nothing"); });
    EXPECT_EQ(LoopPlaying(), "loop1");
}

// --- Content errors --------------------------------------------------------------------------

struct BadCase {
    const char* name;
    std::function<void(BakingFaults&)> run;  // builds a broken screen and triggers the handler
    const char* message;                     // the logged error (a fragment)
    std::function<void(BakingFaults&)> unchanged;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class ContentErrorTest : public BakingFaults, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ContentErrorTest, NamesWhatIsWrongAndLeavesTheControllerAsItWas) {
    const BadCase& c = GetParam();
    c.run(*this);
    EXPECT_TRUE(LogHasFragment(c.message)) << LogText();
    EXPECT_EQ(ContentErrors(), 1) << LogText();
    c.unchanged(*this);
}

const BadCase kBad[] = {
    {"ItemNameNotAnId",
     [](BakingFaults& t) {
         t.BuildPumpkin();
         t.TapOn("CloseDoor");
         t.O("BeforeCook").SetName("pot");
         t.DropOn("BeforeCook", "CloseDoor");
     },
     "item name 'pot' is not a decimal index",
     [](BakingFaults& t) {
         EXPECT_TRUE(t.Active("BeforeCook"));
         EXPECT_TRUE(t.Active("OpenDoor"));
         EXPECT_EQ(t.O("BeforeCook").Parent(), nullptr);
     }},
    {"ItemIdOutsideItsTable",
     [](BakingFaults& t) {
         t.BuildLemon();
         t.O("Jug").SetName("7");
         t.DropOn("Jug", "BowlHit");
     },
     "item '7' is not an item id of LemonCakeOwen",
     [](BakingFaults& t) {
         EXPECT_TRUE(t.Active("Jug"));
         EXPECT_FALSE(t.Active("Pour"));
         EXPECT_TRUE(t.Active("Hand"));
     }},
    {"CakeTableItemsShort",
     [](BakingFaults& t) {
         t.BuildCake([](ChocolateCake& c) { c.TableItems.pop_back(); });
         t.DropOn("Ing0", "Hit");
     },
     "TableItems has 2 elements, needs 3",
     [](BakingFaults& t) {
         EXPECT_TRUE(t.Active("Ing0"));
         EXPECT_FALSE(t.Active("PourAnim0"));
         EXPECT_EQ(t.O("Ing0").Parent(), nullptr);  // back home, not left in the drag layer
     }},
    {"BiscuitsFinalObjShort",
     [](BakingFaults& t) {
         t.BuildBiscuits([](ChocolateBiscuits& c) { c.FinalObj.resize(2); });
         t.DropOn("FirstDrag", "BowlHit");
         t.DropOn("MixDragObj", "Plate");
     },
     "FinalObj has 2 biscuits, needs 3",
     [](BakingFaults& t) {
         EXPECT_TRUE(t.Active("MixDragObj"));
         EXPECT_FALSE(t.Active("Biscuit0"));
     }},
    {"LemonCurrAnimEmpty",
     [](BakingFaults& t) {
         t.BuildLemon([](LemonCakeOwen& c) { c.CurrAnim.clear(); });
         t.DropOn("Jug", "BowlHit");
     },
     "CurrAnim[0] is outside the array (length 0)",
     [](BakingFaults& t) {
         EXPECT_TRUE(t.Active("Jug"));
         EXPECT_FALSE(t.Active("BowlItems"));
         EXPECT_EQ(t.LoopPlaying(), "");
     }},
    {"MissingLoaderBar",
     [](BakingFaults& t) {
         t.BuildBiscuits([](ChocolateBiscuits& c) { c.LoaderBar = nullptr; });
         t.TapOn("CloseDoor");
         t.DropOn("FirstObj1", "CloseDoor");
     },
     "missing LoaderBar",
     [](BakingFaults& t) {
         EXPECT_TRUE(t.Active("FirstObj1"));
         EXPECT_TRUE(t.Active("OpenDoor"));
         EXPECT_FALSE(t.Active("CloseDoor"));
         EXPECT_FALSE(t.Active("Loader"));
         EXPECT_EQ(t.DropSounds(), 0);
     }},
    {"MissingShakeAnimator",
     [](BakingFaults& t) {
         t.BuildCake([](ChocolateCake& c) { c.MainContentAnim = &c.Object().GetScene()->CreateObject("Bare"); });
         t.DropOn("Ing0", "Hit");
         t.Run(2.05f);
         t.DropOn("Ing1", "Hit");
         t.Run(2.05f);
         t.station->GetComponent<ChocolateCake>()->InvokeLater("ClickFun", 0);  // through the frame loop
         t.Run(0.05f);
     },
     "missing Animator on MainContentAnim 'Bare'",
     [](BakingFaults& t) {
         EXPECT_TRUE(t.Active("Arrow"));
         EXPECT_EQ(t.ClickSounds(), 0);
         EXPECT_EQ(t.station->GetComponent<ChocolateCake>()->State().bowl, ChocolateCake::Bowl::ShakeOffered);
     }},
    {"PumpkinWithoutFruitImage",
     [](BakingFaults& t) {
         t.BuildPumpkin([](Pumpkin& c) { c.FruitObj = &c.Object().GetScene()->CreateObject("NoImage"); });
         t.TapOn("Mixer");
     },
     "missing Image on FruitObj 'NoImage'",
     [](BakingFaults& t) {
         EXPECT_EQ(t.LoopPlaying(), "");
         EXPECT_FALSE(t.O("Mixer").GetComponent<platform::Animator>()->Enabled());
         EXPECT_EQ(t.station->GetComponent<Pumpkin>()->State().mixer, Pumpkin::Mixer::Idle);
     }},
};

INSTANTIATE_TEST_SUITE_P(Bad, ContentErrorTest, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
