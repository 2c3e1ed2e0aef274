// The mixing station's flow through the real input path: waiting, offering, the drop radius,
// pours of plain and mixing ingredients, batches and the two ways of finishing.
#include <cmath>
#include <ostream>

#include "MixingKit.h"

using namespace platform;
using mixing_test::HomeOf;
using mixing_test::Item;
using mixing_test::kBowl;
using mixing_test::Options;

namespace {

// Compares world position axis by axis, so the tolerance bounds each coordinate separately and not
// the distance. The default suits objects at rest; checks on the moving hand pass a wider one.
void ExpectAt(const SceneObject& obj, Vec3 want, float tolerance = 1e-3f) {
    Vec3 p = obj.Position();
    EXPECT_NEAR(p.x, want.x, tolerance) << obj.Name();
    EXPECT_NEAR(p.y, want.y, tolerance) << obj.Name();
    EXPECT_NEAR(p.z, want.z, tolerance) << obj.Name();
}

class MixingStationTest : public mixing_test::MixingTest {
protected:
    // Item k is offered: the only draggable item, the hand sweeping from it, its label shown.
    void ExpectOffered(int k) {
        // Items off the table are skipped, because a batch that is not showing says nothing about
        // the offer. For those still active, draggable must hold for k and for no other item.
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]->ActiveInHierarchy()) {
                EXPECT_EQ(Draggable(*items[i]), static_cast<int>(i) == k) << "item " << i;
            }
        }
        EXPECT_TRUE(hand->ActiveSelf());
        // The kit stores a null label for an item declared without one, so the label is checked
        // only where it exists.
        if (SceneObject* label = labels[static_cast<size_t>(k)]) {
            EXPECT_TRUE(label->ActiveSelf());
        }
    }
};

TEST_F(MixingStationTest, WaitsOneSecondThenOffersTheFirstItemWithTheHand) {
    // Build is used instead of Start, which would already run the first second and hide the
    // waiting state checked here.
    Build({.items = {{.label = true, .companion = true}, {.label = true}, {}}});
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_FALSE(items[i]->ActiveSelf());
        // The helper treats an item with no ViewGroup as draggable, so this passes only if the
        // item carries a group that has blocksPointer off.
        EXPECT_FALSE(Draggable(*items[i]));
        EXPECT_FALSE(content[i]->ActiveSelf());
    }
    EXPECT_FALSE(companions[0]->ActiveSelf());
    Run(0.9f);
    EXPECT_FALSE(items[0]->ActiveSelf());

    Run(0.1f);
    for (auto* item : items) EXPECT_TRUE(item->ActiveSelf());
    EXPECT_TRUE(companions[0]->ActiveSelf());
    ExpectOffered(0);
    EXPECT_FALSE(labels[1]->ActiveSelf());
    // One sweep per second from the item to the bowl, restarting at the item.
    // The sweep's tween started in InitLevel's frame and already took that frame's step.
    using mixing_test::kDt;
    // One step of 1/64 from (-7, -3.5) towards (4, 1) gives about (-6.83, -3.43).
    ExpectAt(*hand, Lerp(HomeOf(0), kBowl, kDt));
    Run(0.5f);
    // Half a second is 32 whole frames, so the fraction is 0.5 + 1/64 = 0.5156 and the hand stands
    // near (-1.33, -1.18).
    ExpectAt(*hand, Lerp(HomeOf(0), kBowl, 0.5f + kDt));
    // The hand does not take presses: item 0 under it still starts a drag.
    EXPECT_EQ(engine.HitTest(ScreenOf(*items[0])), items[0]);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// The radius is planar: the dragged item sits 100 units in front of the camera (z = 90),
// the bowl at z = 0, yet only x and y count.
struct RadiusCase {
    const char* name;
    // World units from the bowl centre with y pointing up; DropNearBowl turns it into pixels and
    // flips y.
    Vec2 offset;
    bool accepted;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RadiusCase& c, std::ostream* os) { *os << c.name; }

class DropRadiusTest : public MixingStationTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(DropRadiusTest, AcceptsOnlyStrictlyInsideThreeUnits) {
    const RadiusCase& c = GetParam();
    // The one second pour keeps an accepted drop in progress while the checks run, and the second
    // item keeps the station from finishing.
    Start({.items = {{.time = 1}, {}}});
    DropNearBowl(0, c.offset);

    // These three checks hold for both outcomes: accepted or refused, the item is back under the
    // table, in its old sibling place and at its home position.
    EXPECT_EQ(items[0]->Parent(), table);
    EXPECT_EQ(items[0]->SiblingIndex(), 0);
    ExpectAt(*items[0], HomeOf(0));
    // The count goes up on release, not when the pour ends.
    EXPECT_EQ(station->State().curCount, c.accepted ? 1 : 0);
    EXPECT_EQ(items[0]->ActiveSelf(), !c.accepted);
    EXPECT_EQ(anims[0]->ActiveSelf(), c.accepted);
    EXPECT_EQ(LoopPlaying(), c.accepted ? "loop0" : "");
    EXPECT_FALSE(hand->ActiveSelf());
}

// At 64 pixels per unit, three units are exactly 192 pixels, so the boundary cases land on the
// limit without rounding. The diagonals show that the distance is round, not per axis: 2.1 on both
// axes is 2.97 units away and accepted, while 2.13 on both is 3.01 and refused.
INSTANTIATE_TEST_SUITE_P(Radius, DropRadiusTest,
                         ::testing::Values(RadiusCase{"ExactlyThreeRight", {3, 0}, false},
                                           RadiusCase{"ExactlyThreeDown", {0, -3}, false},
                                           RadiusCase{"JustInside", {2.99f, 0}, true},
                                           RadiusCase{"Diagonal", {2.1f, 2.1f}, true},
                                           RadiusCase{"DiagonalOutside", {2.13f, 2.13f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixingStationTest, RefusedDropKeepsTheHandHiddenAndTheItemDraggable) {
    Start({.items = {{.time = 1}, {}}});
    DropNearBowl(0, {5, 0});
    // Two seconds would cover two full sweeps, so a hand that came back after the refusal would be
    // seen.
    Run(2);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_TRUE(Draggable(*items[0]));
    EXPECT_FALSE(Draggable(*items[1]));

    // The same item can be tried again and is accepted.
    DropOnBowl(0);
    EXPECT_EQ(station->State().curCount, 1);
}

TEST_F(MixingStationTest, TimedPlainPourFadesDrainsLoopsThenOffersTheNext) {
    // With a two second pour, each one second run below ends at a checkpoint: halfway, then
    // finished.
    Start({.items = {{.time = 2, .drain = true, .hide = true, .label = true}, {.label = true}}});
    DropOnBowl(0);
    EXPECT_FALSE(items[0]->ActiveSelf());
    EXPECT_FALSE(Draggable(*items[0]));
    // No item may be dragged during a pour; the next one is freed only when this one ends.
    EXPECT_FALSE(Draggable(*items[1]));
    EXPECT_FALSE(labels[0]->ActiveSelf());
    EXPECT_TRUE(anims[0]->ActiveSelf());
    EXPECT_TRUE(content[0]->ActiveSelf());
    EXPECT_EQ(LoopPlaying(), "loop0");
    // A timed pour has the loop as its sound; the drop sound belongs to instant ingredients.
    EXPECT_EQ(DropSounds(), 0);

    Run(1);
    // One frame moves the fade by 1/128, about 0.008, so the tolerance allows for roughly three
    // frames of offset.
    EXPECT_NEAR(Alpha(*content[0]), 0.5f, 0.03f);
    EXPECT_NEAR(Fill(*drains[0]), 0.5f, 0.03f);
    EXPECT_NEAR(Fill(*drains[0]), 1 - Alpha(*content[0]), 0.02f);
    EXPECT_TRUE(anims[0]->ActiveSelf());

    Run(1);
    EXPECT_FLOAT_EQ(Alpha(*content[0]), 1);
    EXPECT_NEAR(Fill(*drains[0]), 0, 0.02f);
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_FALSE(anims[0]->ActiveSelf());
    EXPECT_FALSE(hides[0]->ActiveSelf());
    // Back at home, visible and inert.
    EXPECT_TRUE(items[0]->ActiveSelf());
    EXPECT_FALSE(Draggable(*items[0]));
    ExpectAt(*items[0], HomeOf(0));
    ExpectOffered(1);
    // The new sweep may already have taken a step, which is 9.6 / 64 = 0.15 units in x from this
    // item, hence the wide tolerance.
    ExpectAt(*hand, HomeOf(1), 0.3f);
}

TEST_F(MixingStationTest, InstantPlainIngredientDropsSoundAndOffersTheNextAtOnce) {
    Start({.items = {{.time = 0}, {}}});
    DropOnBowl(0);
    // Offered by the end of the release frame, so the next frame shows it.
    EXPECT_EQ(DropSounds(), 1);
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_FLOAT_EQ(Alpha(*content[0]), 1);
    EXPECT_TRUE(items[0]->ActiveSelf());
    EXPECT_FALSE(anims[0]->ActiveSelf());
    ExpectOffered(1);
    ExpectAt(*hand, HomeOf(1), 0.3f);
}

TEST_F(MixingStationTest, MixingIngredientWithMixIncReplacesEarlierLayers) {
    Start({.items = {{}, {}, {.mix = 1, .time = 2, .mixInc = true}, {}}});
    // Items 0 and 1 have no pour time and finish in their release frames, so the three drops can
    // follow each other with no wait between them.
    DropOnBowl(0);
    DropOnBowl(1);
    DropOnBowl(2);
    // The mixing pour takes the second loop clip, where a plain pour takes the first.
    EXPECT_EQ(LoopPlaying(), "loop1");
    EXPECT_TRUE(mixpart->ActiveSelf());
    EXPECT_TRUE(mixed[2]->ActiveSelf());
    Run(1);
    EXPECT_NEAR(Alpha(*mixed[2]), 0.5f, 0.03f);
    // Earlier layers stay visible under the fading mix and go only when the pour ends.
    EXPECT_TRUE(content[0]->ActiveSelf());

    Run(1);
    EXPECT_FALSE(content[0]->ActiveSelf());
    EXPECT_FALSE(content[1]->ActiveSelf());
    // The ingredient's own layer is kept; only the layers before it are hidden.
    EXPECT_TRUE(content[2]->ActiveSelf());
    EXPECT_TRUE(mixed[2]->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(*mixed[2]), 1);
    EXPECT_FALSE(mixpart->ActiveSelf());
    EXPECT_EQ(LoopPlaying(), "");
    ExpectOffered(3);
}

TEST_F(MixingStationTest, MixingIngredientWithoutMixIncKeepsEarlierLayers) {
    // Same flow as the test above but with no MixInc image, so nothing takes the place of the
    // earlier layers.
    Start({.items = {{}, {.mix = 1, .time = 1}, {}}});
    DropOnBowl(0);
    DropOnBowl(1);
    Run(1);
    EXPECT_TRUE(content[0]->ActiveSelf());
    EXPECT_TRUE(content[1]->ActiveSelf());
    EXPECT_FALSE(mixpart->ActiveSelf());
}

TEST_F(MixingStationTest, BatchesOfThreeAndTwoSwitchWithTheLogLine) {
    Start({.items = {{.companion = true}, {}, {.time = 1}, {.companion = true}, {}}, .batches = {3, 2}});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items[static_cast<size_t>(i)]->ActiveSelf(), i < 3) << i;
    EXPECT_TRUE(companions[0]->ActiveSelf());
    EXPECT_FALSE(companions[3]->ActiveSelf());
    DropOnBowl(0);
    DropOnBowl(1);
    DropOnBowl(2);
    // Item 2 has a one second pour, so the batch is not over on its release and the switch must
    // wait.
    EXPECT_FALSE(LogHas("0 / 3"));

    Run(1);
    EXPECT_EQ(LogCount("0 / 3"), 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items[static_cast<size_t>(i)]->ActiveSelf(), i >= 3) << i;
    EXPECT_FALSE(companions[0]->ActiveSelf());
    EXPECT_TRUE(companions[3]->ActiveSelf());
    auto s = station->State();
    EXPECT_EQ(s.setCount, 1);
    // The range is half open: start 3 and end 5 cover items 3 and 4, the second batch of two.
    EXPECT_EQ(s.startIndx, 3);
    EXPECT_EQ(s.endIndx, 5);
    ExpectOffered(3);
    ExpectAt(*hand, HomeOf(3), 0.3f);
}

TEST_F(MixingStationTest, NoBatchesShowsEverythingAndWritesNoLogLine) {
    Start({.items = {{}, {}, {}}});
    for (auto* item : items) EXPECT_TRUE(item->ActiveSelf());
    // All three are instant, so the completion is already counted after the last release without
    // running more time.
    for (int i = 0; i < 3; ++i) DropOnBowl(i);
    EXPECT_EQ(completions->count, 1);
    // The bare separator is searched for, so a batch line with other numbers would be caught too.
    EXPECT_FALSE(LogHasFragment(" / ")) << LogText();
}

TEST_F(MixingStationTest, WithoutLoaderCompletesAtOnceAndShowsNoNextButton) {
    Start({.items = {{}, {.time = 1, .loader = 0}}});
    DropOnBowl(0);
    DropOnBowl(1);
    Run(0.9f);
    EXPECT_EQ(completions->count, 0);
    Run(0.1f);
    EXPECT_EQ(completions->count, 1);
    EXPECT_FALSE(nextBtn->ActiveSelf());
    EXPECT_FALSE(loader->ActiveSelf());
    // NextStep ran before ShowNextItem: the last item came back and then left the table.
    for (auto* item : items) EXPECT_FALSE(item->ActiveSelf());
    // Six seconds outlast the five second loader phase, so a late second completion would show up
    // here.
    Run(6);
    EXPECT_EQ(completions->count, 1);
}

TEST_F(MixingStationTest, LoaderPhaseFillsTheBarFadesTheDishThenShowsNextButton) {
    Start({.items = {{}, {.time = 1, .loader = 1}}});
    DropOnBowl(0);
    DropOnBowl(1);
    Run(1);
    EXPECT_TRUE(loader->ActiveSelf());
    EXPECT_TRUE(loaderPart->ActiveSelf());
    EXPECT_TRUE(finalOut->ActiveSelf());
    // Both started in this frame and took its step.
    EXPECT_NEAR(Alpha(*finalOut), 0, 0.01f);
    EXPECT_NEAR(bar->LocalScale().x, 0, 0.01f);
    EXPECT_EQ(completions->count, 0);

    Run(2);
    // The bar takes five seconds and the dish four: after two seconds they stand at 2/5 = 0.4 and
    // 2/4 = 0.5. Only the x scale grows.
    EXPECT_NEAR(bar->LocalScale().x, 0.4f, 0.01f);
    EXPECT_FLOAT_EQ(bar->LocalScale().y, 1);
    EXPECT_NEAR(Alpha(*finalOut), 0.5f, 0.01f);
    Run(2);
    EXPECT_FLOAT_EQ(Alpha(*finalOut), 1);
    // The dish is done after four seconds but the bar is at 4/5, and the button waits for the bar.
    EXPECT_FALSE(nextBtn->ActiveSelf());
    Run(1);
    EXPECT_FLOAT_EQ(bar->LocalScale().x, 1);
    EXPECT_FALSE(loader->ActiveSelf());
    EXPECT_FALSE(loaderPart->ActiveSelf());
    EXPECT_TRUE(nextBtn->ActiveSelf());
    EXPECT_EQ(completions->count, 1);
    Run(3);
    EXPECT_EQ(completions->count, 1);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// The loader clip loops from the start of the loader phase until the bar is full; without one
// the phase is silent.
class LoaderClipTest : public mixing_test::MixingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LoaderClipTest, LoopsWhileTheBarFills) {
    const std::string clip = GetParam();
    Start({.items = {{.mix = 1, .time = 1, .loader = 1}},
           .configure = [clip](NewMixingManager& m) { m.LoaderClip = clip; }});
    DropOnBowl(0);
    EXPECT_EQ(LoopPlaying(), "loop1");
    Run(1.05f);
    EXPECT_TRUE(loader->ActiveSelf());
    EXPECT_EQ(LoopPlaying(), clip);
    Run(4.85f);
    EXPECT_EQ(LoopPlaying(), clip);
    Run(0.2f);
    EXPECT_TRUE(nextBtn->ActiveSelf());
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

INSTANTIATE_TEST_SUITE_P(Clips, LoaderClipTest, ::testing::Values("loop3", ""));

TEST_F(MixingStationTest, LoaderPhaseWithoutLoaderPartRuns) {
    // The station's LoaderPart reference is left null here, so the phase must treat it as
    // optional. The single instant item starts the phase on release.
    Start({.items = {{.loader = 1}}, .loaderPart = false});
    DropOnBowl(0);
    Run(5);
    EXPECT_TRUE(nextBtn->ActiveSelf());
    EXPECT_EQ(completions->count, 1);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// The drain image shows what is still to pour: on every frame its fill is what the content
// layer does not show yet, and it is empty on the frame the layer is fully shown, whatever the
// pour time and frame time.
struct DrainCase {
    float pourTime;
    float frameTime;
};

class DrainedFill : public MixingStationTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(DrainedFill, EndsEmptyOnTheFrameTheLayerIsFullyShown) {
    const DrainCase& c = GetParam();
    Start({.items = {{.time = c.pourTime, .drain = true}, {}}});
    DropOnBowl(0);
    int frames = 0;
    // The cap ends the loop if the fade never finishes. The longest case needs about 3.05 * 144 =
    // 439 frames, well below it.
    while (Alpha(*content[0]) < 1 && frames < 1000) {
        // Steps by the case's own frame time, since Run is tied to the fixed kDt.
        engine.Step(c.frameTime);
        ++frames;
        // The closing frame is left out here because it is checked without tolerance after the
        // loop.
        if (Alpha(*content[0]) < 1) {
            ASSERT_NEAR(Fill(*drains[0]), 1 - Alpha(*content[0]), 1e-5f) << "frame " << frames;
        }
    }
    EXPECT_EQ(Alpha(*content[0]), 1);
    EXPECT_EQ(Fill(*drains[0]), 0) << "after " << frames << " frames";
    // One more frame shows that the fill stays empty once the pour is over.
    engine.Step(c.frameTime);
    EXPECT_EQ(Fill(*drains[0]), 0);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// The pairs mix whole and broken frame counts: 2 s at 1/64 is exactly 128 frames, 0.25 s at 1/30
// is 7.5, and 0.01 s at 1/60 is shorter than a single frame.
INSTANTIATE_TEST_SUITE_P(PourTimes, DrainedFill,
                         ::testing::Values(DrainCase{2, mixing_test::kDt}, DrainCase{0.7f, 1.0f / 60},
                                           DrainCase{1.3f, 1.0f / 60}, DrainCase{0.25f, 1.0f / 30},
                                           DrainCase{0.1f, 1.0f / 60}, DrainCase{3.05f, 1.0f / 144},
                                           DrainCase{0.01f, 1.0f / 60}));

}  // namespace
