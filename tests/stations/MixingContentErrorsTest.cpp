// Bad content: an item whose name is not its index, arrays shorter than the items, missing
// required objects. The handler stops with a logged content error naming what is wrong, the
// game goes on, and the station and its scene are as they were before the handler ran.
#include <map>
#include <ostream>
#include <tuple>

#include "MixingKit.h"

using namespace platform;
using mixing_test::Item;
using mixing_test::Make;
using mixing_test::Options;

namespace {

// Everything a handler could change: the station's working state, the objects' active
// flags and places, the sounds.
struct Snapshot {
    // The defaulted comparison below covers every member, so a field added to this struct is
    // compared without further work, provided its type can be compared.
    NewMixingManager::WorkingState state;
    // Keyed by object, so one that was added or removed makes the maps differ as well. The hand is
    // included here: its flag and parent must hold even though its place may not.
    std::map<SceneObject*, std::tuple<bool, SceneObject*, int>> objects;
    std::map<SceneObject*, Vec3> positions;  // all but the hand, which sweeps by itself
    // Counts rather than playing flags: a sound that started and ended between two snapshots still
    // makes them differ.
    int loopPlays, dropPlays, completions;
    bool operator==(const Snapshot&) const = default;
};

// Splits a drag into press, carry and release, so that a test can take its snapshot right before
// the event whose handler is expected to fail. BeginDragging comes first, then MoveOverBowl, then
// Release.
class MixingContentErrorsTest : public mixing_test::MixingTest {
protected:
    Snapshot Take() {
        // The values follow the order of the fields; the two empty maps are filled by the walk
        // below.
        Snapshot s{station->State(), {}, {}, audio->LoopSnd->PlaySerial(), DropSounds(), completions->count};
        for (auto& root : engine.ActiveScene().Roots())
            root->Walk([&](SceneObject& o) {
                s.objects[&o] = {o.ActiveSelf(), o.Parent(), o.SiblingIndex()};
                if (&o != hand) s.positions[&o] = o.Position();
            });
        return s;
    }

    // Presses item i and moves past the drag threshold: begin-drag and drag events.
    void BeginDragging(int i) {
        Vec2 from = ScreenOf(*items[static_cast<size_t>(i)]);
        engine.PointerDown(from);
        // A frame is run after each pointer event, so its handlers are done before the next event
        // arrives.
        engine.Step();
        _pointer = {from.x + 40, from.y - 40};
        engine.PointerMove(_pointer);
        engine.Step();
    }
    // Moves the pressed item over the bowl; the release follows in Release().
    void MoveOverBowl() {
        _pointer = ScreenOf(*bowl);
        engine.PointerMove(_pointer);
        engine.Step();
    }
    // Lets go exactly where the last move ended. Any change seen after this call comes from the
    // release and not from a further move.
    void Release() {
        engine.PointerUp(_pointer);
        engine.Step();
    }

private:
    Vec2 _pointer;
};

// --- Faults found by the drag handlers ---------------------------------------------------------

enum class Trigger { BeginDrag, Drop };

// One broken scene and the error it must log. The last two fields have defaults, so a case names a
// station type or a later item only when it needs one.
struct FaultCase {
    const char* name;
    std::vector<Item> items;
    // Breaks the built station. It may be empty when the fault lies elsewhere, as in
    // NoSettingsManager, where `settings` is false instead.
    std::function<void(NewMixingManager&)> fault;
    bool settings;
    Trigger trigger;
    // Compared whole, so it fixes the class, the handler, the object and the cause, including the
    // index and the array length.
    const char* logged;  // the whole error line
    mixing_test::StationFactory make = Make<NewMixingManager>;
    int item = 0;  // the item dragged; the ones before it are dropped first
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class DragFaultTest : public MixingContentErrorsTest, public ::testing::WithParamInterface<FaultCase> {};

// The same test serves both triggers; they differ in when the snapshot is taken, which has to be
// just before the failing handler runs.
TEST_P(DragFaultTest, StopsTheHandlerAndChangesNothing) {
    const FaultCase& c = GetParam();
    Start({.items = c.items, .settings = c.settings, .make = c.make, .configure = c.fault});
    for (int i = 0; i < c.item; ++i) DropOnBowl(i);
    // The items before the tested one must go through without an error, otherwise the fault would
    // have struck too early and the case would prove nothing.
    ASSERT_EQ(ContentErrors(), 0) << LogText();

    Snapshot before;
    if (c.trigger == Trigger::BeginDrag) {
        // Taken before the press, so a failed begin must not lift the item off the table, and the
        // move that follows must not carry it along.
        before = Take();
        BeginDragging(c.item);
    } else {
        BeginDragging(c.item);
        MoveOverBowl();
        // Taken after the carry, because lifting and moving the item are rightful changes here.
        // Only what the release does is compared.
        before = Take();
        Release();
    }
    EXPECT_TRUE(LogHas(c.logged)) << LogText();
    // For a drop this means that the item is still over the bowl where it was let go: the handler
    // stops before it accepts the item or puts it back.
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_FALSE(anims[static_cast<size_t>(c.item)]->ActiveSelf());

    // The game goes on: frames keep running and nothing moves on by itself.
    Run(3);
    EXPECT_TRUE(Take().state == before.state);
    EXPECT_EQ(completions->count, 0);
}

// The handler reads an item's index from its name. Renaming item 0 gives three different faults:
// "Flour" is no number, "1" is a valid index but belongs to the other item, and "7" is beyond the
// two items.
void Rename(NewMixingManager& m, const char* name) { m.TableItems[0]->SetName(name); }

// The item options lead the handler to the broken part: `mix` to Mixpart, `label` to the settings,
// `time` to PlaySndVal. NoFryPart needs item 2, since the drops of items 0 and 1 pass without
// FryPart. A cast to a derived station requires the matching `make`; with another type the
// reference cast would throw.
INSTANTIATE_TEST_SUITE_P(
    Faults, DragFaultTest,
    ::testing::Values(
        FaultCase{"NameNotANumber",
                  {{}, {}},
                  [](NewMixingManager& m) { Rename(m, "Flour"); },
                  true,
                  Trigger::BeginDrag,
                  "Content error in NewMixingManager.OnBeginDrag on 'Station': item name 'Flour' is not a decimal "
                  "index"},
        FaultCase{"NameOfAnotherItem",
                  {{}, {}},
                  [](NewMixingManager& m) { Rename(m, "1"); },
                  true,
                  Trigger::BeginDrag,
                  "Content error in NewMixingManager.OnBeginDrag on 'Station': item '1' is not TableItems[1]"},
        FaultCase{"NameBeyondTheItems",
                  {{}, {}},
                  [](NewMixingManager& m) { Rename(m, "7"); },
                  true,
                  Trigger::BeginDrag,
                  "Content error in NewMixingManager.OnBeginDrag on 'Station': TableItems[7] is outside the array "
                  "(length 2)"},
        FaultCase{"NoDragLayer",
                  {{}, {}},
                  [](NewMixingManager& m) { m.ParentObj = nullptr; },
                  true,
                  Trigger::BeginDrag,
                  "Content error in NewMixingManager.OnBeginDrag on 'Station': missing ParentObj"},
        FaultCase{"AnimTimeShort",
                  {{}, {}},
                  [](NewMixingManager& m) { m.AnimTime.clear(); },
                  true,
                  Trigger::Drop,
                  "Content error in NewMixingManager.OnEndDrag on 'Station': AnimTime[0] is outside the array "
                  "(length 0)"},
        FaultCase{"MixValShort",
                  {{}, {}},
                  [](NewMixingManager& m) { m.MixVal.clear(); },
                  true,
                  Trigger::Drop,
                  "Content error in NewMixingManager.OnEndDrag on 'Station': MixVal[0] is outside the array "
                  "(length 0)"},
        FaultCase{"CurrAnimShort",
                  {{}, {}},
                  [](NewMixingManager& m) { m.CurrAnim.clear(); },
                  true,
                  Trigger::Drop,
                  "Content error in NewMixingManager.OnEndDrag on 'Station': CurrAnim[0] is outside the array "
                  "(length 0)"},
        FaultCase{"CurrAnimUnset",
                  {{}, {}},
                  [](NewMixingManager& m) { m.CurrAnim[0] = nullptr; },
                  true,
                  Trigger::Drop,
                  "Content error in NewMixingManager.OnEndDrag on 'Station': missing CurrAnim[0]"},
        FaultCase{"ContentWithoutImage",
                  {{}, {}},
                  [](NewMixingManager& m) {
                      // An object with no components: the slot is filled, so the check for a
                      // missing entry passes and the one for its Image fails.
                      auto& bare = m.Object().GetScene()->CreateObject("Bare");
                      m.MainContent[0] = &bare;
                  },
                  true,
                  Trigger::Drop,
                  "Content error in NewMixingManager.OnEndDrag on 'Station': missing Image on MainContent[0] 'Bare'"},
        FaultCase{"NoMixpart",
                  {{.mix = 1, .time = 1}, {}},
                  [](NewMixingManager& m) { m.Mixpart = nullptr; },
                  true,
                  Trigger::Drop,
                  "Content error in NewMixingManager.OnEndDrag on 'Station': missing Mixpart"},
        FaultCase{
            "NoFryPart",
            {{}, {}, {}},
            [](NewMixingManager& m) { dynamic_cast<NewMixingManagerSweetandSourChicken&>(m).LevelName = "Step2"; },
            true,
            Trigger::Drop,
            "Content error in NewMixingManagerSweetandSourChicken.OnEndDrag on 'Station': missing FryPart",
            Make<NewMixingManagerSweetandSourChicken>,
            2},
        FaultCase{"NoSettingsManager",
                  {{.label = true}, {}},
                  {},
                  false,
                  Trigger::Drop,
                  "Content error in NewMixingManager.OnEndDrag on 'Station': missing SettingsManager.Instance (no "
                  "SettingsManager in the scene)"},
        FaultCase{"PlaySndValShort",
                  {{.time = 1}, {}},
                  [](NewMixingManager& m) { dynamic_cast<NewMixingManager1&>(m).PlaySndVal = {}; },
                  true,
                  Trigger::Drop,
                  "Content error in NewMixingManager1.OnEndDrag on 'Station': PlaySndVal[0] is outside the array "
                  "(length 0)",
                  Make<NewMixingManager1>}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a "Main Camera" every drag event fails: the item stays where it was pressed, the hand
// keeps sweeping, and the release still puts the item back.
TEST_F(MixingContentErrorsTest, DragWithoutMainCameraLeavesItemAndHand) {
    Start({.items = {{}, {}}});
    engine.Find("Main Camera")->SetName("Side Camera");  // input still maps through the only camera
    BeginDragging(0);
    EXPECT_TRUE(
        LogHas("Content error in NewMixingManager.OnDrag on 'Station': getMousePosition: missing object "
               "'Main Camera'"))
        << LogText();
    // Lifting the item needs no camera, so it is already on the drag layer; only following the
    // pointer fails.
    EXPECT_EQ(items[0]->Parent(), layer);
    EXPECT_NEAR(items[0]->Position().x, mixing_test::HomeOf(0).x, 1e-4f);
    EXPECT_NEAR(items[0]->Position().y, mixing_test::HomeOf(0).y, 1e-4f);
    EXPECT_TRUE(hand->ActiveSelf());

    // The pointer reaches the bowl but the item is still at its home place. The release therefore
    // puts it back on the table and counts nothing.
    MoveOverBowl();
    Release();
    EXPECT_EQ(items[0]->Parent(), table);
    EXPECT_EQ(station->State().curCount, 0);
    EXPECT_TRUE(hand->ActiveSelf());
}

// --- Faults found when an item is offered -------------------------------------------------------

struct OfferCase {
    const char* name;
    // Applied while the scene is built, so the fault is there before the first item is offered.
    std::function<void(NewMixingManager&)> fault;
    const char* logged;
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class OfferFaultTest : public MixingContentErrorsTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferFaultTest, InitLevelShowsNothing) {
    // Build is used instead of Start, so that the snapshot is taken after the scene start but
    // before InitLevel. The 1 s run then lets InitLevel come due and fail. The label on item 0
    // makes InitLevel read TextArr.
    Build({.items = {{.label = true}, {}}, .configure = GetParam().fault});
    Snapshot before = Take();
    Run(1);
    EXPECT_TRUE(LogHas(GetParam().logged)) << LogText();
    // Equality with the earlier snapshot means that all checks come before the first item is
    // shown, not between one item and the next.
    EXPECT_TRUE(Take() == before);
    EXPECT_FALSE(items[0]->ActiveSelf());
    EXPECT_FALSE(Draggable(*items[0]));
}

// In FirstBatchTooLarge a batch of 3 meets two items. Indexes 0 and 1 are there and 2 is the first
// one missing, yet items 0 and 1 must stay hidden too.
INSTANTIATE_TEST_SUITE_P(
    Faults, OfferFaultTest,
    ::testing::Values(
        OfferCase{"NoHand", [](NewMixingManager& m) { m.HandAnim = nullptr; },
                  "Content error in NewMixingManager.InitLevel on 'Station': missing HandAnim"},
        OfferCase{"NoBowl", [](NewMixingManager& m) { m.BowlHit = nullptr; },
                  "Content error in NewMixingManager.InitLevel on 'Station': missing BowlHit"},
        OfferCase{"TextArrShort", [](NewMixingManager& m) { m.TextArr.clear(); },
                  "Content error in NewMixingManager.InitLevel on 'Station': TextArr[0] is outside the array (length "
                  "0)"},
        OfferCase{"FirstBatchTooLarge", [](NewMixingManager& m) { m.SeparateArr = {3}; },
                  "Content error in NewMixingManager.InitLevel on 'Station': TableItems[2] is outside the array "
                  "(length 2)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixingContentErrorsTest, ShortCompanionArrayStopsTheSceneStart) {
    // Only the first item asks for a companion, but the array must have a slot for each item: with
    // two items and length 1, index 1 is the one reported.
    Build({.items = {{.companion = true}, {}}, .configure = [](NewMixingManager& m) { m.OtherInVisObj.resize(1); }});
    EXPECT_TRUE(
        LogHas("Content error in NewMixingManager.OnStart on 'Station': OtherInVisObj[1] is outside the "
               "array (length 1)"))
        << LogText();
    // Nothing was hidden and InitLevel was never scheduled.
    EXPECT_TRUE(items[0]->ActiveSelf());
    // A normal start would have hidden this, so seeing it active shows that the check ran before
    // the first change.
    EXPECT_TRUE(content[0]->ActiveSelf());
    Run(2);
    EXPECT_FALSE(hand->ActiveSelf());
    // Two seconds on, no batch has been opened.
    EXPECT_EQ(station->State().endIndx, 0);
}

// --- Faults found at the end of a batch ----------------------------------------------------------

struct EndCase {
    // Like FaultCase, but the fault has to stay unnoticed until the second drop, which ends the
    // batch.
    const char* name;
    std::vector<Item> items;
    // Batch sizes in order, left empty by the cases that do not depend on them.
    std::vector<int> batches;
    std::function<void(NewMixingManager&)> fault;
    const char* logged;
    mixing_test::StationFactory make = Make<NewMixingManager>;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class BatchEndFaultTest : public MixingContentErrorsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BatchEndFaultTest, LeavesTheBatchOnTheTable) {
    const EndCase& c = GetParam();
    Start({.items = c.items, .batches = c.batches, .make = c.make, .configure = c.fault});
    DropOnBowl(0);
    // Taken between the two drops. The second drop is itself accepted and may change other state,
    // so only the two fields that mark the batch are compared afterwards, not the whole snapshot.
    Snapshot before = Take();
    DropOnBowl(1);  // instant: the batch ends in this frame
    EXPECT_TRUE(LogHas(c.logged)) << LogText();
    Snapshot after = Take();
    EXPECT_EQ(after.state.setCount, before.state.setCount);
    EXPECT_EQ(after.state.endIndx, before.state.endIndx);
    EXPECT_TRUE(items[0]->ActiveSelf());
    EXPECT_TRUE(items[1]->ActiveSelf());
    EXPECT_FALSE(loader->ActiveSelf());
    EXPECT_FALSE(LogHasFragment(" / "));
    // Longer than the loader phase, which is over within 5.5 s in the FryComplete test below, so a
    // loader that had started after all would have raised its completion by now.
    Run(6);
    EXPECT_EQ(completions->count, 0);
}

// NextBatchBeyondItems has three items in batches of 2 and 2: the second batch needs items 2 and
// 3, and 3 is missing although 2 is there. The cases with `loader = 1` on the second item fail on
// the way into the loader phase.
INSTANTIATE_TEST_SUITE_P(
    Faults, BatchEndFaultTest,
    ::testing::Values(
        EndCase{"NextBatchBeyondItems",
                {{}, {}, {}},
                {2, 2},
                {},
                "Content error in NewMixingManager.ShowNextItem on 'Station': TableItems[3] is outside the array "
                "(length 3)"},
        EndCase{"LoaderArrShort",
                {{}, {}},
                {},
                [](NewMixingManager& m) { m.LoaderArr.resize(1); },
                "Content error in NewMixingManager.ShowNextItem on 'Station': LoaderArr[1] is outside the array "
                "(length 1)"},
        EndCase{"NoLoader",
                {{}, {.loader = 1}},
                {},
                [](NewMixingManager& m) { m.Loader = nullptr; },
                "Content error in NewMixingManager.ShowNextItem on 'Station': missing Loader"},
        EndCase{"DishWithoutImage",
                {{}, {.loader = 1}},
                {},
                [](NewMixingManager& m) { m.FinalOutPut = &m.Object().GetScene()->CreateObject("Plate"); },
                "Content error in NewMixingManager.ShowNextItem on 'Station': missing Image on FinalOutPut 'Plate'"},
        EndCase{"PotPieSingleWithoutImage",
                {{}, {.loader = 1}},
                {},
                [](NewMixingManager& m) {
                    // The field belongs to the derived station, which is why this case also sets
                    // `make`. The new object has no Image, so the entry is present but unusable.
                    dynamic_cast<NewMixingManagerPotPie&>(m).SingleObjInvis =
                        &m.Object().GetScene()->CreateObject("Lid");
                },
                "Content error in NewMixingManagerPotPie.ShowNextItem on 'Station': missing Image on SingleObjInvis "
                "'Lid'",
                Make<NewMixingManagerPotPie>}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Faults at the end of a pour and of the loader phase -------------------------------------------

TEST_F(MixingContentErrorsTest, NextStepFaultLeavesThePourRunningAndTheGameGoesOn) {
    // Hiding item 0 makes NextStep look up InVisCurrItems[0] when the 1 s pour ends; the drop
    // itself does not need the array.
    Start(
        {.items = {{.time = 1, .hide = true}, {}}, .configure = [](NewMixingManager& m) { m.InVisCurrItems.clear(); }});
    DropOnBowl(0);
    Run(1);
    EXPECT_TRUE(
        LogHas("Content error in NewMixingManager.NextStep on 'Station': InVisCurrItems[0] is outside the "
               "array (length 0)"))
        << LogText();
    // NextStep stopped at the missing entry before it ended the pour, so the loop and the
    // animation are still on.
    EXPECT_EQ(LoopPlaying(), "loop0");
    EXPECT_TRUE(anims[0]->ActiveSelf());
    EXPECT_FALSE(items[0]->ActiveSelf());
    // ShowNextItem is its own call: the next item is offered.
    EXPECT_TRUE(Draggable(*items[1]));
    EXPECT_TRUE(hand->ActiveSelf());
}

TEST_F(MixingContentErrorsTest, FryCompleteWithoutNextButtonRaisesNothing) {
    Start({.items = {{.loader = 1}}});
    // Cleared only after the start. The drop and the loader phase run normally, and the gap is met
    // when the loader's tween completes.
    station->NextBtn = nullptr;
    DropOnBowl(0);
    // Enough for the drop and the whole loader phase, with some time left for the completion to
    // run.
    Run(5.5f);
    EXPECT_TRUE(LogHas("Content error in tween completion NewMixingManager.FryComplete on 'Station': missing NextBtn"))
        << LogText();
    // The button is checked before anything is put away, so the loader stays on the screen and the
    // completion event is not raised.
    EXPECT_TRUE(loader->ActiveSelf());
    EXPECT_TRUE(loaderPart->ActiveSelf());
    EXPECT_EQ(completions->count, 0);
}

}  // namespace
