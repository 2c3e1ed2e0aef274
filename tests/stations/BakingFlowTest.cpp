// The four baking controllers played through the pointer: every step, every delayed step
// reached by its name through the frame loop, and the edge cases of each recipe.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "BakingKit.h"

using namespace baking_test;
using Phase = station_kit::OvenCycle::Phase;

namespace {

// Adds nothing to BakingTest. It gives the plain tests a suite name of their own, while the two
// parameterised suites further down derive from the same base.
class BakingFlowTest : public BakingTest {};

// The 0.25 reaches AddLoader as the bar's starting x scale. The first bake fills the rest: 0.25 +
// 0.75 * 2.5 / 5 = 0.625 at half time, where a bake from empty would stand at 0.5.
TEST_F(BakingFlowTest, BiscuitsFirstOvenBakesFromTheAuthoredBarAndServesTheTray) {
    auto* c = BuildBiscuits({}, 0.25f);
    // The tap has to come first. The rig builds FirstObj1 with its pointer group switched off, and
    // the test expects this tap to turn it on, so a drag before it would find an inert item.
    TapOn("CloseDoor");
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_FALSE(Active("CloseDoor"));
    EXPECT_TRUE(Active("OpenDoor"));
    EXPECT_TRUE(Draggable("FirstObj1"));
    EXPECT_TRUE(Active("Hand"));

    // CloseDoor is hidden by now and serves as a place to release the dish. The helpers look
    // objects up by key, so a hidden one can still be a target.
    DropOn("FirstObj1", "CloseDoor");
    EXPECT_EQ(DropSounds(), 1);
    EXPECT_TRUE(Active("CloseDoor"));
    EXPECT_FALSE(Active("OpenDoor"));
    EXPECT_TRUE(Active("BeforeOwen"));
    EXPECT_FALSE(Active("FirstObj1"));
    EXPECT_TRUE(Active("Loader"));
    EXPECT_TRUE(Active("AfterOwen"));
    // The first bake starts from the authored scale: after 2.5 s of 5 the bar is at 0.625.
    Run(2.5f);
    // The bar moves 0.75 / 5 = 0.15 a second, so the tolerance of 0.02 allows about 0.13 s, or
    // eight frames of 1/64 s, around the exact value.
    EXPECT_NEAR(BarX(), 0.625f, 0.02f);
    // The finished dish's opacity follows the bar and not the share of time gone by, which would
    // be 0.5 here.
    EXPECT_NEAR(Alpha("AfterOwen"), 0.625f, 0.02f);
    EXPECT_EQ(c->State().oven, Phase::Baking);

    // With the 2.5 s already run this makes 5.05 s, about three frames past the end of the 5 s
    // bake, so the completion step has had its turn.
    Run(2.55f);  // "OnComplete" by name from the bar's completion
    EXPECT_EQ(c->State().oven, Phase::Baked);
    EXPECT_FALSE(Active("Loader"));
    EXPECT_FALSE(Active("CloseDoor"));
    EXPECT_TRUE(Active("OpenDoor"));
    EXPECT_FALSE(Active("BeforeOwen"));
    EXPECT_TRUE(Active("Hand"));

    DropOn("AfterOwen", "FirstObj2");
    // The count runs on from the start of the scene: one drop into the oven and one out of it.
    EXPECT_EQ(DropSounds(), 2);
    EXPECT_FALSE(Active("AfterOwen"));
    EXPECT_TRUE(Active("FirstObj2"));
    EXPECT_TRUE(Active("NextBtn"));
    // Counts log lines that begin with "Content error". On failure the whole log is printed, which
    // shows what the controller complained about.
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// Both ovens share one Loader and one LoaderBar, so the second bake meets whatever scale the first
// left behind. A bar still at 1 would have nothing left to fill.
TEST_F(BakingFlowTest, BiscuitsSecondBakeFillsTheBarFromEmptyAfterTheFirstLeftItFull) {
    auto* c = BuildBiscuits({}, 0.25f);
    TapOn("CloseDoor");
    DropOn("FirstObj1", "CloseDoor");
    Run(5.1f);
    EXPECT_FLOAT_EQ(BarX(), 1);  // the first bake left the bar full

    TapOn("CloseDoor1");
    EXPECT_TRUE(Active("OpenDoor1"));
    DropOn("FirstObj3", "CloseDoor1");
    EXPECT_TRUE(Active("Loader"));
    // The bar has to be emptied by the drop itself. At 1 / 5 = 0.2 a second, a reading under 0.02
    // means less than 0.1 s of filling, about six frames.
    EXPECT_LT(BarX(), 0.02f);
    // Emptying the bar may touch x alone. With y or z at zero as well, the bar would stay flat
    // however far x grew.
    EXPECT_FLOAT_EQ(O("LoaderBar").LocalScale().y, 1);
    EXPECT_FLOAT_EQ(O("LoaderBar").LocalScale().z, 1);
    Run(2.5f);
    // From empty, half of the 5 s bake gives 0.5. The first oven, which began at 0.25, stands at
    // 0.625 after the same time.
    EXPECT_NEAR(BarX(), 0.5f, 0.02f);
    Run(2.55f);  // "OnComplete1"
    EXPECT_EQ(c->State().oven1, Phase::Baked);
    EXPECT_FALSE(Active("Loader"));
    EXPECT_TRUE(Active("OpenDoor1"));
    EXPECT_FALSE(Active("BeforeOwen1"));

    DropOn("AfterOwen1", "FinalObj1");
    EXPECT_TRUE(Active("FinalObj1"));
    EXPECT_TRUE(Active("NextBtn2"));
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(BakingFlowTest, BiscuitsPlatingPlacesThreeBiscuitsThenTakesNoMore) {
    auto* c = BuildBiscuits();
    // Called directly because the rig binds no tap target to it. Plating is played alone here,
    // without either oven.
    c->ArrowFun();
    EXPECT_TRUE(Active("Hand"));
    // A round is two drags. Dropping the spoon on the bowl swaps FirstDrag for MixDragObj, and
    // dropping that on the plate reveals Biscuit k and raises Finalcount to k + 1.
    for (int k = 0; k < 3; ++k) {
        DropOn("FirstDrag", "BowlHit");
        EXPECT_FALSE(Active("FirstDrag")) << k;
        EXPECT_TRUE(Active("MixDragObj")) << k;
        DropOn("MixDragObj", "Plate");
        EXPECT_FALSE(Active("MixDragObj")) << k;
        EXPECT_TRUE(Active("Biscuit" + std::to_string(k))) << k;
        EXPECT_EQ(c->State().Finalcount, k + 1);
        // The last round has k == 2. After it the spoon stays hidden and undraggable and NextBtn1
        // appears; after k == 0 and k == 1 the spoon returns and the button stays hidden.
        const bool last = k == 2;
        EXPECT_EQ(Active("Arrow"), true) << k;  // shown after the first biscuit, stays
        EXPECT_EQ(Draggable("FirstDrag"), !last) << k;
        // The spoon comes back for the next biscuit.
        EXPECT_EQ(Active("FirstDrag"), !last) << k;
        EXPECT_EQ(Active("NextBtn1"), last) << k;
    }
    // Three rounds of two drops each make six. The same number is expected again after the refused
    // round, so a refused drop has to be silent.
    EXPECT_EQ(DropSounds(), 6);
    EXPECT_EQ(LogCount("finish-------------"), 1);

    // A fourth round: the spoon is hidden and inert; even a drop that reaches the handler is
    // turned away.
    O("FirstDrag").SetActive(true);
    // Showing the spoon is not enough, since its pointer group is off too. Both are undone by hand
    // so that the drag gets through and the refusal has to come from the controller.
    ExtensionMethods::EnableDrag(O("FirstDrag"), true);
    DropOn("FirstDrag", "BowlHit");
    EXPECT_FALSE(Active("MixDragObj"));
    EXPECT_EQ(c->State().Finalcount, 3);
    EXPECT_EQ(DropSounds(), 6);
    EXPECT_EQ(LogCount("finish-------------"), 1);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(BakingFlowTest, LemonPoursBakesAndUnmoulds) {
    // The lemon rig adds its bar at scale 0 and leaves the oven door's pointer group off, so the
    // pour has to finish before the oven can be used.
    auto* c = BuildLemon();
    EXPECT_TRUE(Active("Hand"));  // hint from the jug at scene start
    DropOn("Jug", "BowlHit");
    EXPECT_FALSE(Active("Jug"));
    EXPECT_TRUE(Active("Pour"));
    EXPECT_TRUE(Active("BowlItems"));
    EXPECT_EQ(LoopPlaying(), "loop0");
    Run(1);
    // Half opacity after 1 s fits an even fade of 2 s for both pictures, which ends well before
    // the 3 s step that clears the pour away.
    EXPECT_NEAR(Alpha("BowlItems"), 0.5f, 0.03f);
    EXPECT_NEAR(Alpha("JugFill"), 0.5f, 0.03f);

    // 1 + 2.05 = 3.05 s since the drop, a few frames past the step's 3 s.
    Run(2.05f);  // "NextStep" 3 s after the drop
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_FALSE(Active("Pour"));
    // The first item shows again at its place but can no longer be dragged.
    EXPECT_TRUE(Active("Jug"));
    EXPECT_FALSE(Draggable("Jug"));
    EXPECT_TRUE(Active("Arrow"));
    // For the door this means it can be tapped. The rig gives it a button and a closed pointer
    // group, and the end of the pour opens that group.
    EXPECT_TRUE(Draggable("OwenCloseDoor"));
    DropOn("Jug", "BowlHit");  // a press on the inert jug starts nothing
    EXPECT_TRUE(Active("Jug"));
    EXPECT_EQ(c->State().oven, Phase::Closed);

    TapOn("OwenCloseDoor");
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_FALSE(Active("Arrow"));
    EXPECT_TRUE(Active("OwenOpenDoor"));
    EXPECT_FALSE(Active("OwenCloseDoor"));
    // The door's group closes again after the tap. The door comes back into view during the bake,
    // and a tap on it then must not reach the button.
    EXPECT_FALSE(Draggable("OwenCloseDoor"));
    EXPECT_TRUE(Draggable("Bowl1"));

    // Owen stands at (6, 1) and the hidden door at (6, 1.5), so the bowl is released half a unit
    // away from the door.
    DropOn("Bowl1", "Owen");  // near the hidden closed door
    EXPECT_FALSE(Active("Bowl1"));
    EXPECT_TRUE(Active("BowlOwen"));
    EXPECT_TRUE(Active("OwenCloseDoor"));
    EXPECT_TRUE(Active("Loader"));
    Run(3.05f);  // "OnComplete1"
    EXPECT_FALSE(Active("Loader"));
    EXPECT_TRUE(Active("OwenOpenDoor"));
    // BowlOwen has been in view since the bowl went in, but the rig builds it undraggable. The end
    // of the bake is what lets the player take it out.
    EXPECT_TRUE(Draggable("BowlOwen"));
    EXPECT_FLOAT_EQ(Alpha("CookedCake"), 1);

    DropOn("BowlOwen", "BowlHit");
    EXPECT_FALSE(Active("BowlOwen"));
    EXPECT_TRUE(Active("FinalCake"));
    // The counter is bound to the controller's OnComplete event. Exactly 1 also rules out a second
    // raise somewhere along the recipe.
    EXPECT_EQ(completions->count, 1);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// The first ingredient makes a drop sound and no loop; the second plays a loop and leaves the drop
// count at 1. Both take 2 s before the next step.
TEST_F(BakingFlowTest, CakeFirstIngredientDropsTheOthersLoopForTwoSeconds) {
    BuildCake();
    DropOn("Ing0", "Hit");
    EXPECT_EQ(DropSounds(), 1);
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_TRUE(Active("PourAnim0"));
    Run(2.05f);  // "NextStep"
    EXPECT_TRUE(Active("Ing0"));
    EXPECT_FALSE(Draggable("Ing0"));
    EXPECT_FALSE(Active("PourAnim0"));
    EXPECT_TRUE(Draggable("Ing1"));

    DropOn("Ing1", "Hit");
    EXPECT_EQ(DropSounds(), 1);
    EXPECT_EQ(LoopPlaying(), "loop0");
    // 1.9 s and then 0.15 s put one check on either side of the 2 s mark: the loop still sounds at
    // 1.9 s and has stopped by 2.05 s.
    Run(1.9f);
    EXPECT_EQ(LoopPlaying(), "loop0");
    Run(0.15f);
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_TRUE(Active("Arrow"));
    // After the second ingredient the shake is offered, not the third ingredient. The rig builds
    // Shake with its pointer group off, so an earlier tap would not get through.
    EXPECT_TRUE(Draggable("Shake"));
}

TEST_F(BakingFlowTest, CakeShakesBeforeTheThirdIngredientThenCompletes) {
    auto* c = BuildCake();
    DropOn("Ing0", "Hit");
    Run(2.05f);
    DropOn("Ing1", "Hit");
    Run(2.05f);
    TapOn("Shake");
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(LoopPlaying(), sound_clip::kShake);
    EXPECT_FALSE(Active("Arrow"));
    EXPECT_FALSE(Draggable("Shake"));
    EXPECT_TRUE(O("Shake").GetComponent<platform::Animator>()->Enabled());
    Run(2.05f);
    EXPECT_NEAR(Alpha("Content0"), 0, 0.01f);
    // The new content fades in over 3 s, so 2.05 / 3 gives about 0.68. Content0 is already fully
    // faded out at this point.
    EXPECT_NEAR(Alpha("AnimContent"), 0.68f, 0.03f);
    // 2.05 + 1 = 3.05 s since the tap, just past the 3 s shake. Loop and animator have to stop
    // together here, and Ing2 becomes draggable.
    Run(1);  // "FinishShake"
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_FALSE(O("Shake").GetComponent<platform::Animator>()->Enabled());
    EXPECT_TRUE(Draggable("Ing2"));
    EXPECT_TRUE(Active("Hand"));

    DropOn("Ing2", "Hit");
    EXPECT_EQ(LoopPlaying(), "loop0");
    Run(2.05f);
    EXPECT_EQ(completions->count, 1);
    EXPECT_EQ(c->State().bowl, ChocolateCake::Bowl::Done);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(BakingFlowTest, WithUsedLeaveAPouredIngredientStaysOffTheCounter) {
    auto* c = BuildCake();
    // The flag is set after the scene's first frame but before the first drop, which is early
    // enough for the pour that follows. Without it Ing0 shows again after 2 s.
    c->usedLeave = true;
    DropOn("Ing0", "Hit");
    Run(2.05f);
    EXPECT_FALSE(Active("Ing0"));
    EXPECT_FALSE(Active("PourAnim0"));
    EXPECT_TRUE(Draggable("Ing1")) << "the next ingredient is offered as before";
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// The oven half of the cake screen is played without pouring anything: the tap on OvenBtn is
// enough to make CakeMix draggable.
TEST_F(BakingFlowTest, CakeOvenBakesAndPlates) {
    auto* c = BuildCake();
    TapOn("OvenBtn");
    EXPECT_TRUE(Draggable("CakeMix"));
    EXPECT_TRUE(Active("OpenDoor"));  // the tap opens the door
    EXPECT_FALSE(Active("CloseDoor"));
    DropOn("CakeMix", "CloseDoor");
    // One click comes from the tap on OvenBtn and the second from putting the dish in. On this
    // screen that drop sounds as a click.
    EXPECT_EQ(ClickSounds(), 2);
    EXPECT_FALSE(Active("CakeMix"));
    EXPECT_TRUE(Active("OwenMix"));
    EXPECT_TRUE(Active("CloseDoor"));
    EXPECT_FALSE(Active("OpenDoor"));
    Run(3.05f);  // "OnCompleteOwen"
    EXPECT_EQ(c->State().oven, Phase::Baked);
    EXPECT_TRUE(Draggable("OwenMix"));
    EXPECT_TRUE(Active("OpenDoor"));

    DropOn("OwenMix", "plate");
    EXPECT_FALSE(Active("OwenMix"));
    // The plate is not replaced by another object. Its image takes the sprite that the rig put
    // into plateCake.
    EXPECT_EQ(O("plate").GetComponent<platform::Image>()->sprite, engine.GetResources().FindSprite("plated"));
    EXPECT_TRUE(Draggable("plate"));
    EXPECT_TRUE(Active("Arrow1"));
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(BakingFlowTest, PumpkinMixerLoopKeepsPlayingAfterStopMixUntilTheSceneEnds) {
    auto* c = BuildPumpkin();
    TapOn("Mixer");
    EXPECT_EQ(LoopPlaying(), "loop2");
    EXPECT_TRUE(O("Mixer").GetComponent<platform::Animator>()->Enabled());
    Run(2);
    // Half opacity after 2 s fits a crossfade of 4 s, so juice and fruit are done one second
    // before the mixer's 5 s step.
    EXPECT_NEAR(Alpha("JuiceObj"), 0.5f, 0.03f);
    EXPECT_NEAR(Alpha("FruitObj"), 0.5f, 0.03f);
    // If this tap began the mix again, its 5 s step would come about 7 s after the first tap, and
    // the state checked after 5 s would not yet be Mixed.
    TapOn("Mixer");  // a second tap restarts nothing
    Run(3);          // "StopMix" 5 s after the start
    EXPECT_EQ(c->State().mixer, Pumpkin::Mixer::Mixed);
    EXPECT_TRUE(Active("Arrow"));
    EXPECT_TRUE(Active("Btns"));
    EXPECT_EQ(LoopPlaying(), "loop2");
    EXPECT_TRUE(O("Mixer").GetComponent<platform::Animator>()->Enabled());
    // By now 9 s have passed on a clip of 2 s, so the sound is really looping and not just playing
    // out its last pass.
    Run(4);
    EXPECT_EQ(LoopPlaying(), "loop2");

    // The audio manager outlives the screen; the loop must not.
    LoadBuilt("Elsewhere", [](platform::Scene& s) { s.CreateObject("Nothing"); });
    // LoopPlaying still reads through the audio pointer taken while the first scene was built.
    // That works because the manager survives the load.
    EXPECT_EQ(LoopPlaying(), "");
}

TEST_F(BakingFlowTest, PumpkinOvenBakesFromEmptyAndServes) {
    auto* c = BuildPumpkin();
    // The rig builds this bar full, so the reading below 0.02 after the drop shows that the bake
    // emptied it.
    EXPECT_FLOAT_EQ(BarX(), 1);
    TapOn("CloseDoor");
    EXPECT_TRUE(Active("OpenDoor"));
    EXPECT_TRUE(Draggable("BeforeCook"));
    DropOn("BeforeCook", "CloseDoor");
    EXPECT_EQ(DropSounds(), 1);
    EXPECT_FALSE(Active("BeforeCook"));
    EXPECT_TRUE(Active("OwenBeforeCook"));
    EXPECT_TRUE(Active("CloseDoor"));
    EXPECT_LT(BarX(), 0.02f);
    Run(5.05f);  // "OnCompleteOwen"
    EXPECT_EQ(c->State().oven, Phase::Baked);
    EXPECT_FALSE(Active("Loader"));
    EXPECT_FALSE(Active("CloseDoor"));

    DropOn("OwenAfterCook", "AfterCook");
    EXPECT_FALSE(Active("OwenAfterCook"));
    EXPECT_TRUE(Active("BeforeCook"));
    EXPECT_TRUE(Active("AfterCook"));
    EXPECT_TRUE(Active("NextBtn"));
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// The oven rings once when its bar is full, not before, on top of whatever else plays.
TEST_F(BakingFlowTest, TheOvenDingsOnceWhenTheBarIsFull) {
    BuildPumpkin();
    // Counts one-shots that are still sounding, not past ones. The clip lasts 1.4 s and the second
    // count comes about 0.1 s after the bake ends, so the ring is still listed.
    auto dings = [&] {
        int n = 0;
        for (const auto& shot : audio->dropSrc->OneShots()) n += shot.clip->name == "oven_ding";
        return n;
    };
    TapOn("CloseDoor");
    DropOn("BeforeCook", "CloseDoor");
    Run(4.5f);
    EXPECT_EQ(dings(), 0) << "still baking";
    Run(0.6f);
    EXPECT_EQ(dings(), 1);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// --- The oven at work ------------------------------------------------------------------------

struct OvenCase {
    // Also the suffix of the generated test's name, so it must be unique within the list and made
    // of letters and digits.
    const char* name;
    std::function<void(BakingTest&)> build;   // builds the screen
    std::function<void(BakingTest&)> dishIn;  // opens the oven and puts the dish in
    // Must match the controller's bake time to within 0.1 s, because the test looks 0.1 s before
    // and 0.1 s after it.
    float bakeSeconds;
};
// GoogleTest finds this overload by argument type and shows the name in its messages. Without it a
// case would be printed as raw bytes.
void PrintTo(const OvenCase& c, std::ostream* os) { *os << c.name; }

// Only the parameter interface is added here, since BakingTest already brings in the test base
// class. TestWithParam would bring in a second one.
class OvenLoopTest : public BakingTest, public ::testing::WithParamInterface<OvenCase> {};

// Every oven plays its baking loop from the moment the dish goes in until the bar is full, then
// rings; the loop does not outlive the bake.
TEST_P(OvenLoopTest, BakesWithTheOvenLoopUntilTheBarIsFull) {
    const OvenCase& c = GetParam();
    c.build(*this);
    c.dishIn(*this);
    EXPECT_EQ(LoopPlaying(), sound_clip::kBake);
    // For a 5 s bake the checks fall at 4.9 s and 5.1 s, for a 3 s bake at 2.9 s and 3.1 s.
    Run(c.bakeSeconds - 0.1f);
    EXPECT_EQ(LoopPlaying(), sound_clip::kBake) << "still baking";
    Run(0.2f);
    EXPECT_EQ(LoopPlaying(), "");
    int dings = 0;
    for (const auto& shot : audio->dropSrc->OneShots()) dings += shot.clip->name == sound_clip::kOvenDing;
    EXPECT_EQ(dings, 1);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// The biscuit bar starts at 0.25 and still takes the full 5 s: a higher start makes the bar fill
// more slowly, not finish earlier.
INSTANTIATE_TEST_SUITE_P(Ovens, OvenLoopTest,
                         ::testing::Values(OvenCase{"Biscuits", [](BakingTest& t) { t.BuildBiscuits(); },
                                                    [](BakingTest& t) {
                                                        t.TapOn("CloseDoor");
                                                        t.DropOn("FirstObj1", "CloseDoor");
                                                    },
                                                    5},
                                           OvenCase{"Lemon", [](BakingTest& t) { t.BuildLemon(); },
                                                    [](BakingTest& t) {
                                                        t.DropOn("Jug", "BowlHit");
                                                        // Waits out the 3 s pour. Until then the oven door
                                                        // does not take the tap, and the pour's own loop
                                                        // would hold the loop channel.
                                                        t.Run(3.05f);
                                                        t.TapOn("OwenCloseDoor");
                                                        t.DropOn("Bowl1", "Owen");
                                                    },
                                                    3},
                                           OvenCase{"Cake", [](BakingTest& t) { t.BuildCake(); },
                                                    [](BakingTest& t) {
                                                        t.TapOn("OvenBtn");
                                                        t.DropOn("CakeMix", "CloseDoor");
                                                    },
                                                    3},
                                           OvenCase{"Pumpkin", [](BakingTest& t) { t.BuildPumpkin(); },
                                                    [](BakingTest& t) {
                                                        t.TapOn("CloseDoor");
                                                        t.DropOn("BeforeCook", "CloseDoor");
                                                    },
                                                    5}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Steps with a sound of their own over the click or the drop --------------------------------

struct StepCase {
    const char* name;
    std::function<void(BakingTest&)> before;  // builds the screen and plays up to the step
    // Has to make exactly one click or drop sound, whichever it is, besides its own clip.
    std::function<void(BakingTest&)> step;
    const char* clip;  // sounds as the step is done, and not before
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepSoundTest : public BakingTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepSoundTest, TheStepPlaysItsOwnSound) {
    const StepCase& c = GetParam();
    c.before(*this);
    // Shots sees what is sounding now, so `before` must wait until an earlier play of the same
    // clip has run out.
    EXPECT_EQ(Shots(c.clip), 0);
    // The set-up may have clicked and dropped already, so the step is measured against these
    // counts and not against zero.
    const int clicks = ClickSounds(), drops = DropSounds();
    c.step(*this);
    EXPECT_EQ(Shots(c.clip), 1);
    EXPECT_EQ(ClickSounds() + DropSounds(), clicks + drops + 1) << "the step's click or drop stays";
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// Builds a step that taps the given door. The pointer is copied into the lambda, which is fine for
// the string literals passed here because they live as long as the program.
const auto kTapDoor = [](const char* door) { return [door](BakingTest& t) { t.TapOn(door); }; };

INSTANTIATE_TEST_SUITE_P(
    Baking, StepSoundTest,
    ::testing::Values(
        StepCase{"BiscuitsDoor", [](BakingTest& t) { t.BuildBiscuits(); }, kTapDoor("CloseDoor"),
                 sound_clip::kOvenDoor},
        StepCase{"BiscuitsSecondDoor",
                 [](BakingTest& t) {
                     t.BuildBiscuits();
                     t.TapOn("CloseDoor");
                     t.DropOn("FirstObj1", "CloseDoor");
                     // The bake takes 5 s and its ring another 1.4 s, so by 6.5 s both the ring
                     // and the first door's 0.4 s sound are over.
                     t.Run(6.5f);
                 },
                 kTapDoor("CloseDoor1"), sound_clip::kOvenDoor},
        StepCase{"LemonDoor",
                 [](BakingTest& t) {
                     t.BuildLemon();
                     t.DropOn("Jug", "BowlHit");
                     t.Run(3.05f);
                 },
                 kTapDoor("OwenCloseDoor"), sound_clip::kOvenDoor},
        StepCase{"CakeOven", [](BakingTest& t) { t.BuildCake(); }, kTapDoor("OvenBtn"), sound_clip::kOvenDoor},
        StepCase{"PumpkinDoor", [](BakingTest& t) { t.BuildPumpkin(); }, kTapDoor("CloseDoor"), sound_clip::kOvenDoor},
        StepCase{"CakeOntoThePlate",
                 [](BakingTest& t) {
                     t.BuildCake();
                     t.TapOn("OvenBtn");
                     t.DropOn("CakeMix", "CloseDoor");
                     // 3 s of bake and 1.4 s of ring end at 4.4 s. The bake must be over in any
                     // case, since OwenMix cannot be dragged before that.
                     t.Run(4.5f);
                 },
                 [](BakingTest& t) { t.DropOn("OwenMix", "plate"); }, sound_clip::kPlateDown},
        StepCase{"SpoonIntoTheDough", [](BakingTest& t) { t.BuildBiscuits(); },
                 [](BakingTest& t) { t.DropOn("FirstDrag", "BowlHit"); }, sound_clip::kScoop},
        StepCase{"SpoonfulOntoTheTray",
                 [](BakingTest& t) {
                     t.BuildBiscuits();
                     t.DropOn("FirstDrag", "BowlHit");
                     // Longer than the 0.4 s scoop clip, so the set-up's sound has ended before
                     // the step is measured.
                     t.Run(0.6f);
                 },
                 [](BakingTest& t) { t.DropOn("MixDragObj", "Plate"); }, sound_clip::kDollop}),
    [](const auto& info) { return std::string(info.param.name); });

// The ramekin's ingredients pour with the loop of their kind when they carry one.
TEST_F(BakingFlowTest, CakePoursAPowderWithThePowderLoop) {
    BuildCake();
    // Added after the scene has started, and to the second ingredient because the first pours
    // without a loop. Without this component the same pour plays loop0.
    O("Ing1").AddComponent<Ingredient>()->kind = "powder";
    DropOn("Ing0", "Hit");
    Run(2.05f);
    DropOn("Ing1", "Hit");
    EXPECT_EQ(LoopPlaying(), "pour_powder_loop");
    Run(2.05f);
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

}  // namespace
