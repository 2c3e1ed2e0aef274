// Drawing only what changed: the engine's answer to "did anything visible change?" for every
// kind of change, and how long a front end may sleep before the next frame is needed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/components/Animator.h"
#include "platform/components/ParticleEmitter.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Steps an engine over a small still scene and asks it two things: whether anything visible
// changed, and how many seconds may pass before the next frame. The fixture builds the scene,
// keeps raw pointers to its parts and runs it until it settles, so every test starts from rest.
// One suite is parameterised: each row of a table makes one change through those pointers. The
// other tests check the due times that come from delayed calls, routines, frame requests, clips
// and waiting input.
constexpr double kNever = std::numeric_limits<double>::infinity();

class Waker : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("Ping", &Waker::Ping);
    }
    int pings = 0;
    void Ping() { ++pings; }
    TimedRoutine Pause(float seconds) { co_await WaitSeconds(seconds); }
    // Has no end of its own: a test must stop it with StopAllRoutines before it can expect an idle
    // engine.
    TimedRoutine EveryFrame() {
        for (;;) co_await NextFrame();
    }
};

// The still scene's parts, for the cases to change.
struct Parts {
    Engine* engine = nullptr;
    SceneObject* box = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    ParticleEmitter* sparks = nullptr;
    Animator* animator = nullptr;
};

class VisibleChangeTest : public kitchen_test::EngineFixture {
protected:
    SceneObject* box = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    ParticleEmitter* sparks = nullptr;
    Animator* animator = nullptr;
    Waker* waker = nullptr;
    // The same pointers gathered in one struct, because the changes in the table are written
    // outside the fixture and cannot reach its protected members.
    Parts parts;

    void SetUp() override {
        AnimationClip& grow = engine.GetResources().AddAnimation("Grow");
        grow.length = 0.5f;
        // Scale goes from 1 to 2 over the whole 0.5 s, so the clip has no still stretch before its
        // end.
        grow.curves.push_back({AnimationClip::Track::Scale, "", {{0, {1, 1, 1}, nullptr}, {0.5f, {2, 2, 1}, nullptr}}});
        engine.GetResources().AddSprite("Star", {1, 1});
        engine.Scenes().AddBuilder("Other", [](Scene& s) { kitchen_test::AddBox(s, "elsewhere", {0, 0, 0}); });
        LoadBuilt("Still", [&](Scene& s) {
            kitchen_test::AddBox(s, "box", {0, 0, 0});
            s.CreateObject("label").AddComponent<Text>()->text = "A";
            s.CreateObject("sparks").AddComponent<ParticleEmitter>();
            auto* a = s.CreateObject("anim").AddComponent<Animator>();
            a->states.push_back(engine.GetResources().FindAnimation("Grow"));
            s.CreateObject("waker").AddComponent<Waker>();
        });
        box = engine.Find("box");
        image = box->GetComponent<Image>();
        label = engine.Find("label")->GetComponent<Text>();
        sparks = engine.Find("sparks")->GetComponent<ParticleEmitter>();
        animator = engine.Find("anim")->GetComponent<Animator>();
        waker = engine.Find("waker")->GetComponent<Waker>();
        parts = {&engine, box, image, label, sparks, animator};
        Settle();
    }

    // Frames until nothing is due; then a frame that changes nothing draws nothing.
    void Settle() {
        // Three seconds outlast the 1 s tween and fade and the 0.5 s clip that the table starts.
        Seconds(3);
        // The answer for the busy frames is asked for and dropped, so that the next question is
        // about the one quiet frame below.
        engine.VisibleChange();
        Frames(1);
    }
};

TEST_F(VisibleChangeTest, AStillSceneDrawsNothingAndWaitsForInput) {
    EXPECT_FALSE(engine.VisibleChange());
    EXPECT_EQ(engine.SecondsToNextFrame(), kNever);
    Frames(30);
    EXPECT_FALSE(engine.VisibleChange()) << "thirty frames of nothing";
}

struct Change {
    const char* name;
    // Runs before the frame that is to show the change. After it the test uses only the engine,
    // since the scene-load row leaves the scene the pointers came from.
    std::function<void(Parts&)> make;
    bool moves;  // goes on over the next frames: the next frame is wanted at once
};

class EachChange : public VisibleChangeTest, public ::testing::WithParamInterface<Change> {};

// A change must be seen on the first frame, a moving one also on the sixth, and after settling the
// engine must be idle again. One-off changes want one more frame too, so a due time of 0 does not
// by itself mean motion.
TEST_P(EachChange, IsSeenThenTheSceneSettlesAgain) {
    GetParam().make(parts);
    Frames(1);
    EXPECT_TRUE(engine.VisibleChange());
    EXPECT_EQ(engine.SecondsToNextFrame(), 0) << "the frame after a change is stepped";
    if (GetParam().moves) {
        // Six frames in all make 0.1 s at 60 frames a second, well inside the 0.5 s clip and the 1
        // s tween and fade.
        Frames(5);
        EXPECT_TRUE(engine.VisibleChange()) << "still moving five frames on";
        EXPECT_EQ(engine.SecondsToNextFrame(), 0);
    }
    Settle();
    EXPECT_FALSE(engine.VisibleChange()) << "the scene settles once the change is over";
    EXPECT_EQ(engine.SecondsToNextFrame(), kNever);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachChange,
    ::testing::Values(Change{"Tween",
                             [](Parts& t) {
                                 t.engine->Tweens().Move(*t.box, {3, 0, 0}, 1);
                             },
                             true},
                      Change{"Fade", [](Parts& t) { t.image->CrossFadeAlpha(0.2f, 1); }, true},
                      Change{"Animator", [](Parts& t) { t.animator->Play("Grow"); }, true},
                      Change{"Particles", [](Parts& t) { t.sparks->Play(); }, true},
                      Change{"Text", [](Parts& t) { t.label->text = "B"; }, false},
                      Change{"TextColour",
                             [](Parts& t) {
                                 t.label->color = {1, 0, 0, 1};
                             },
                             false},
                      Change{"Pointer",
                             [](Parts& t) {
                                 t.engine->PointerMove({40, 30});
                             },
                             false},
                      Change{"SceneLoad", [](Parts& t) { t.engine->LoadScene("Other"); }, false},
                      Change{"Activity", [](Parts& t) { t.box->SetActive(false); }, false},
                      Change{"Enabled", [](Parts& t) { t.image->SetEnabled(false); }, false},
                      Change{"Sprite", [](Parts& t) { t.image->sprite = t.engine->GetResources().FindSprite("Star"); },
                             false},
                      Change{"Colour",
                             [](Parts& t) {
                                 t.image->color = {0.2f, 0.4f, 0.6f, 1};
                             },
                             false},
                      Change{"Fill", [](Parts& t) { t.image->fillAmount = 0.5f; }, false},
                      Change{"Position",
                             [](Parts& t) {
                                 t.box->SetLocalPosition({1, 2, 0});
                             },
                             false},
                      Change{"NewObject", [](Parts& t) { t.engine->CreateObject("new").AddComponent<Image>(); }, false},
                      Change{"ScreenSize",
                             [](Parts& t) {
                                 t.engine->SetScreenSize({1920, 1200});
                             },
                             false}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer is the soonest pending time, so each event added is nearer than the one before: 2,
// 1.5, then 0.75 s. No frame runs in between, so all three count from the same moment.
TEST_F(VisibleChangeTest, TheNextFrameIsDueWithTheNextTimedEvent) {
    waker->InvokeLater("Ping", 2);
    EXPECT_NEAR(engine.SecondsToNextFrame(), 2, 1e-3) << "a delayed call";
    waker->StartRoutine(waker->Pause(1.5f));
    EXPECT_NEAR(engine.SecondsToNextFrame(), 1.5, 1e-3) << "a routine's wait, sooner";
    engine.RequestFrameAt(engine.Time() + 0.75);
    EXPECT_NEAR(engine.SecondsToNextFrame(), 0.75, 1e-3) << "a frame asked for, sooner still";
    // The request was for 0.75 s ahead, yet one stepped frame drops it, and the routine's 1.5 s
    // less 1/60 s is the nearest again.
    Frames(1);
    EXPECT_NEAR(engine.SecondsToNextFrame(), 1.5 - 1 / 60.0, 1e-3) << "an ask lasts for its own frame";
    // About 1.517 s have now passed, leaving 0.483 s of the call's 2 s; the 0.02 tolerance covers
    // that extra frame.
    Seconds(1.5f);
    EXPECT_NEAR(engine.SecondsToNextFrame(), 0.5, 2e-2) << "the routine ended; the call is left";
    Seconds(0.5f);
    EXPECT_EQ(waker->pings, 1);
    EXPECT_EQ(engine.SecondsToNextFrame(), kNever);
}

// A looping clip that beats for 1 s, stands still, steps its sprite at 1.5 s and stands still
// again to its end at 2 s: the animator asks for no frame through the still stretches.
TEST_F(VisibleChangeTest, ALoopingAnimationSleepsThroughTheStillStretchesOfItsClip) {
    AnimationClip& beat = engine.GetResources().AddAnimation("Beat");
    beat.length = 2;
    beat.loop = true;
    const Sprite* star = engine.GetResources().FindSprite("Star");
    using Track = AnimationClip::Track;
    beat.curves.push_back(
        {Track::Scale, "", {{0, {1, 1, 1}, nullptr}, {0.5f, {2, 2, 1}, nullptr}, {1, {1, 1, 1}, nullptr}}});
    // Two equal keys span the whole loop; taken as motion, they would leave no still stretch at
    // all.
    beat.curves.push_back({Track::Position, "", {{0, {1, 0, 0}, nullptr}, {2, {1, 0, 0}, nullptr}}});  // never moves
    beat.curves.push_back({Track::Sprite, "", {{0, {}, nullptr}, {1.5f, {}, star}}});
    engine.Find("anim")->AddComponent<Image>();
    animator->states.push_back(&beat);
    animator->Play("Beat");
    // A power of two, so the steps add up without rounding: 64 of them are exactly 1 s.
    constexpr float kStep = 1.0f / 64;
    double sleepUntil = 0;
    // How long a front end may sleep 0.25, 0.75, 1.25 and 1.75 s into a loop, over two loops.
    const double sleep[4] = {0, 0, 0.25, 0.25};
    for (int frame = 1; frame <= 4 * 64; ++frame) {
        engine.Step(kStep);
        const bool changed = engine.VisibleChange();
        // Checks against the sleep promised after the frame before; the first pass has no promise
        // yet. The small margin leaves out a frame that falls right at the end of the sleep.
        if (engine.Time() < sleepUntil - 1e-9) {
            EXPECT_FALSE(changed) << "a change at " << engine.Time() << " s inside a sleep";
        }
        sleepUntil = engine.Time() + engine.SecondsToNextFrame();
        // Picks frames 16, 48, 80 and 112 of each loop, which are 0.25, 0.75, 1.25 and 1.75 s.
        // Frame 80 gives 80 / 32 = 2, so 0.25 s is expected: from 1.25 s to the sprite step at 1.5
        // s. Frame 112 gives 3, and there the wait runs to the loop's restart at 2 s.
        if (frame % 32 == 16) {
            SCOPED_TRACE("at " + std::to_string(animator->StateTime()) + " s");
            EXPECT_NEAR(engine.SecondsToNextFrame(), sleep[(frame / 32) % 4], 1e-6);
        }
    }
}

TEST_F(VisibleChangeTest, WaitsThatNeedEveryFrameWantTheNextOneAtOnce) {
    waker->StartRoutine(waker->EveryFrame());
    EXPECT_EQ(engine.SecondsToNextFrame(), 0) << "a routine waiting a frame";
    waker->StopAllRoutines();
    EXPECT_EQ(engine.SecondsToNextFrame(), kNever);
    engine.PressBack();
    EXPECT_EQ(engine.SecondsToNextFrame(), 0) << "input waiting for its frame";
    // Uses up the back press first; otherwise the 0 below could come from that input and not from
    // the scene load.
    Frames(3);
    engine.LoadScene("Other");
    EXPECT_EQ(engine.SecondsToNextFrame(), 0) << "a scene load asked for";
}

}  // namespace
