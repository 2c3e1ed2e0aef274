// IceCream's freezer and scoop through the real pointer path: one freezer cycle (open, fill,
// freeze under the loader bar, take out), taps and drops outside their moment, the scoop
// filling once with one sound, serving only a filled scoop, bad content.
#include "CountedCutKit.h"

using namespace platform;
using knife_test::Counted;
using knife_test::ExpectAt;
using Phase = station_kit::OvenCycle::Phase;

namespace {

// Plays the two halves of IceCream: the freezer, whose phase goes from Open through Baked to
// Served, and the scoop, which has to pass over the bowl before it can serve. Freeze brings the
// freezer to the point where the frozen tray can be taken out, and CarryScoop moves the scoop in
// small steps so that the station sees the path and not just the release. Checks that an action
// was refused compare snapshots without the hand, since the hint may be moving.
class IceCreamTest : public knife_test::CountedCutTest {
protected:
    void BuildIce() { Build({.station = Counted::Ice}); }
    // Open, fill, freeze: the frozen tray is ready to come out.
    void Freeze() {
        // Opening comes first: until then the tray takes no input and the drag would do nothing.
        ice->OnFreezer();
        DragOnto(*trayItem, *closeDoor);
        // The extra frame carries the run past the end of the freeze, where the phase changes.
        Run(IceCream::kFreezeSeconds + knife_test::kDt);
    }
    // Presses the scoop, carries it over `via` and releases it on `to`.
    void CarryScoop(const SceneObject* via, const SceneObject& to) {
        Vec2 from = ScreenOf(*scoop);
        engine.PointerDown(from);
        engine.Step();
        auto moveTo = [&](Vec2 p) {
            // Each step covers a share of what is left, because the current position is read again
            // every time. Over 100 pixels the pointer stops at 25, 62.5, about 90.6 and 100. The
            // last share is 1, so it ends exactly on the target.
            for (int i = 1; i <= 4; ++i) {
                Vec2 cur = engine.PointerPosition();
                float t = static_cast<float>(i) / 4;
                engine.PointerMove({cur.x + (p.x - cur.x) * t, cur.y + (p.y - cur.y) * t});
                engine.Step();
            }
        };
        // A null via sends the scoop straight to its target, still empty.
        if (via != nullptr) {
            Vec2 v = ScreenOf(*via);
            moveTo(v);
            // Wiggling inside the bowl scoops only once.
            moveTo({v.x + 20, v.y});
            moveTo({v.x - 20, v.y + 10});
        }
        Vec2 end = ScreenOf(to);
        moveTo(end);
        engine.PointerUp(end);
        engine.Step();
    }
};

TEST_F(IceCreamTest, OneFreezerCycleFromOpenToTheTrayAtItsPlace) {
    BuildIce();
    EXPECT_FALSE(Draggable(*trayItem));
    ice->OnFreezer();
    EXPECT_TRUE(Draggable(*trayItem));
    EXPECT_TRUE(openDoor->ActiveSelf());
    EXPECT_FALSE(closeDoor->ActiveSelf());
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(ice->FreezerStep(), Phase::Open);

    DragOnto(*trayItem, *closeDoor);
    EXPECT_FALSE(trayItem->ActiveSelf());
    EXPECT_TRUE(closeDoor->ActiveSelf());
    EXPECT_FALSE(openDoor->ActiveSelf());
    EXPECT_TRUE(beforeCook->ActiveSelf());
    EXPECT_TRUE(loader->ActiveSelf());
    EXPECT_EQ(DropSounds(), 1);
    Run(2.5f);
    // Half of the 5 s freeze has passed. The tolerance of 0.03 equals 0.15 s of it, which covers
    // the frames spent on the drop itself.
    EXPECT_NEAR(bar->LocalScale().x, 0.5f, 0.03f);
    EXPECT_NEAR(frozenItem->GetComponent<Image>()->DisplayAlpha(), 0.5f, 0.03f);
    Run(2.5f + knife_test::kDt);
    EXPECT_EQ(ice->FreezerStep(), Phase::Baked);
    EXPECT_FALSE(beforeCook->ActiveSelf());
    EXPECT_FALSE(loader->ActiveSelf());
    EXPECT_FALSE(closeDoor->ActiveSelf());
    EXPECT_TRUE(openDoor->ActiveSelf());
    Run(0.5f);
    // The hint now leads from the door to the tray's place, and half a second is half of one
    // sweep.
    ExpectAt(*hand, Lerp(closeDoor->Position(), trayItem->Position(), 0.5f), 0.5f);

    // The target is the original tray object, hidden by the first drop; here it marks the place
    // where the frozen tray belongs.
    DragOnto(*frozenItem, *trayItem);
    EXPECT_FALSE(frozenItem->ActiveSelf());
    EXPECT_TRUE(finalObj->ActiveSelf());
    EXPECT_TRUE(nextFreeze->ActiveSelf());
    EXPECT_EQ(ice->FreezerStep(), Phase::Served);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// Taps and drops outside their moment leave the freezer as it is.
struct OutOfTurn {
    const char* name;
    int stage;  // 0: shut, 1: freezing, 2: frozen, 3: tray out
    // Takes the base fixture because the derived one is declared later and uses this struct as its
    // parameter. Cases that need its helpers cast back down, which is valid since the test body
    // passes itself.
    std::function<void(IceCreamTest&)> act;
};
// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const OutOfTurn& c, std::ostream* os) { *os << c.name; }

// The helpers are public so that the case lambdas, which are not members, can call them.
class FreezerOutOfTurnTest : public IceCreamTest, public ::testing::WithParamInterface<OutOfTurn> {
public:
    void Open() { ice->OnFreezer(); }
    void DropTray() { DragOnto(*trayItem, *closeDoor); }
    void DropFrozen() { DragOnto(*frozenItem, *trayItem); }
};

TEST_P(FreezerOutOfTurnTest, ChangesNothing) {
    BuildIce();
    const int stage = GetParam().stage;
    // The stages build on each other: stage 3 runs all three steps. Stage 1 stops 1 s into the
    // freeze, so the full freeze time added by stage 2 ends well past its completion.
    if (stage >= 1) {
        ice->OnFreezer();
        DragOnto(*trayItem, *closeDoor);
        Run(1);
    }
    if (stage >= 2) Run(IceCream::kFreezeSeconds);
    if (stage >= 3) DragOnto(*frozenItem, *trayItem);
    const Phase phase = ice->FreezerStep();
    // Kept apart from the snapshot, which records no scale. While freezing, the bar may grow
    // during the action without failing the comparison.
    const float barScale = bar->LocalScale().x;
    auto before = Take(hand);
    GetParam().act(static_cast<IceCreamTest&>(*this));
    EXPECT_EQ(ice->FreezerStep(), phase);
    EXPECT_TRUE(Take(hand) == before);
    EXPECT_GE(bar->LocalScale().x, barScale);  // the bar goes on; it never starts again
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

INSTANTIATE_TEST_SUITE_P(
    Freezer, FreezerOutOfTurnTest,
    ::testing::Values(
        OutOfTurn{"TrayOnTheShutFreezer", 0,
                  [](auto& t) {
                      // The tray takes no input while the freezer is shut. Enabling it lets the
                      // drop reach the station, so the station's own check is what gets tested.
                      ExtensionMethods::EnableDrag(*t.trayItem, true);
                      static_cast<FreezerOutOfTurnTest&>(t).DropTray();
                  }},
        OutOfTurn{"OpenWhileFreezing", 1, [](auto& t) { static_cast<FreezerOutOfTurnTest&>(t).Open(); }},
        OutOfTurn{"FrozenTrayOutEarly", 1, [](auto& t) { static_cast<FreezerOutOfTurnTest&>(t).DropFrozen(); }},
        OutOfTurn{"OpenAgainWhenFrozen", 2, [](auto& t) { static_cast<FreezerOutOfTurnTest&>(t).Open(); }},
        OutOfTurn{"OpenAgainAfterwards", 3, [](auto& t) { static_cast<FreezerOutOfTurnTest&>(t).Open(); }},
        OutOfTurn{"BarCompletionAgain", 3, [](auto& t) { t.ice->OnComplete(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IceCreamTest, ArrowFunHintsFromArrowObjToTheBowl) {
    BuildIce();
    ice->ArrowFun();
    Run(0.5f);
    ExpectAt(*hand, Lerp(arrowObj->Position(), tub->Position(), 0.5f), 0.2f);
}

TEST_F(IceCreamTest, TheScoopFillsOnceInTheBowlWithOneSoundAndServes) {
    BuildIce();
    Freeze();
    DragOnto(*frozenItem, *trayItem);
    CarryScoop(tub, *finalHit);
    // One click despite the wiggling over the bowl: a scoop that is already full must not fill
    // again.
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(Effects(sound_clip::kScoop), 1);
    EXPECT_FALSE(scoop->ActiveSelf());
    EXPECT_TRUE(finalIce->ActiveSelf());
    EXPECT_EQ(served->count, 1);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(IceCreamTest, AnEmptyScoopOnTheConeIsOnlyReturned) {
    BuildIce();
    Vec3 home = scoop->Position();
    auto before = Take(hand);
    // No stop at the bowl, so the scoop reaches the cone empty and must go back home without a
    // sound.
    CarryScoop(nullptr, *finalHit);
    EXPECT_TRUE(Take(hand) == before);
    EXPECT_FALSE(scooped->ActiveSelf());
    EXPECT_FALSE(finalIce->ActiveSelf());
    EXPECT_EQ(served->count, 0);
    ExpectAt(*scoop, home);
    EXPECT_EQ(ClickSounds(), 0);
}

TEST_F(IceCreamTest, AScoopWithoutAChildIsAContentErrorAndStaysEmpty) {
    BuildIce();
    // Detaching the picture of the filled scoop leaves the scoop without the first child that
    // filling looks for.
    scooped->SetParent(nullptr);
    CarryScoop(tub, *finalHit);
    EXPECT_TRUE(LogHasFragment("missing first child of the scoop '2'")) << LogText();
    EXPECT_EQ(ClickSounds(), 0);
    EXPECT_TRUE(scoop->ActiveSelf());
    EXPECT_EQ(served->count, 0);
}

TEST_F(IceCreamTest, AFreezerWithoutItsBarStopsTheDropBeforeChangingAnything) {
    Build({.station = Counted::Ice, .configure = [](auto& t) { t.ice->LoaderBar = nullptr; }});
    // Opening works without the bar; it is needed only once the tray is dropped. The snapshot is
    // therefore taken after opening, and the failed drop must leave the phase at Open.
    ice->OnFreezer();
    auto before = Take(hand);
    DragOnto(*trayItem, *closeDoor);
    EXPECT_EQ(ContentErrors(), 1) << LogText();
    EXPECT_TRUE(LogHasFragment("missing LoaderBar"));
    EXPECT_TRUE(Take(hand) == before);
    EXPECT_EQ(ice->FreezerStep(), Phase::Open);
}

}  // namespace
