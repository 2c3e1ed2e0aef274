// The payoff of every shipped done screen: a friend walks in, eats the dish with a sound,
// jumps for joy (its happy sound, then the cheer), then the stars appear; the replay button plays the level again from
// its first screen.
#include <string>

#include "audio/AudioManager.h"
#include "game/GameKit.h"
#include "platform/components/Animator.h"
#include "platform/components/AudioChannel.h"
#include "shell/DishFriend.h"
#include "shell/MenuManager.h"

using platform::SceneObject;

namespace {

// One shipped done screen per row. The dish is looked up by name under Canvas and the animal under
// Canvas/Friend/Animal, so renaming either object in the content means changing its row here.
struct DoneScreen {
    const char* scene;
    const char* dish;
    const char* animal;
    const char* firstScreen;
};

class DishFriendTest : public kitchen_test::GameFixture, public ::testing::WithParamInterface<DoneScreen> {
protected:
    // A failed ASSERT here is fatal, so the test body does not run when the content fails to load.
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
    }
    // Counts what the channel's one-shot list holds at this moment, not every play since the scene
    // began; a sound that has left the list counts as 0, which the later check on the happy sound
    // relies on.
    int Shots(const std::string& clip) {
        int n = 0;
        for (const auto& shot : AudioManager::instance.Get()->dropSrc->OneShots())
            n += shot.clip != nullptr && shot.clip->name == clip ? 1 : 0;
        return n;
    }
};

TEST_P(DishFriendTest, TheFriendWalksInEatsIsHappyThenTheStarsAndReplayStartsTheLevelAgain) {
    const DoneScreen& p = GetParam();
    ASSERT_TRUE(engine.LoadScene(p.scene));
    Frames(2);
    ASSERT_EQ(Scene(), p.scene);
    auto* friendly = engine.FindComponent<DishFriend>();
    ASSERT_NE(friendly, nullptr);
    SceneObject& animal = At(std::string("Canvas/Friend/Animal/") + p.animal);
    SceneObject& dish = At(std::string("Canvas/") + p.dish);
    SceneObject& star = At("Canvas/StarMiddle");
    const auto& animator = *animal.GetComponent<platform::Animator>();

    // Compares addresses, so the friend must be this row's own animal object and not merely one
    // that looks like it.
    EXPECT_EQ(friendly->Friend(), &animal);
    EXPECT_EQ(friendly->Current(), DishFriend::Phase::Walking);
    EXPECT_EQ(animator.CurrentState(), "FriendWalkIn");
    EXPECT_LT(animal.Position().x, -9.0f) << "starts off the screen";
    EXPECT_FALSE(star.ActiveSelf());
    EXPECT_TRUE(dish.ActiveSelf());

    // The waits add up: the checks fall about 1.3, 2.2, 3.0 and 3.6 seconds after the first ones.
    // Lengthening one wait moves every later check, perhaps into another phase.
    Seconds(1.3f);
    EXPECT_EQ(friendly->Current(), DishFriend::Phase::Eating);
    EXPECT_EQ(animator.CurrentState(), "FriendEat");
    EXPECT_NEAR(animal.Position().x, -3.6f, 0.05f) << "beside the dish";
    EXPECT_EQ(Shots("munch"), 1);
    EXPECT_FALSE(star.ActiveSelf());
    Seconds(0.9f);
    EXPECT_LT(dish.LocalScale().x, 0.8f) << "bitten";

    Seconds(0.8f);
    EXPECT_EQ(friendly->Current(), DishFriend::Phase::Happy);
    EXPECT_EQ(animator.CurrentState(), "FriendHappy");
    EXPECT_FALSE(dish.ActiveSelf()) << "eaten up";
    EXPECT_TRUE(star.ActiveSelf());
    // The happy sound first; the cheer once it is over, not piled on top of it.
    EXPECT_EQ(Shots("friend_happy"), 1);
    EXPECT_EQ(Shots("cheer"), 0);
    Seconds(0.6f);
    EXPECT_EQ(Shots("cheer"), 1);
    EXPECT_EQ(Shots("friend_happy"), 0) << "over by the cheer";
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");

    // The references taken above belong to the done scene, so nothing reads them once the replay
    // has led to another scene.
    Tap(At("Canvas/Friend/Replay"));
    Seconds(1);
    EXPECT_EQ(Scene(), p.firstScreen) << LogText();
}

// Level 5 starts on its juice screen, so the first screen is spelled out and not built from the
// level number. The scene name becomes the test's name and must stay unique.
INSTANTIATE_TEST_SUITE_P(Shipped, DishFriendTest,
                         ::testing::Values(DoneScreen{"Level1_Done", "Cake", "Bear", "Level1_Mix"},
                                           DoneScreen{"Level2_Done", "Biscuits", "Bunny", "Level2_Mix"},
                                           DoneScreen{"Level3_Done", "Dish", "Cat", "Level3_Mix"},
                                           DoneScreen{"Level4_Done", "Dish", "Bear", "Level4_Mix"},
                                           DoneScreen{"Level5_Done", "Dish", "Bunny", "Level5_Juice"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
