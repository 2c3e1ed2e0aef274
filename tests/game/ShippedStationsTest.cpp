// Every station class of the game is played somewhere: each of the step controllers, the
// mixing stations and the decoration boards sits in a scene of a shipped level (a row's
// screens, board and done screen in the level table), found by loading every such scene and
// looking at its components' exact classes.
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "decoration/Decorations.h"
#include "decoration/DecorationsVariants.h"
#include "game/GameKit.h"
#include "shell/LevelTable.h"
#include "stations/BananaFritters.h"
#include "stations/CheeseSticks.h"
#include "stations/ChickenPotPie.h"
#include "stations/ChocolateBiscuits.h"
#include "stations/ChocolateCake.h"
#include "stations/HotDog.h"
#include "stations/HotDogLevel3.h"
#include "stations/IceCream.h"
#include "stations/LemonCakeOwen.h"
#include "stations/MaxicanTacos.h"
#include "stations/NewMixingManager.h"
#include "stations/NewMixingManagerVariants.h"
#include "stations/Pumpkin.h"
#include "stations/TomatoCut.h"

using namespace platform;

namespace {

// Pairs a class's printable name with its runtime type key. The name is written out by hand
// because the text from type_info::name() is implementation-defined; it serves only the failure
// message, while matching goes by `type`. std::type_index has no default constructor, so a Station
// can't be made without a type.
struct Station {
    const char* name;
    std::type_index type;
};
// The string isn't checked against T, so both must be changed together when a class is renamed; a
// mismatch would only make the failure message point at the wrong class.
template <class T>
Station Of(const char* name) {
    return {name, std::type_index(typeid(T))};
}

// Gathers the scene names from the level table, loads each scene in turn while collecting the
// exact types found there, then looks up each listed class in that one collection. A class passes
// if a single scene holds it; it need not appear in every level.
TEST(ShippedStationsTest, EveryStationClassIsUsedByAShippedLevel) {
    const std::vector<Station> steps = {Of<ChocolateBiscuits>("ChocolateBiscuits"),
                                        Of<LemonCakeOwen>("LemonCakeOwen"),
                                        Of<ChocolateCake>("ChocolateCake"),
                                        Of<Pumpkin>("Pumpkin"),
                                        Of<TomatoCut>("TomatoCut"),
                                        Of<CheeseSticks>("CheeseSticks"),
                                        Of<IceCream>("IceCream"),
                                        Of<HotDog>("HotDog"),
                                        Of<BananaFritters>("BananaFritters"),
                                        Of<MaxicanTacos>("MaxicanTacos"),
                                        Of<ChickenPotPie>("ChickenPotPie"),
                                        Of<HotDogLevel3>("HotDogLevel3")};
    const std::vector<Station> mixing = {Of<NewMixingManager>("NewMixingManager"),
                                         Of<NewMixingManagerLava>("NewMixingManagerLava"),
                                         Of<NewMixingManagerChocolateBiscuits>("NewMixingManagerChocolateBiscuits"),
                                         Of<NewMixingManagerCheeseStick>("NewMixingManagerCheeseStick"),
                                         Of<NewMixingManagerPumpkinSoup>("NewMixingManagerPumpkinSoup"),
                                         Of<NewMixingManagerHummusPasta>("NewMixingManagerHummusPasta"),
                                         Of<NewMixingManagerLemon>("NewMixingManagerLemon"),
                                         Of<NewMixingManagerIceCream>("NewMixingManagerIceCream"),
                                         Of<NewMixingManagerMexican>("NewMixingManagerMexican"),
                                         Of<NewMixingManagerPotPie>("NewMixingManagerPotPie"),
                                         Of<NewMixingManagerSweetandSourChicken>("NewMixingManagerSweetandSourChicken"),
                                         Of<NewMixingManager1>("NewMixingManager1")};
    const std::vector<Station> boards = {Of<Decorations>("Decorations"),
                                         Of<DecorationsChocolateBiscuits>("DecorationsChocolateBiscuits"),
                                         Of<DecorationsCheeseStick>("DecorationsCheeseStick"),
                                         Of<DecorationsHotDog>("DecorationsHotDog"),
                                         Of<DecorationsIceCream>("DecorationsIceCream"),
                                         Of<DecorationsLemon>("DecorationsLemon"),
                                         Of<DecorationsMexican>("DecorationsMexican"),
                                         Of<DecorationsPotPie>("DecorationsPotPie"),
                                         Of<DecorationsPumpkinSoup>("DecorationsPumpkinSoup"),
                                         Of<DecorationsSweetandSourChicken>("DecorationsSweetandSourChicken"),
                                         Of<DecorationsOnion>("DecorationsOnion")};
    // The counts pin the lists, 12 + 12 + 11 = 35 classes, so an entry dropped or added by
    // accident stops the test before any scene is loaded. Adding a station class means extending
    // its list and raising the number here.
    ASSERT_EQ(steps.size(), 12u);
    ASSERT_EQ(mixing.size(), 12u);
    ASSERT_EQ(boards.size(), 11u);

    // A set, so a screen that several rows share is loaded only once. The strings are copies and
    // stay valid after the probe engine is destroyed at the end of the block.
    std::set<std::string> names;
    {
        Engine probe;
        ASSERT_TRUE(kitchen_test::LoadGameContent(probe)) << kitchen_test::ContentProblems(probe);
        for (const LevelRow& row : LevelTable::Current->Rows()) {
            names.insert(row.screens.begin(), row.screens.end());
            names.insert(row.board);
            names.insert(row.done);
        }
    }
    // With no names the loop below would do nothing and all 35 classes would be reported as
    // missing; stopping here shows the real cause.
    ASSERT_FALSE(names.empty());
    std::set<std::type_index> used;
    for (const std::string& name : names) {
        // A fresh engine for each scene, so no objects carry over from the scene before and get
        // counted for this one.
        Engine engine;
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine));
        engine.LoadScene(name);
        engine.Step();
        // The result of LoadScene isn't looked at above, so this comparison is what notices a
        // scene that didn't become active; its components would otherwise go uncounted without a
        // word.
        ASSERT_EQ(engine.ActiveScene().Name(), name);
        for (const auto& root : engine.ActiveScene().Roots())
            root->Walk([&](SceneObject& o) {
                for (const auto& c : o.Components()) {
                    // typeid gives the dynamic type only for an expression of a polymorphic class,
                    // here a reference to the base. The match is exact: a subclass in a scene
                    // doesn't count as a use of its base class, which needs a scene of its own.
                    const platform::Component& component = *c;
                    used.insert(std::type_index(typeid(component)));
                }
            });
    }
    // EXPECT rather than ASSERT, so one run lists every class that is missing, not just the first.
    for (const auto* group : {&steps, &mixing, &boards})
        for (const Station& s : *group) EXPECT_TRUE(used.count(s.type) > 0) << s.name << " is in no shipped level";
}

}  // namespace
