// A drag begun while the previous ingredient still pours, on the mixing screens of the shipped
// levels, through the real pointer path: it is either taken when it ends (the ingredient pours)
// or answered with the "not yet" wiggle and sound; never dropped without an answer.
#include <string>
#include <tuple>

#include "audio/AudioManager.h"
#include "game/GameKit.h"
#include "platform/components/AudioChannel.h"
#include "shell/Wobble.h"
#include "stations/NewMixingManager.h"

using platform::SceneObject;
using platform::Vec2;

namespace {

class DragDuringPourTest : public kitchen_test::GameFixture,
                           public ::testing::WithParamInterface<std::tuple<const char*, float>> {
protected:
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
    }
    int NotYetSounds() {
        int n = 0;
        for (const auto& shot : AudioManager::instance.Get()->dropSrc->OneShots())
            n += shot.clip != nullptr && shot.clip->name == "not_yet" ? 1 : 0;
        return n;
    }
};

TEST_P(DragDuringPourTest, IsTakenOrAnsweredNeverIgnored) {
    const auto& [scene, pressAfter] = GetParam();
    ASSERT_TRUE(engine.LoadScene(scene));
    Frames(2);
    Seconds(1.5f);  // the first ingredient is offered after 1 s
    const auto* station = engine.FindComponent<NewMixingManager>();
    ASSERT_NE(station, nullptr);
    SceneObject& first = *station->TableItems[0];
    SceneObject& second = *station->TableItems[1];
    SceneObject& bowl = *station->BowlHit;
    DragOnto(first, bowl);
    ASSERT_EQ(station->State().curCount, 1) << "the first ingredient pours";
    Seconds(pressAfter);

    // The child presses on the next ingredient during the pour and drags it to the bowl over
    // about half a second.
    const Vec2 from = ScreenOf(second), to = ScreenOf(bowl);
    const int sounds = NotYetSounds();
    bool wiggled = false;
    engine.PointerDown(from);
    engine.Step();
    const bool sounded = NotYetSounds() > sounds;
    for (int i = 1; i <= 30; ++i) {
        const float t = static_cast<float>(i) / 30;
        engine.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        engine.Step();
        const auto* w = second.GetComponent<Wobble>();
        wiggled = wiggled || (w != nullptr && w->Running() && w->Current() == Wobble::Kind::Wiggle);
    }
    engine.PointerUp(to);
    engine.Step();
    Seconds(3);
    const bool taken = station->State().curCount >= 2;
    const bool answered = wiggled && sounded;
    EXPECT_TRUE(taken || answered) << scene << ": pressed " << pressAfter << " s after the drop; taken " << taken
                                   << ", wiggled " << wiggled;
    // Let go after the pour has ended, over the bowl: the ingredient goes in.
    if (pressAfter + 0.5f > station->AnimTime[0] + 0.05f) {
        EXPECT_TRUE(taken) << scene << ": the ingredient was offered while the finger held it";
    }
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

// The mixing screens of levels 2, 4 and 7, pressed early in the pour, let go before it ends,
// and pressed late, let go after it (the ingredient wakes up under the finger).
INSTANTIATE_TEST_SUITE_P(Shipped, DragDuringPourTest,
                         ::testing::Combine(::testing::Values("Level2_Mix", "Level4_Mix", "Level7_Mix"),
                                            ::testing::Values(0.3f, 0.9f, 1.1f)));

}  // namespace
