// Pointer routing through the real input path, and the Tweener.
#include <gtest/gtest.h>

#include "platform/components/Camera.h"
#include "platform/components/ViewGroup.h"
#include "support/EngineFixture.h"

using namespace platform;
using kitchen_test::AddBox;

namespace {

// Sends taps, drags and tweens through a running engine and checks them by what a listener
// component writes down. The fixture puts two boxes of the same size at the same place and binds
// their pointer events, by method name, to the listener, so the recorded strings show which box
// was reached and in what order. Pointer input is handled when a frame is stepped, so a test steps
// between press, move and release. The tween tests reuse the scene and its listener.
class Counter : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("Hit", &Counter::Hit);
        b.Method("Begin", &Counter::Begin);
        b.Method("Drag", &Counter::Drag);
        b.Method("End", &Counter::End);
        // Callbacks use the bound string, Value, and not the C++ name OnValue.
        b.Method("Value", &Counter::OnValue);
        b.Method("Done", &Counter::Done);
        b.Method("DoneWith", &Counter::DoneWith);
    }
    std::vector<std::string> events;
    std::vector<float> values;
    void Hit(SceneObject* o) { events.push_back("hit " + o->Name()); }
    void Begin(SceneObject* o) { events.push_back("begin " + o->Name()); }
    void Drag() { events.push_back("drag"); }
    void End() { events.push_back("end"); }
    void OnValue(float v) { values.push_back(v); }
    void Done() { events.push_back("done"); }
    void DoneWith(int n) { events.push_back("done " + std::to_string(n)); }
};

class InputTest : public kitchen_test::EngineFixture {
protected:
    Counter* counter = nullptr;
    void SetUp() override {
        LoadBuilt("S", [](Scene& s) {
            s.CreateObject("Main Camera").AddComponent<Camera>();
            auto* c = s.CreateObject("listener").AddComponent<Counter>();
            // Both boxes cover the same spot; the later one, over, is on top, as the tap tests
            // rely on.
            for (const char* name : {"under", "over"}) {
                auto& box = AddBox(s, name, {0, 0, 0}, {2, 2});
                auto* pe = box.AddComponent<PointerEvents>();
                // The box is stored as the argument of the call, so one listener can tell the
                // boxes apart. The drag and end events carry none, hence their records have no
                // name.
                pe->onClick.Add(&c->Object(), "Hit", Value(&box));
                pe->onBeginDrag.Add(&c->Object(), "Begin", Value(&box));
                pe->onDrag.Add(&c->Object(), "Drag");
                pe->onEndDrag.Add(&c->Object(), "End");
            }
        });
        counter = engine.Find("listener")->GetComponent<Counter>();
    }
};

TEST_F(InputTest, ClickGoesToTopmostObject) {
    Tap(*engine.Find("over"));
    EXPECT_EQ(counter->events, (std::vector<std::string>{"hit over"}));
}

TEST_F(InputTest, ObjectWhoseGroupDoesNotBlockThePointerIsSkipped) {
    // The tap point is unchanged and both boxes lie there, so the press falls through to the lower
    // one.
    engine.Find("over")->AddComponent<ViewGroup>()->blocksPointer = false;
    Tap(*engine.Find("over"));
    EXPECT_EQ(counter->events, (std::vector<std::string>{"hit under"}));
}

TEST_F(InputTest, DragRaisesBeginDragEndAndNoClick) {
    auto* over = engine.Find("over");
    DragTo(*over, {ScreenOf(*over).x + 100, ScreenOf(*over).y}, 4);
    // Calling front or back on an empty vector is undefined, so the test stops here if too little
    // was recorded.
    ASSERT_GE(counter->events.size(), 3u);
    EXPECT_EQ(counter->events.front(), "begin over");
    EXPECT_EQ(counter->events.back(), "end");
    EXPECT_EQ(std::count(counter->events.begin(), counter->events.end(), "drag"), 4);
}

TEST_F(InputTest, HintHandImageOverAnItemTakesThePressUnlessItIsNoRaycastTarget) {
    // Created after the boxes and without PointerEvents: it takes the press by its image alone,
    // and nothing is recorded.
    auto& hand = engine.CreateObject("hand");
    hand.AddComponent<Image>();
    Tap(*engine.Find("over"));
    EXPECT_TRUE(counter->events.empty());
    hand.GetComponent<Image>()->raycastTarget = false;
    Tap(*engine.Find("over"));
    EXPECT_EQ(counter->events, (std::vector<std::string>{"hit over"}));
}

TEST_F(InputTest, APressHandedOverBecomesTheNewObjectsDragToItsRelease) {
    auto* over = engine.Find("over");
    auto* under = engine.Find("under");
    const Vec2 at = ScreenOf(*over);
    EXPECT_FALSE(engine.Input().HandOver(*under)) << "no press under way";
    engine.PointerDown(at);
    engine.Step();
    ASSERT_EQ(engine.Input().Held(), over);
    ASSERT_TRUE(engine.Input().HandOver(*under));
    // No frame has been stepped since HandOver, so the call itself raised the begin and the first
    // drag.
    EXPECT_EQ(counter->events, (std::vector<std::string>{"begin under", "drag"}));
    engine.PointerMove({at.x + 1, at.y});  // within the drag threshold: still a drag move
    engine.Step();
    engine.PointerUp({at.x + 1, at.y});
    engine.Step();
    // The second drag comes from the move by 1 and the end from the release.
    EXPECT_EQ(counter->events, (std::vector<std::string>{"begin under", "drag", "drag", "end"}))
        << "no click and no drag of the object pressed first";
    EXPECT_EQ(engine.Input().Held(), nullptr);
}

// --- Tweener ---------------------------------------------------------------------------------

class TweenTest : public InputTest {};

TEST_F(TweenTest, RestartLoopJumpsBackAndPingPongReverses) {
    auto& a = engine.CreateObject("a");
    auto& b = engine.CreateObject("b");
    engine.Tweens().Move(a, {1, 0, 0}, 1.0f, Ease::Linear, LoopKind::Restart);
    engine.Tweens().Scale(b, {3, 3, 3}, 1.0f, Ease::Linear, LoopKind::PingPong);
    Seconds(0.5f);
    EXPECT_NEAR(a.Position().x, 0.5f, 1e-3);
    EXPECT_NEAR(b.LocalScale().x, 2.0f, 1e-3);
    // At 1.25 s both are a quarter into the second round. Restart begins again from 0, giving
    // 0.25; ping-pong runs back from 3, giving 3 - 0.25 * 2 = 2.5.
    Seconds(0.75f);  // 1.25 s
    EXPECT_NEAR(a.Position().x, 0.25f, 1e-3);
    EXPECT_NEAR(b.LocalScale().x, 2.5f, 1e-3);
    // Stops the tween where it stands, without a jump to its target, so x is still 0.25 half a
    // second later.
    engine.Tweens().StopAll(a);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1u);  // b's ping-pong runs on
    Seconds(0.5f);
    EXPECT_NEAR(a.Position().x, 0.25f, 1e-3);
}

TEST_F(TweenTest, NumberTweenCallsEveryComponentWithTheMethodAndEndsOnTheTarget) {
    auto& owner = engine.CreateObject("owner");
    // A second Counter on the same object: a callback names an object and a method, so both
    // components are called and must record the same.
    auto* second = engine.Find("listener")->AddComponent<Counter>();
    TweenCallback update{&counter->Object(), "Value", {}};
    TweenCallback done{&counter->Object(), "DoneWith", Value(4)};
    engine.Tweens().Number(owner, 0, 10, 0.5f, &update, &done);
    EXPECT_TRUE(counter->values.empty());  // never inside the creating call
    Seconds(0.5f);
    ASSERT_FALSE(counter->values.empty());
    // The final call delivers the target itself, however the frames fall within the 0.5 s.
    EXPECT_FLOAT_EQ(counter->values.back(), 10.0f);
    EXPECT_EQ(counter->values.size(), second->values.size());
    EXPECT_EQ(counter->events, (std::vector<std::string>{"done 4"}));
    EXPECT_EQ(second->events, (std::vector<std::string>{"done 4"}));
    Seconds(0.5f);
    EXPECT_EQ(counter->events.size(), 1u);
}

TEST_F(TweenTest, UnknownCallbackIsNotAnErrorAndDestroyedOwnerEndsItsTweens) {
    auto& a = engine.CreateObject("a");
    TweenCallback cb{&counter->Object(), "NoSuchMethod", {}};
    engine.Tweens().Scale(a, {2, 2, 2}, 0.2f, Ease::Linear, LoopKind::None, &cb);
    Seconds(0.3f);
    EXPECT_FALSE(LogHasFragment("Content error")) << LogText();
    // A restarting loop never ends by itself, so the count of 0 can only come from its owner's
    // destruction.
    engine.Tweens().Move(a, {5, 5, 5}, 1.0f, Ease::Linear, LoopKind::Restart);
    engine.Destroy(&a);
    Frames(2);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST(SpringEase, StartsAtZeroOvershootsAndSettlesAtOne) {
    EXPECT_FLOAT_EQ(SpringEase(0), 0);
    EXPECT_FLOAT_EQ(SpringEase(1), 1);
    float peak = 0;
    // Samples the curve at steps of 0.01; a peak above 1 is the overshoot.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, SpringEase(i / 100.0f));
    EXPECT_GT(peak, 1.0f);
}

}  // namespace

namespace {

TEST_F(InputTest, DisabledButtonShowsItsDisabledSpriteAndHidesItsBadge) {
    auto& locked = engine.GetResources().AddSprite("locked", {1, 1});
    auto& open = engine.GetResources().AddSprite("open", {1, 1});
    auto& button = engine.CreateObject("level2");
    auto* image = button.AddComponent<Image>();
    image->sprite = &open;
    auto& number = engine.CreateObject("number", &button);
    auto* b = button.AddComponent<Button>();
    b->interactable = false;
    b->disabledSprite = &locked;
    b->hiddenWhileDisabled.Reset(&number);
    Frames(2);
    EXPECT_EQ(image->sprite, &locked);
    EXPECT_FALSE(number.ActiveSelf());
    b->interactable = true;  // unlocked from code, as the level menu does
    Frames(1);
    // The button was given no sprite for its enabled state, so it has to bring back the one its
    // image showed before.
    EXPECT_EQ(image->sprite, &open);
    EXPECT_TRUE(number.ActiveSelf());
}

}  // namespace
