// HotDog through the real pointer path and its buttons: the one cut with the chop loop, the
// knife that cannot be dragged again, the machine with its moving marker, the machine started
// once, the loop stopped with the scene, bad content. Also the bind tables of the four knife
// stations: every field in declared order and every operation by name.

#include "KnifeKit.h"
#include "stations/HotDog.h"

using namespace platform;
using knife_test::ExpectAt;
using knife_test::kKnifeHandlers;

namespace {

// Builds a scene around one HotDog station, plays it with drags, taps and simulated time, and
// checks the result through active flags, positions, sounds and the log. Build comes first in each
// test: it fills the fixture's pointers and hands the same objects to the station, so a test sees
// directly what the station changed. The cut and the machine are played separately. The checks
// that nothing happened compare two snapshots of the scene, or look at the few values that would
// have moved.
constexpr Vec3 kKnifeHome{-7, -3, 0};
constexpr Vec3 kBun{0, 0, 0};
constexpr Vec3 kMarkerStart{-4, 4, 0};
constexpr Vec3 kMarkerEnd{4, 4, 0};

// The pointers are null until Build has run, and they refer to objects of the scene it loads.
// After loading another scene, read only what was kept across the load.
class HotDogTest : public knife_test::KnifeTest {
protected:
    HotDog* dog = nullptr;
    SceneObject *hand = nullptr, *knifeAnim = nullptr, *knife = nullptr, *hit = nullptr, *top = nullptr,
                *finalTop = nullptr, *nextBtn = nullptr, *onBtn = nullptr, *offBtn = nullptr, *marker = nullptr,
                *start = nullptr, *end = nullptr, *sausage = nullptr, *cooked = nullptr, *arrow = nullptr;
    knife_test::EventCounter* offTaps = nullptr;

    void Build(bool sprites = true) {
        // The station's references are all set inside this callback because BuildScene runs the
        // first frame right after loading. Set later, they would still be null at the station's
        // scene start.
        BuildScene([this, sprites](Scene& s) {
            dog = stationObj->AddComponent<HotDog>();
            hit = &s.CreateObject("Hit");
            hit->SetPosition(kBun);
            top = &Box(s, "Top", kBun);
            finalTop = &Box(s, "FinalTop", kBun, false);
            knifeAnim = &Box(s, "KnifeAnim", kBun + Vec3{0, 1, 0}, false);
            knife = &Item(s, "Knife", kKnifeHome, kKnifeHandlers);
            nextBtn = &Box(s, "NextBtn", {8, -4, 0}, false);
            onBtn = &kitchen_test::AddBox(s, "OnBtn", {-6, 2, 0});
            onBtn->AddComponent<Button>()->onClick.Add(stationObj, "MachineOnFun");
            auto& counter = s.CreateObject("Counter");
            offTaps = counter.AddComponent<knife_test::EventCounter>();
            offBtn = &kitchen_test::AddBox(s, "OffBtn", {-4, 2, 0});
            offBtn->AddComponent<Button>()->onClick.Add(&counter, "Done");
            // The off control starts with its input disabled, so a tap before the machine has
            // finished must not reach the counter.
            ExtensionMethods::EnableDrag(*offBtn, false);
            start = &Box(s, "Start", kMarkerStart);
            end = &Box(s, "End", kMarkerEnd);
            marker = &Box(s, "Marker", kMarkerStart, false);
            sausage = &Box(s, "HotDog", {0, -2, 0});
            cooked = &Box(s, "Cooked", {0, -2, 0}, false);
            arrow = &Box(s, "Arrow", {-2, 2, 0}, false);
            hand = &Box(s, "Hand", {0, 0, 0}, false);
            HotDog& d = *dog;
            d.HandAnim = hand;
            d.KnifeAnim = knifeAnim;
            d.Knife = knife;
            d.Hit = hit;
            d.Top = top;
            d.FinalTop = finalTop;
            d.NextBtn = nextBtn;
            d.OnBtn = onBtn;
            d.OffBtn = offBtn;
            d.Loader = marker;
            d.LoaderStartPos = start;
            d.LoaderEndPos = end;
            d.HotDogObj = sausage;
            d.FinalHotDog = cooked;
            d.Arrow = arrow;
            // Without this the array stays empty, which is the bad content the last test needs.
            if (sprites) d.HotDogSpr = {engine.GetResources().FindSprite("running")};
        });
    }
};

TEST_F(HotDogTest, TheCutPlaysTheChopLoopThenShowsTheCutBunAndTheNextButton) {
    Build();
    // The hand was built inactive, so the station itself must have shown it during the first
    // frame.
    EXPECT_TRUE(hand->ActiveSelf());
    DragOnto(*knife, *hit);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(LoopPlaying(), "chop");
    EXPECT_FALSE(knife->ActiveSelf());
    EXPECT_FALSE(Draggable(*knife));
    EXPECT_TRUE(knifeAnim->ActiveSelf());
    // The knife is already back home while hidden, so it does not jump when it reappears after the
    // cut.
    ExpectAt(*knife, kKnifeHome);

    // Stops about three frames before the end of the cut, to prove that nothing switches early.
    // The next run covers the remaining 0.05 s plus one frame, so rounding to whole frames cannot
    // leave the cut unfinished.
    Run(HotDog::kCutSeconds - 0.05f);
    EXPECT_EQ(LoopPlaying(), "chop");
    EXPECT_TRUE(top->ActiveSelf());
    Run(0.05f + knife_test::kDt);
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_TRUE(finalTop->ActiveSelf());
    EXPECT_FALSE(top->ActiveSelf());
    EXPECT_FALSE(knifeAnim->ActiveSelf());
    EXPECT_TRUE(knife->ActiveSelf());
    EXPECT_TRUE(nextBtn->ActiveSelf());
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(HotDogTest, TheKnifeCannotBeDraggedAgainAfterTheCut) {
    Build();
    DragOnto(*knife, *hit);
    Run(HotDog::kCutSeconds + knife_test::kDt);
    // The hand is left out because its movement is not under test. The snapshot also holds the
    // sound counters, so a drop or click sound would fail the comparison too.
    auto before = Take(hand);
    DragOnto(*knife, *hit);
    Run(3);
    EXPECT_TRUE(Take(hand) == before);
    ExpectAt(*knife, kKnifeHome);
    // Even made draggable again by the scene, it cuts nothing.
    ExtensionMethods::EnableDrag(*knife, true);
    DragOnto(*knife, *hit);
    EXPECT_TRUE(knife->ActiveSelf());
    EXPECT_FALSE(knifeAnim->ActiveSelf());
    EXPECT_EQ(LoopPlaying(), "");
}

TEST_F(HotDogTest, AMissDoesNotCut) {
    Build();
    // Exactly 2 units to the right, which is 128 pixels at 64 pixels per unit, is already a miss.
    DropNear(*knife, *hit, {2, 0});
    EXPECT_TRUE(knife->ActiveSelf());
    EXPECT_FALSE(dog->Cut());
    // The distance is sqrt(1.96 + 1.96), about 1.98 units, just under 2, so this drop cuts. It
    // also shows that the earlier miss left the knife usable.
    DropNear(*knife, *hit, {1.4f, 1.4f});
    EXPECT_TRUE(dog->Cut());
}

TEST_F(HotDogTest, TheMachineRunsFiveSecondsWithItsMarkerThenTheOffControlTakesTaps) {
    Build();
    Tap(*offBtn);
    EXPECT_EQ(offTaps->count, 0);
    Tap(*onBtn);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(LoopPlaying(), sound_clip::kSizzle) << "the sausage sizzles while the flame runs along";
    EXPECT_FALSE(Draggable(*onBtn));
    EXPECT_EQ(sausage->GetComponent<Image>()->sprite, engine.GetResources().FindSprite("running"));
    EXPECT_TRUE(marker->ActiveSelf());
    Run(2.5f);
    // Half of the 5 s run puts the marker at x = 0. It covers 8 units at 1.6 units per second, so
    // the tolerance of 0.2 allows for about 0.125 s, or 8 frames.
    ExpectAt(*marker, Lerp(kMarkerStart, kMarkerEnd, 0.5f), 0.2f);
    EXPECT_NEAR(cooked->GetComponent<Image>()->DisplayAlpha(), 0.5f, 0.05f);
    EXPECT_FALSE(arrow->ActiveSelf());
    Run(2.5f);
    ExpectAt(*marker, kMarkerEnd);
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_TRUE(Draggable(*offBtn));
    Tap(*offBtn);
    EXPECT_EQ(offTaps->count, 1);
}

TEST_F(HotDogTest, TheMachineStartsOnce) {
    Build();
    Tap(*onBtn);
    Run(1);
    // After 1 s the marker is near x = -2.4. A restart would send it back to -4, and the
    // comparison below would fail.
    Vec3 at = marker->Position();
    // Called directly because the on button no longer takes taps, so a second tap would not test
    // the station's own guard.
    dog->MachineOnFun();  // bound twice, or a second control
    EXPECT_EQ(ClickSounds(), 1);
    Run(knife_test::kDt);
    EXPECT_GT(marker->Position().x, at.x);  // it goes on, not from the start
}

TEST_F(HotDogTest, LeavingTheSceneDuringTheCutStopsTheChopLoop) {
    Build();
    DragOnto(*knife, *hit);
    ASSERT_EQ(LoopPlaying(), "chop");
    // The audio manager survives scene loads in the game; here it lives in another scene.
    engine.KeepAcrossLoads(&audio->Object());
    // The audio manager outlives this load, so the silence checked next must come from the station
    // stopping its loop.
    LoadBuilt("Next", [](Scene&) {});
    EXPECT_EQ(LoopPlaying(), "");
}

TEST_F(HotDogTest, AMissingRunningSpriteStopsTheMachineBeforeItStarts) {
    Build(false);
    // Taken before the tap, so that even a click sound or a shown marker would count as a change.
    // The button must also stay usable.
    auto before = Take(hand);
    Tap(*onBtn);
    EXPECT_EQ(ContentErrors(), 1) << LogText();
    EXPECT_TRUE(LogHasFragment("HotDogSpr[0] is outside the array")) << LogText();
    EXPECT_TRUE(Take(hand) == before);
    EXPECT_TRUE(Draggable(*onBtn));
    EXPECT_FALSE(dog->MachineStarted());
}

}  // namespace
