// Unique identifiers and the run's seed: standard UUID text, repeatable per seed, apart from
// the game's random picks.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Takes an identifier when it is created, as a session object would.
class Session : public Component {
public:
    void OnCreate() override { id = GetEngine().NewUniqueId(); }
    std::string id;
};

// Takes n identifiers in a row. Each call moves the engine's sequence on, so two calls on one
// engine continue and do not repeat.
std::vector<std::string> Ids(Engine& engine, int n) {
    std::vector<std::string> ids;
    for (int i = 0; i < n; ++i) ids.push_back(engine.NewUniqueId());
    return ids;
}

TEST(UniqueId, IsAStandardVersionFourUuid) {
    Engine engine;
    // The fixed 4 opening the third group is the UUID version, and 8, 9, a or b opening the fourth
    // is the standard variant. With 32 hex digits and 4 dashes the length is 36.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (const auto& id : Ids(engine, 2000)) {
        ASSERT_EQ(id.size(), 36u) << id;
        ASSERT_TRUE(std::regex_match(id, uuid)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 2000u);
}

TEST(UniqueId, TheSameSeedGivesTheSameIdsAnotherSeedOthers) {
    Engine a(nullptr, 7);
    auto first = Ids(a, 5);
    Engine b(nullptr, 7);
    EXPECT_EQ(Ids(b, 5), first);
    Engine c(nullptr, 8);
    EXPECT_NE(Ids(c, 5), first);
    // This engine has already given five identifiers, so equal results show that Reseed goes back
    // to the start of the sequence.
    b.Reseed(7);
    EXPECT_EQ(Ids(b, 5), first) << "Reseed starts the identifiers anew";
    EXPECT_EQ(b.Seed(), 7u);
}

TEST(UniqueId, TakingIdsDoesNotChangeTheRandomPicks) {
    Engine quiet(nullptr, 99);
    Engine busy(nullptr, 99);
    // The result is dropped on purpose; only the taking matters. If identifiers drew on the same
    // generator as the picks, this engine would be ahead of the quiet one from the first
    // comparison.
    Ids(busy, 10);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(quiet.Rng().Range(0, 1000), busy.Rng().Range(0, 1000)) << i;
}

TEST(RunSeed, ReseedRepeatsThePicksOfAFreshRun) {
    Engine fresh(nullptr, 4242);
    std::vector<int> picks;
    for (int i = 0; i < 10; ++i) picks.push_back(fresh.Rng().Range(0, 100));
    Engine later;
    // Moves the generator on before the reseed, so the test also shows that earlier picks leave no
    // trace.
    later.Rng().Range(0, 100);
    later.Reseed(4242);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(later.Rng().Range(0, 100), picks[static_cast<size_t>(i)]) << i;
}

class UniqueIdInScene : public kitchen_test::EngineFixture {};

TEST_F(UniqueIdInScene, EachCreatedComponentGetsItsOwn) {
    LoadBuilt("S", [](Scene& s) {
        s.CreateObject("one").AddComponent<Session>();
        s.CreateObject("two").AddComponent<Session>();
    });
    auto sessions = engine.FindComponents<Session>();
    ASSERT_EQ(sessions.size(), 2u);
    // The id starts empty and is filled only in OnCreate, so the length also shows that the hook
    // ran.
    EXPECT_EQ(sessions[0]->id.size(), 36u);
    EXPECT_NE(sessions[0]->id, sessions[1]->id);
}

}  // namespace
