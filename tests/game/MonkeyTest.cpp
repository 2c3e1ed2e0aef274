// Random play over the real content: the same seed plays the same game, the monkey gets past
// the menus into a level, and it only ever picks what the pointer reaches on the screen.
#include <gtest/gtest.h>

#include <sstream>

#include "GameKit.h"
#include "headless/GameStart.h"
#include "headless/MonkeyPlayer.h"

namespace {

struct Played {
    std::string trace;
    kitchen::MonkeyPlayer::Result result;
    std::string problems;
};

Played Play(uint64_t seed, double seconds, bool childLike = false) {
    platform::Engine engine(nullptr, seed);
    kitchen::StartGame(engine, kitchen_test::kGameContent);
    std::ostringstream trace;
    kitchen::MonkeyPlayer::Options o;
    o.seconds = seconds;
    o.seed = seed;
    o.trace = &trace;
    o.childLike = childLike;
    kitchen::MonkeyPlayer monkey(engine, o);
    auto result = monkey.Run();
    return {trace.str(), result, kitchen_test::ContentProblems(engine)};
}

TEST(Monkey, TheSameSeedPlaysTheSameGameAndTheSeedIsWrittenFirst) {
    for (bool child : {false, true}) {
        SCOPED_TRACE(child ? "child-like" : "random");
        Played a = Play(7, 60, child), b = Play(7, 60, child), c = Play(8, 60, child);
        EXPECT_EQ(a.trace.rfind("monkey: seed 7\n", 0), 0u);
        // The actions, without the summary's memory figures.
        for (Played* p : {&a, &b, &c}) p->trace.erase(p->trace.rfind("; memory"));
        EXPECT_EQ(a.trace, b.trace);
        EXPECT_NE(a.trace, c.trace);
        EXPECT_GT(a.result.actions, 50);
    }
}

// Following the hint hand, with a child's mistakes in between, the child finishes the first
// level's mixing (the random monkey never did) and goes on to its decoration board.
TEST(Monkey, TheChildLikeMonkeyFollowsTheHandThroughAScreen) {
    Played p = Play(2, 1800, true);
    EXPECT_TRUE(p.result.scenes.count("Decorate_Cupcake")) << p.trace.substr(p.trace.rfind("monkey: "));
    EXPECT_NE(p.trace.find("drag as shown"), std::string::npos);
    EXPECT_NE(p.trace.find("at the gate:"), std::string::npos) << "a wrong answer at the gate";
    EXPECT_EQ(p.problems, "");
}

TEST(Monkey, GetsPastTheMenusIntoALevelWithoutContentErrors) {
    for (uint64_t seed : {1, 2, 3}) {
        Played p = Play(seed, 300);
        EXPECT_TRUE(p.result.scenes.count("Level1_Mix")) << "seed " << seed << "\n" << p.trace.substr(0, 2000);
        EXPECT_EQ(p.problems, "") << "seed " << seed;
    }
}

TEST(Monkey, TargetsAreOnScreenAndReachedByThePointer) {
    platform::Engine engine;
    kitchen::StartGame(engine, kitchen_test::kGameContent);
    engine.RunFor(3);  // the splash screen gives way to the home screen
    kitchen::MonkeyPlayer monkey(engine, {});
    auto targets = monkey.Targets();
    ASSERT_FALSE(targets.empty());
    bool play = false;
    for (const auto& t : targets) {
        EXPECT_TRUE(t.object->ActiveInHierarchy()) << t.object->Name();
        EXPECT_GE(t.point.x, 0);
        EXPECT_LT(t.point.x, 1280);
        EXPECT_GE(t.point.y, 0);
        EXPECT_LT(t.point.y, 720);
        play |= t.object->Name() == "PlayButton" && t.bound;
    }
    EXPECT_TRUE(play) << "the home screen's play button is a bound target";
}

}  // namespace
