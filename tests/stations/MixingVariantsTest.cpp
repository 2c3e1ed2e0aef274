// What tells the recipe variants apart: the pour sounds of every class, the hand on press,
// the machine loop, PotPie's fading object and SweetandSourChicken's steps.
#include <ostream>

#include "MixingKit.h"

using namespace platform;
using mixing_test::Item;
using mixing_test::Make;
using mixing_test::Options;
using mixing_test::StationFactory;

namespace {

// Runs the recipe variants of the mixing station through one shared scene and checks where they
// behave differently. Each parameter case carries a factory, which builds the station class under
// test, and often a configure callback, which sets that class's own fields before the scene
// starts. Start has to come first in a station test, because it fills the items, audio and station
// pointers the checks read; after it, items are dropped in table order, since just one is
// draggable at a time. The last suite needs no scene and looks only at the names each class
// registers.
class MixingVariantsTest : public mixing_test::MixingTest {
protected:
    // The sound an accepted drop of item i started: "drop", a loop clip name, or "".
    std::string SoundOfDrop(int i) {
        // Both serials are read before the drop, so a sound counts only if this drop started it.
        // Looking at the loop channel's clip alone could mistake one set by an earlier pour for a
        // new one.
        const int drops = DropSounds(), loops = audio->LoopSnd->PlaySerial();
        DropOnBowl(i);
        std::string sound;
        if (audio->LoopSnd->PlaySerial() > loops) sound = audio->LoopSnd->clip->name;
        // A drop that starts both sounds gives, for example, "loop0+drop", which equals no
        // expected value, so a variant playing two sounds at once fails.
        if (DropSounds() > drops) sound += sound.empty() ? "drop" : "+drop";
        return sound;
    }
};

// --- Pour sounds of every class --------------------------------------------------------------

struct SoundCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only characters GoogleTest accepts there.
    const char* name;
    StationFactory make;
    // Left empty for variants with nothing to set; the kit tests it before calling.
    std::function<void(NewMixingManager&)> configure;
    // Sounds of an instant plain, a timed plain and a mixing ingredient.
    const char* instantPlain;
    const char* timedPlain;
    const char* mixing;
};
// GoogleTest finds this overload by argument type and prints the case name on failure instead of
// the raw bytes of the struct.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class PourSoundTest : public MixingVariantsTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(PourSoundTest, ChoosesTheSoundOfItsRecipe) {
    const SoundCase& c = GetParam();
    // Item 0 is instant, item 1 pours for 1 s and item 2 mixes for 1 s. No loader is requested, so
    // the station completes as soon as the last pour ends.
    Start({.items = {{.time = 0}, {.time = 1}, {.mix = 1, .time = 1}}, .make = c.make, .configure = c.configure});
    EXPECT_EQ(SoundOfDrop(0), c.instantPlain);
    // No wait is needed before this drop: the instant item 0 hands over to item 1 in its own
    // release frame. Item 1 is timed, so item 2 can be dragged only after the full second below.
    EXPECT_EQ(SoundOfDrop(1), c.timedPlain);
    Run(1);
    EXPECT_EQ(SoundOfDrop(2), c.mixing);
    Run(1);
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_EQ(completions->count, 1);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

template <class T>
std::function<void(NewMixingManager&)> Machine(bool on) {
    // The cast is to a reference, so pairing the callback with a factory for another class throws
    // std::bad_cast instead of quietly leaving the flag unset.
    return [on](NewMixingManager& m) { dynamic_cast<T&>(m).IsMachine = on; };
}

// HummusPasta and Lemon are the two that start the pour loop even for an instant item. The Machine
// rows repeat a class with IsMachine on, which moves only the mixing sound, from loop1 to loop2.
INSTANTIATE_TEST_SUITE_P(
    Variants, PourSoundTest,
    ::testing::Values(
        SoundCase{"Base", Make<NewMixingManager>, {}, "drop", "loop0", "loop1"},
        SoundCase{"Lava", Make<NewMixingManagerLava>, {}, "drop", "loop0", "loop1"},
        SoundCase{"ChocolateBiscuits", Make<NewMixingManagerChocolateBiscuits>, {}, "drop", "loop0", "loop1"},
        SoundCase{"CheeseStick", Make<NewMixingManagerCheeseStick>, {}, "drop", "loop0", "loop1"},
        SoundCase{"PumpkinSoup", Make<NewMixingManagerPumpkinSoup>, {}, "drop", "loop0", "loop1"},
        SoundCase{"HummusPasta", Make<NewMixingManagerHummusPasta>, {}, "loop0", "loop0", "loop1"},
        SoundCase{"Lemon", Make<NewMixingManagerLemon>, {}, "loop0", "loop0", "loop1"},
        SoundCase{"IceCream", Make<NewMixingManagerIceCream>, {}, "drop", "loop0", "loop1"},
        SoundCase{"IceCreamMachine", Make<NewMixingManagerIceCream>, Machine<NewMixingManagerIceCream>(true), "drop",
                  "loop0", "loop2"},
        SoundCase{"Mexican", Make<NewMixingManagerMexican>, {}, "drop", "loop0", "loop1"},
        SoundCase{"MexicanMachine", Make<NewMixingManagerMexican>, Machine<NewMixingManagerMexican>(true), "drop",
                  "loop0", "loop2"},
        SoundCase{"PotPie", Make<NewMixingManagerPotPie>, {}, "drop", "loop0", "loop1"},
        SoundCase{"PotPieMachine", Make<NewMixingManagerPotPie>, Machine<NewMixingManagerPotPie>(true), "drop", "loop0",
                  "loop2"},
        SoundCase{"SweetandSourChicken", Make<NewMixingManagerSweetandSourChicken>, {}, "drop", "loop0", "loop1"},
        // PlaySndVal picks the loop of mixing and timed plain items; instant plain ones drop.
        SoundCase{"One", Make<NewMixingManager1>,
                  [](NewMixingManager& m) {
                      // One entry per item, an index into the audio manager's clips: item 1 takes
                      // 3 and plays loop3, item 2 takes 2 and plays loop2. Item 0 is instant and
                      // drops, so its 1 has no effect.
                      dynamic_cast<NewMixingManager1&>(m).PlaySndVal = {1, 3, 2};
                  },
                  "drop", "loop3", "loop2"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Pour sounds by the ingredient's kind ----------------------------------------------------

struct KindCase {
    const char* name;
    StationFactory make;
    std::function<void(NewMixingManager&)> configure;
    // Sounds of a timed plain item without an Ingredient and of an instant powder.
    const char* timedWithoutKind;
    // Differs from "drop" only where the class loops for instant items too; there the powder kind
    // selects the loop, as with HummusPasta.
    const char* instantPowder;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class PourKindTest : public MixingVariantsTest, public ::testing::WithParamInterface<KindCase> {};

// A timed plain ingredient pours with the loop of its kind whatever the station's own loop is;
// one without a kind keeps the station's loop; the whisk keeps the mixing loop.
TEST_P(PourKindTest, APlainIngredientPoursWithTheLoopOfItsKind) {
    const KindCase& c = GetParam();
    // Items 0 to 2 cover the three kinds, item 3 has none, item 4 is an instant powder and item 5
    // is a mixing item that also carries a kind, to show that mixing ignores it.
    Start({.items = {{.time = 1, .kind = "liquid"},
                     {.time = 1, .kind = "powder"},
                     {.time = 1, .kind = "pieces"},
                     {.time = 1},
                     {.time = 0, .kind = "powder"},
                     {.mix = 1, .time = 1, .kind = "powder"}},
           .make = c.make,
           .configure = c.configure});
    // Indexed by item number, so the order must follow the item list above; item 5 is checked
    // separately after the loop.
    const char* expected[] = {"pour_loop", "pour_powder_loop", "pieces_loop", c.timedWithoutKind, c.instantPowder};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(SoundOfDrop(i), expected[i]) << "item " << i;
        // Slightly longer than the 1 s pour, so the pour has ended and the next item is draggable
        // before the loop drops it.
        Run(1.1f);
    }
    EXPECT_EQ(SoundOfDrop(5), "loop1") << "the whisk";
    Run(1.1f);
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_EQ(completions->count, 1);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

INSTANTIATE_TEST_SUITE_P(
    Variants, PourKindTest,
    ::testing::Values(KindCase{"Base", Make<NewMixingManager>, {}, "loop0", "drop"},
                      KindCase{"HummusPasta", Make<NewMixingManagerHummusPasta>, {}, "loop0", "pour_powder_loop"},
                      KindCase{"Mexican", Make<NewMixingManagerMexican>, {}, "loop0", "drop"},
                      // PlaySndVal gives way to the kind; without one it still picks the loop.
                      KindCase{"One", Make<NewMixingManager1>,
                               [](NewMixingManager& m) {
                                   // Items 0 to 2 have a kind, which overrides their 3; item 3 has
                                   // none and plays loop3; item 4 is instant and drops. The last
                                   // entry is 1 so that the mixing item gives loop1, the value the
                                   // test expects of every case.
                                   dynamic_cast<NewMixingManager1&>(m).PlaySndVal = {3, 3, 3, 3, 3, 1};
                               },
                               "loop3", "drop"}),
    [](const auto& info) { return std::string(info.param.name); });

// A kind that is no kind of pour is reported with the item's name; the item still pours, with
// the station's own loop.
TEST_F(MixingVariantsTest, AnUnknownKindIsReportedAndPoursWithTheStationsLoop) {
    Start({.items = {{.time = 1, .kind = "gravel"}}});
    // Checked before any drop, so the report must come from starting the scene, not from pouring.
    // The '0' is the table item's object name, which the kit takes from its index.
    EXPECT_TRUE(LogHasFragment("Ingredient.kind of '0' is \"gravel\", not a kind of pour (liquid, powder, pieces)"))
        << LogText();
    EXPECT_EQ(SoundOfDrop(0), "loop0");
    Run(1.1f);
    EXPECT_EQ(completions->count, 1);
}

// --- Hand on press ---------------------------------------------------------------------------

struct PressCase {
    const char* name;
    StationFactory make;
    bool hidesHand;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class HandOnPressTest : public MixingVariantsTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(HandOnPressTest, OnlyLemonHidesTheHandWhenADragBegins) {
    Start({.items = {{}, {}}, .make = GetParam().make});
    ASSERT_TRUE(hand->ActiveSelf());
    // Called directly so that the drag begins but never ends. A full drag through the pointer
    // would prove nothing here, because the hand is hidden after a release in the base class as
    // well.
    station->OnBeginDrag(items[0]);
    EXPECT_EQ(hand->ActiveSelf(), !GetParam().hidesHand);
    EXPECT_EQ(items[0]->Parent(), layer);
}

INSTANTIATE_TEST_SUITE_P(Variants, HandOnPressTest,
                         ::testing::Values(PressCase{"Lemon", Make<NewMixingManagerLemon>, true},
                                           PressCase{"HummusPasta", Make<NewMixingManagerHummusPasta>, false},
                                           PressCase{"Base", Make<NewMixingManager>, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- PotPie -----------------------------------------------------------------------------------

TEST_F(MixingVariantsTest, PotPieFadesSingleObjInvisOutWhileTheDishFadesIn) {
    // Filled by the configure callback, which has run by the time Start returns. It is captured by
    // reference, so it has to be declared before the call.
    SceneObject* single = nullptr;
    Start({.items = {{.loader = 1}}, .make = Make<NewMixingManagerPotPie>, .configure = [&](NewMixingManager& m) {
               auto& obj = kitchen_test::AddBox(*m.Object().GetScene(), "Single", {0, 0, 0});
               // Keeps the extra box from taking pointer hits, as the kit does for its own boxes.
               obj.GetComponent<Image>()->raycastTarget = false;
               dynamic_cast<NewMixingManagerPotPie&>(m).SingleObjInvis = &obj;
               single = &obj;
           }});
    DropOnBowl(0);
    EXPECT_TRUE(single->ActiveSelf());
    // The item is instant, so the loader phase begins in the release frame and the fade has barely
    // moved; the tolerance covers that first step.
    EXPECT_NEAR(Alpha(*single), 1, 0.01f);
    Run(2);
    // Halfway through the 4 s fade the two images cross: this one has gone from 1 down to 0.5
    // while the dish has risen from 0 to 0.5.
    EXPECT_NEAR(Alpha(*single), 0.5f, 0.01f);
    EXPECT_NEAR(Alpha(*finalOut), 0.5f, 0.01f);
    Run(2);
    EXPECT_FLOAT_EQ(Alpha(*single), 0);
    // The fades are over after 4 s but the bar takes 5 s, so the next button needs this last
    // second.
    Run(1);
    EXPECT_TRUE(nextBtn->ActiveSelf());
    EXPECT_EQ(completions->count, 1);
}

// SingleObjInvis stays null here, which shows the field is optional: the phase must still reach
// the next button without logging a content error.
TEST_F(MixingVariantsTest, PotPieWithoutSingleObjInvisRunsTheLoaderPhase) {
    Start({.items = {{.loader = 1}}, .make = Make<NewMixingManagerPotPie>});
    DropOnBowl(0);
    Run(5);
    EXPECT_TRUE(nextBtn->ActiveSelf());
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// --- SweetandSourChicken ----------------------------------------------------------------------

struct StepCase {
    const char* name;
    // Matched with its exact case: "step2" is expected to behave like an empty name.
    const char* levelName;
    bool fries;            // item 2 shows FryPart while it pours
    bool showsLoaderPart;  // item 0 shows LoaderPart
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class ChickenStepTest : public MixingVariantsTest, public ::testing::WithParamInterface<StepCase> {
protected:
    SceneObject* fry = nullptr;
    // Starts the chicken station with the case's LevelName and a FryPart of its own. The optional
    // callback runs last, when the kit's objects and the station's fields are already set, so it
    // can adjust either.
    void StartChicken(std::vector<Item> items, std::function<void(NewMixingManager&)> more = {}) {
        Start({.items = std::move(items),
               .make = Make<NewMixingManagerSweetandSourChicken>,
               .configure = [this, more](NewMixingManager& m) {
                   auto& c = dynamic_cast<NewMixingManagerSweetandSourChicken&>(m);
                   c.LevelName = GetParam().levelName;
                   auto& obj = m.Object().GetScene()->CreateObject("FryPart");
                   // Starts hidden, so finding it active later means the station showed it.
                   obj.SetActive(false);
                   c.FryPart = &obj;
                   fry = &obj;
                   if (more) more(m);
               }});
    }
};

// All four level names run through this body, so it also checks that Step6 shows LoaderPart for
// item 0 but never fries, and that other names do neither.
TEST_P(ChickenStepTest, Step2FriesItemTwoAndShowsLoaderPartForItemZero) {
    const StepCase& c = GetParam();
    StartChicken({{.time = 1}, {}, {.time = 1}, {}});
    DropOnBowl(0);
    EXPECT_EQ(loaderPart->ActiveSelf(), c.showsLoaderPart);
    EXPECT_FALSE(fry->ActiveSelf());
    Run(1);
    DropOnBowl(1);
    // Item 1 is instant, so item 2 can follow without a wait.
    DropOnBowl(2);
    EXPECT_EQ(fry->ActiveSelf(), c.fries);
    Run(1);
    EXPECT_FALSE(fry->ActiveSelf());
    EXPECT_FALSE(loader->ActiveSelf());
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// Item 11 asks for no loader, so the ordinary loader phase never runs; a visible loader can only
// come from the Step6 rule.
TEST_P(ChickenStepTest, Step6StartsTheNineSecondBarWithMixingItemEleven) {
    // Compared as std::string because == on two char pointers would compare addresses, not text.
    const bool step6 = std::string(GetParam().levelName) == "Step6";
    // Default items are instant plain ones, so the first eleven can be dropped back to back.
    // Twelve still fit on the table: the last stands at x = -7 + 1.4 * 11 = 8.4, inside the 10
    // units right of centre.
    std::vector<Item> twelve(12);
    twelve[11] = {.mix = 1, .time = 2};
    // A start other than 0 tells a bar growing from its current scale apart from one that is
    // reset: halfway it reads 0.1 + 0.9 / 2 = 0.55 rather than 0.5.
    StartChicken(twelve, [this](NewMixingManager&) { bar->SetLocalScale({0.1f, 1, 1}); });
    for (int i = 0; i < 11; ++i) DropOnBowl(i);
    EXPECT_FALSE(loader->ActiveSelf());
    DropOnBowl(11);
    EXPECT_EQ(loader->ActiveSelf(), step6);
    Run(4.5f);
    // From where the bar stood (0.1) to 1 over 9 s; the pour ended and completed meanwhile.
    EXPECT_NEAR(bar->LocalScale().x, step6 ? 0.55f : 0.1f, 0.01f);
    // The 2 s pour completes the station while the bar is still running; the same check after 9 s
    // shows that the full bar does not complete it again.
    EXPECT_EQ(completions->count, 1);
    Run(4.5f);
    EXPECT_NEAR(bar->LocalScale().x, step6 ? 1.0f : 0.1f, 0.01f);
    EXPECT_FALSE(nextBtn->ActiveSelf());
    EXPECT_EQ(completions->count, 1);
}

INSTANTIATE_TEST_SUITE_P(LevelNames, ChickenStepTest,
                         ::testing::Values(StepCase{"Step2", "Step2", true, true},
                                           StepCase{"Step6", "Step6", false, true},
                                           StepCase{"LowerCase", "step2", false, false},
                                           StepCase{"Empty", "", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Names reached from scenes and delayed calls ------------------------------------------------

struct BindCase {
    const char* name;
    // A plain function pointer, so cases for unrelated classes can share one table.
    const ClassInfo& (*registerClass)(ClassRegistry&);
    // Fields the variant adds to those of the base station.
    std::vector<const char*> extraFields;
};
void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }

template <class T>
const ClassInfo& Register(ClassRegistry& r) {
    return r.Register<T>();
}

class BindTableTest : public MixingVariantsTest, public ::testing::WithParamInterface<BindCase> {};

// Scenes and delayed calls find these members by text, so a renamed or unbound one would still
// compile and fail only at run time. Every variant must expose the whole method list, FryComplete
// included.
TEST_P(BindTableTest, ExposesEveryOperationAndFieldByName) {
    const ClassInfo& info = GetParam().registerClass(engine.Classes());
    EXPECT_EQ(info.name, GetParam().name);
    for (const char* method : {"InitLevel", "ShowNextItem", "checkLevelEnd", "OnBeginDrag", "OnDrag", "OnEndDrag",
                               "ValueUpdateFun", "NextStep", "FryComplete"})
        EXPECT_NE(info.FindMethod(method), nullptr) << method;
    // The drag binding passes the table item along with the call, so this method has to be
    // registered as taking an object.
    EXPECT_EQ(info.FindMethod("OnBeginDrag")->arg, ArgKind::Object);
    for (const char* field : {"TableItems", "AnimTime", "SeparateArr", "OnComplete"})
        EXPECT_NE(info.FindField(field), nullptr) << field;
    for (const char* field : GetParam().extraFields) EXPECT_NE(info.FindField(field), nullptr) << field;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, BindTableTest,
    ::testing::Values(BindCase{"NewMixingManager", Register<NewMixingManager>, {}},
                      BindCase{"NewMixingManagerLava", Register<NewMixingManagerLava>, {}},
                      BindCase{"NewMixingManagerChocolateBiscuits", Register<NewMixingManagerChocolateBiscuits>, {}},
                      BindCase{"NewMixingManagerCheeseStick", Register<NewMixingManagerCheeseStick>, {}},
                      BindCase{"NewMixingManagerPumpkinSoup", Register<NewMixingManagerPumpkinSoup>, {}},
                      BindCase{"NewMixingManagerHummusPasta", Register<NewMixingManagerHummusPasta>, {}},
                      BindCase{"NewMixingManagerLemon", Register<NewMixingManagerLemon>, {}},
                      BindCase{"NewMixingManagerIceCream", Register<NewMixingManagerIceCream>, {"IsMachine"}},
                      BindCase{"NewMixingManagerMexican", Register<NewMixingManagerMexican>, {"IsMachine"}},
                      BindCase{
                          "NewMixingManagerPotPie", Register<NewMixingManagerPotPie>, {"IsMachine", "SingleObjInvis"}},
                      BindCase{"NewMixingManagerSweetandSourChicken",
                               Register<NewMixingManagerSweetandSourChicken>,
                               {"FryPart", "LevelName"}},
                      BindCase{"NewMixingManager1", Register<NewMixingManager1>, {"PlaySndVal"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
