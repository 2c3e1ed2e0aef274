// A pour is drawn above the jars and packets it starts from: on every shipped level screen,
// each pouring animation of a station (the stream and the tilted item) comes after every
// item of its shelf in drawing order (hierarchy order), so whatever the layout, no jar
// covers a pour.
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "game/GameKit.h"
#include "stations/BananaFritters.h"
#include "stations/ChocolateCake.h"
#include "stations/LemonCakeOwen.h"
#include "stations/NewMixingManager.h"

using namespace platform;

namespace {

// The pours of a station and the items they start from.
struct PourSet {
    std::string station;
    std::vector<const SceneObject*> pours, items;
};

void Add(std::vector<const SceneObject*>& out, const ObjectArray& objects) {
    for (const auto& ref : objects)
        if (ref.Get() != nullptr) out.push_back(ref.Get());
}

std::vector<PourSet> PoursOf(const Engine& engine) {
    std::vector<PourSet> sets;
    engine.VisitObjects([&](SceneObject& o) {
        for (const auto& c : o.Components()) {
            PourSet set{o.Name(), {}, {}};
            if (const auto* mix = dynamic_cast<const NewMixingManager*>(c.get())) {
                Add(set.pours, mix->CurrAnim);
                Add(set.items, mix->TableItems);
            } else if (const auto* cake = dynamic_cast<const ChocolateCake*>(c.get())) {
                Add(set.pours, cake->AnimArr);
                Add(set.items, cake->TableItems);
            } else if (const auto* lemon = dynamic_cast<const LemonCakeOwen*>(c.get())) {
                Add(set.pours, lemon->CurrAnim);
                if (lemon->BowlItems.Get() != nullptr) set.items.push_back(lemon->BowlItems.Get());
            } else if (const auto* fry = dynamic_cast<const BananaFritters*>(c.get())) {
                if (fry->OilAnim.Get() != nullptr) set.pours.push_back(fry->OilAnim.Get());
                Add(set.items, fry->TableItems);
            }
            if (!set.pours.empty() && !set.items.empty()) sets.push_back(std::move(set));
        }
    });
    return sets;
}

TEST(PourOrderTest, EveryPourIsDrawnAboveTheItemsItStartsFrom) {
    const std::regex level("Level[0-9]+_.*");
    std::vector<std::string> names;
    {
        Engine probe;
        ASSERT_TRUE(kitchen_test::LoadGameContent(probe)) << kitchen_test::ContentProblems(probe);
        for (int i = 0; i < probe.Scenes().Count(); ++i)
            if (std::regex_match(probe.Scenes().At(i)->name, level)) names.push_back(probe.Scenes().At(i)->name);
    }
    int checked = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Engine engine;
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine));
        engine.LoadScene(name);
        engine.Step();
        // Drawing order; an item's picture children are drawn with it.
        std::map<const SceneObject*, int> order;
        int n = 0;
        engine.VisitObjects([&](SceneObject& o) { order[&o] = n++; });
        auto last = [&](const SceneObject& o) {
            int at = order[&o];
            const_cast<SceneObject&>(o).Walk([&](SceneObject& d) { at = std::max(at, order[&d]); });
            return at;
        };
        for (const PourSet& set : PoursOf(engine)) {
            ++checked;
            for (const SceneObject* pour : set.pours)
                for (const SceneObject* item : set.items)
                    EXPECT_GT(order[pour], last(*item)) << set.station << ": the pour '" << pour->Name()
                                                        << "' is drawn under item '" << item->Name() << "'";
        }
    }
    EXPECT_GE(checked, 15) << "the mixing screens, the ramekin, the tin and the pan";
}

}  // namespace
