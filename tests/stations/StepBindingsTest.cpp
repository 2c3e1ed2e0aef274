// The names scenes and delayed calls reach on every step controller of the knife, frying,
// topping and plating screens: each field in declared order (scene files set them by name)
// and each operation a binding or InvokeLater names.
#include <ostream>
#include <string>
#include <vector>

#include "stations/BananaFritters.h"
#include "stations/CheeseSticks.h"
#include "stations/ChickenPotPie.h"
#include "stations/HotDog.h"
#include "stations/HotDogLevel3.h"
#include "stations/IceCream.h"
#include "stations/MaxicanTacos.h"
#include "stations/TomatoCut.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Checks the names that controller classes register against lists written out by hand. A BindCase
// pairs a class name with a function that registers the class; the parameterised test calls it on
// the engine's class registry and compares the returned ClassInfo with the lists. Fields must
// match completely and in order, while methods only have to be found, so an extra field fails the
// test and an extra method does not. A field added to a controller therefore has to be added here
// at the same position.
struct BindCase {
    const char* name;
    // A plain function pointer, so classes of different types fit in one table; Register<T> below
    // supplies it.
    const ClassInfo& (*registerClass)(ClassRegistry&);
    std::vector<const char*> fields;  // in declared order
    // Names looked up one by one: their order has no meaning, and a method left out of the list
    // simply goes unchecked.
    std::vector<const char*> methods;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BindCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }

// Turns the registry's member template into a free function with the same signature for every T,
// which is what lets Register<TomatoCut> and Register<IceCream> sit in the same BindCase field.
template <class T>
const ClassInfo& Register(ClassRegistry& r) {
    return r.Register<T>();
}

// The parameter comes through WithParamInterface because EngineFixture already brings the
// GoogleTest base class; TestWithParam would add a second one.
class StepBindTest : public kitchen_test::EngineFixture, public ::testing::WithParamInterface<BindCase> {};

// Runs once per BindCase. For TomatoCut it expects exactly 8 fields, from HandAnim to CutCount,
// and finds 4 methods.
TEST_P(StepBindTest, ExposesEveryFieldInDeclaredOrderAndEveryOperation) {
    const ClassInfo& info = GetParam().registerClass(engine.Classes());
    EXPECT_EQ(info.name, GetParam().name);
    std::vector<std::string> fields;
    for (auto& f : info.fields) fields.push_back(f.name);
    // The expected names are converted to std::string so that text is compared and not pointers.
    // Vector equality covers length and order together: Hit and Knife swapped would fail although
    // both are present.
    EXPECT_EQ(fields, std::vector<std::string>(GetParam().fields.begin(), GetParam().fields.end()));
    // EXPECT does not stop the loop, so one run reports all the missing methods, each by name.
    for (const char* method : GetParam().methods) EXPECT_NE(info.FindMethod(method), nullptr) << method;
}

// The lambda at the end makes the class name the suffix of the test name, as in .../TomatoCut, so
// one controller can be picked with a filter. GoogleTest requires these suffixes to be unique and
// free of spaces and punctuation, so a second case for the same class would need another name.
INSTANTIATE_TEST_SUITE_P(
    Stations, StepBindTest,
    ::testing::Values(
        BindCase{"TomatoCut",
                 Register<TomatoCut>,
                 {"HandAnim", "Hit", "Knife", "Arrow", "TomatoCutArr", "TomatoFinalArr", "CutAnim", "CutCount"},
                 {"OnBeginDrag", "OnDrag", "OnEndDrag", "NextStep"}},
        BindCase{"CheeseSticks",
                 Register<CheeseSticks>,
                 {"HandAnim", "ParentObj", "KnifeObj", "HitObj", "NextBtn", "MixNextBtn", "BeforeCutArr", "AfterCutArr",
                  "AnimArr", "MixHitArr", "FinalMix", "HandStartArr", "HandEndArr", "FinalCheeseArr", "CheeseArr",
                  "TotalCut", "CheeseCount", "DipArr", "DipPictures"},
                 {"OnBeginDrag", "OnDrag", "OnEndDrag", "OnCheseBeginDrag", "OnCheseDrag", "OnCheseEndDrag",
                  "MixHandFun", "NextStep"}},
        BindCase{"IceCream",
                 Register<IceCream>,
                 {"HandAnim",     "ParentObj",   "NextBtn",      "KnifeObj",  "HitObj",       "OpenDoor",
                  "CloseDoor",    "FinalObj",    "FirstObj",     "CookedObj", "BeforeCook",   "Loader",
                  "LoaderBar",    "NextFreeze",  "IceCreamBowl", "FinalIce",  "FinalHit",     "ArrowObj",
                  "BeforeCutArr", "AfterCutArr", "AnimArr",      "TotalCut",  "OnCompleteIce"},
                 {"OnBeginDrag", "OnDrag", "OnEndDrag", "OnBeginDragFreezer", "OnDragFreezer", "OnEndDragFreezer",
                  "OnFreezer", "ArrowFun", "NextStep", "OnComplete"}},
        BindCase{"HotDog",
                 Register<HotDog>,
                 {"HandAnim", "ParentObj", "KnifeAnim", "Knife", "Hit", "Top", "FinalTop", "NextBtn", "OnBtn", "OffBtn",
                  "Loader", "LoaderStartPos", "LoaderEndPos", "HotDogObj", "FinalHotDog", "Arrow", "HotDogSpr"},
                 {"OnBeginDrag", "OnDrag", "OnEndDrag", "MachineOnFun", "StopKnifeAnim", "OnCompleteFry"}},
        BindCase{"BananaFritters",
                 Register<BananaFritters>,
                 {"HandAnim",    "ParentObj",     "Knife",       "Table",      "KnifeAnim",     "Piece1",    "Piece2",
                  "NextBtn",     "OilAnim",       "PanHit",      "BowlHit",    "BananaMix",     "SmokePart", "loader",
                  "LoaderBar",   "NextBananaFry", "BananaPiece", "TableItems", "MainBowlItems", "PanObj1",   "PanObj2",
                  "KnifeCutSnd", "Fritters",      "ServePlate",  "Served"},
                 {"OnBeginDrag", "OnDrag", "OnEndDrag", "OnBananaBeginDrag", "OnBananaDrag", "OnBananaEndDrag",
                  "BananaClick", "ArrowFun", "NextFun", "NextProps", "OnComplete"}},
        BindCase{"MaxicanTacos",
                 Register<MaxicanTacos>,
                 {"ParentObj", "HandAnim", "Table", "MainObj", "MainObj1", "RunObj", "FinalObj", "plate", "NextBtn",
                  "ForkAnim", "TableItems", "FoldAway"},
                 {"OnBeginDrag", "OnDrag", "OnEndDrag", "ArrowFun", "NextStep"}},
        BindCase{"ChickenPotPie",
                 Register<ChickenPotPie>,
                 {"HandAnim", "ParentObj", "Hit", "CurrInvisObj", "MixNextBtn", "RunObj", "MixHitArr", "FinalMix",
                  "HandStartArr", "HandEndArr", "MixArr", "FinalMixArr", "PlaceClips"},
                 {"OnMixBeginDrag", "OnMixDrag", "OnMixEndDrag", "MixHandFun"}},
        BindCase{"HotDogLevel3",
                 Register<HotDogLevel3>,
                 {"DropPart", "Hand", "DoneBtn", "plate", "b11", "b22", "leaf1", "roll1", "B1", "B2", "Leaf", "Roll"},
                 {"OnBeginDrag", "OnDrag", "OnEndDrag"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
