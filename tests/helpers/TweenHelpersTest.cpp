// Fades, scale tweens (plain, with completion, ping-pong, spring pop-up), move tweens and
// number tweens with their callbacks by method name.
#include "HelpersFixture.h"

using namespace platform;
using helpers_test::CallRecorder;
using helpers_test::ExpectVec;

namespace {

// Checks the tween helpers by starting one on Obj, advancing the engine's time and reading the
// object back between steps. Start and End supply the end points of moves, and the CallRecorder on
// Script logs each callback as text, so order, count and argument are compared together. Run
// advances by a span of seconds, while engine.Step makes one frame of a given length where the
// number of frames matters. A callback is expected from a later frame, never from inside the call
// that starts the tween.
class TweenHelpersTest : public helpers_test::HelpersTest {
protected:
    SceneObject *obj = nullptr, *script = nullptr, *start = nullptr, *end = nullptr;
    CallRecorder* recorder = nullptr;

    void SetUp() override {
        Build([](Scene& s) {
            kitchen_test::AddBox(s, "Obj", {0, 0, 0});
            s.CreateObject("Script").AddComponent<CallRecorder>();
            s.CreateObject("Start").SetPosition({-4, 0, 0});
            s.CreateObject("End").SetPosition({4, 2, 1});
        });
        obj = &Obj("Obj");
        script = &Obj("Script");
        start = &Obj("Start");
        end = &Obj("End");
        recorder = script->GetComponent<CallRecorder>();
    }
};

// --- Fades -------------------------------------------------------------------------------------

TEST_F(TweenHelpersTest, FadeToActivatesTransparentAtOnceThenOpaqueAfterItsDuration) {
    auto* image = obj->GetComponent<Image>();
    // Neither 0 nor 1, so a fade that wrote to the colour instead of the display alpha would be
    // noticed.
    image->color.a = 0.8f;
    obj->SetActive(false);
    ExtensionMethods::FadeTo(obj, 0, 1, 4);
    EXPECT_TRUE(obj->ActiveSelf());
    // The start alpha applies within the call, before any frame, so the newly activated object
    // does not flash at full opacity.
    EXPECT_EQ(image->DisplayAlpha(), 0.0f);
    Run(2);
    EXPECT_FLOAT_EQ(image->DisplayAlpha(), 0.5f);  // read back during the fade
    Run(2);
    EXPECT_EQ(image->DisplayAlpha(), 1.0f);
    EXPECT_EQ(image->color.a, 0.8f);  // colour alpha is not the fade's
}

TEST_F(TweenHelpersTest, FadeToArrayFadesEveryElement) {
    auto& other = engine.CreateObject("Other");
    auto* otherImage = other.AddComponent<Image>();
    other.SetActive(false);
    // Obj starts active and the other inactive; both must end up active and fade in step.
    ExtensionMethods::FadeTo(ObjectArray{obj, &other}, 1, 0, 1);
    EXPECT_TRUE(other.ActiveSelf());
    Run(0.5f);
    EXPECT_FLOAT_EQ(obj->GetComponent<Image>()->DisplayAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(otherImage->DisplayAlpha(), 0.5f);
}

// --- Scale tweens ------------------------------------------------------------------------------

TEST_F(TweenHelpersTest, ScaleToIsLinearFromTheCurrentScaleAndEnds) {
    // Each axis has its own path: x rises, y stays and z falls, meeting at (2, 2, 2) halfway.
    obj->SetLocalScale({1, 2, 3});
    ExtensionMethods::scaleTo(obj, 3, 2, 1, 1);
    Run(0.5f);
    ExpectVec(obj->LocalScale(), {2, 2, 2}, 0);
    Run(0.5f);
    ExpectVec(obj->LocalScale(), {3, 2, 1}, 0);
    // A finished tween is removed, not kept idle.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

// withInt picks the overload that passes a number on to the method; want is the full list of
// recorded calls.
struct CompletionCase {
    const char* name;
    bool withInt;
    const char* method;
    std::vector<std::string> want;
};

class ScaleCompletionTest : public TweenHelpersTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(ScaleCompletionTest, CompletionRunsOnceAfterTheLastFrameNeverInsideTheCall) {
    const auto& c = GetParam();
    if (c.withInt)
        ExtensionMethods::scaleTo(obj, 2, 2, 2, 1, script, c.method, 7);
    else
        ExtensionMethods::scaleTo(obj, 2, 2, 2, 1, script, c.method);
    EXPECT_TRUE(recorder->calls.empty());
    // Stops one frame short of the end, so a completion that comes too early is caught.
    Run(1 - kDt);
    EXPECT_TRUE(recorder->calls.empty());
    Run(kDt);
    // A further second would expose a second completion call.
    Run(1);
    EXPECT_EQ(recorder->calls, c.want);
    ExpectVec(obj->LocalScale(), {2, 2, 2}, 0);
    EXPECT_FALSE(LogHasFragment(c.method)) << LogText();  // an unknown method is no error
}

// "DoneWith 7" shows that the integer arrives. With the unknown method the scale still reaches its
// end and no call is recorded.
INSTANTIATE_TEST_SUITE_P(Forms, ScaleCompletionTest,
                         ::testing::Values(CompletionCase{"Plain", false, "Done", {"Done"}},
                                           CompletionCase{"WithInt", true, "DoneWith", {"DoneWith 7"}},
                                           CompletionCase{"UnknownMethod", false, "FryComplete", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One second up and one second back, so the scale is at its start again after every 2 seconds.
TEST_F(TweenHelpersTest, ScaleToLoopPingPongsForever) {
    ExtensionMethods::scaleToLoop(obj, 2, 3, 1, 1);
    // (elapsed seconds, expected x and y of the scale); z stays 1.
    const struct {
        float at, x, y;
    } samples[] = {{0.25f, 1.25f, 1.5f}, {0.5f, 1.5f, 2}, {1, 2, 3}, {1.5f, 1.5f, 2}, {2, 1, 1},
                   {2.5f, 1.5f, 2},      {3, 2, 3},       {4, 1, 1}};
    float now = 0;
    for (const auto& s : samples) {
        // Samples are absolute times, so only the difference to the previous one is run.
        Run(s.at - now);
        now = s.at;
        SCOPED_TRACE("t = " + std::to_string(now));
        ExpectVec(obj->LocalScale(), {s.x, s.y, 1});
    }
    Run(60);
    // Still a single tween after many turns: the loop does not pile up new ones.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 1u);
    // A loop has no end of its own. HideHand cancels the object's tweens, which leaves the scale
    // where it was.
    ExtensionMethods::HideHand(obj);
    Vec3 stopped = obj->LocalScale();
    Run(0.5f);
    EXPECT_EQ(obj->LocalScale(), stopped);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenHelpersTest, PopUpStartsSmallOvershootsAndSettlesAtExactlyTheEnd) {
    ExtensionMethods::popUp(obj, 0, 1, 1);
    ExpectVec(obj->LocalScale(), {0, 0, 0}, 0);
    float largest = 0;
    // Steps frame by frame because the overshoot lies between start and end; checking the final
    // scale alone would miss it.
    for (int frame = 0; frame < 64; ++frame) {
        engine.Step(kDt);
        largest = std::max(largest, obj->LocalScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    // Tolerance 0: the spring must land on the end value itself, not merely near it.
    ExpectVec(obj->LocalScale(), {1, 1, 1}, 0);
    Run(1);
    ExpectVec(obj->LocalScale(), {1, 1, 1}, 0);
}

// --- Move tweens -------------------------------------------------------------------------------

enum class MoveForm { ToObject, ToObjectDone, ToObjectDoneWithInt, ToVector, ResetObjPos };

// One overload, the active flag before and after it, and the callbacks expected from it.
struct MoveCase {
    const char* name;
    MoveForm form;
    bool activeBefore;
    bool activeAfter;
    std::vector<std::string> calls;
};

class MoveFormTest : public TweenHelpersTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveFormTest, MovesToTheEndAndSetsTheActiveFlagByForm) {
    const auto& c = GetParam();
    // Away from both Start and End, so the jump to Start is visible in the moveTo forms, while
    // resetObjPos has to begin right here.
    obj->SetPosition({1, 1, 0});
    obj->SetActive(c.activeBefore);
    // Copied before End is moved away below.
    const Vec3 target = end->Position();
    float seconds = 1;
    Vec3 from = start->Position();
    switch (c.form) {
        case MoveForm::ToObject:
            ExtensionMethods::moveTo(obj, start, end, 1);
            break;
        case MoveForm::ToObjectDone:
            ExtensionMethods::moveTo(obj, start, end, 1, script, "Done");
            break;
        case MoveForm::ToObjectDoneWithInt:
            ExtensionMethods::moveTo(obj, start, end, 1, script, "DoneWith", 4);
            break;
        case MoveForm::ToVector:
            ExtensionMethods::moveTo(obj, start, target, 1);
            break;
        case MoveForm::ResetObjPos:
            // Has no start argument: it runs from the current position and takes 0.3 seconds.
            ExtensionMethods::resetObjPos(obj, target, true);
            seconds = 0.3f;
            from = {1, 1, 0};
            break;
    }
    // Checked before any frame: the flag and the start position are set by the call itself.
    EXPECT_EQ(obj->ActiveSelf(), c.activeAfter);
    ExpectVec(obj->Position(), from);
    end->SetPosition({9, 9, 9});  // captured at the call
    engine.Step(seconds / 2);
    // Halfway from (-4, 0, 0) to (4, 2, 1) is (0, 1, 0.5); for resetObjPos, from (1, 1, 0), it is
    // (2.5, 1.5, 0.5).
    ExpectVec(obj->Position(), Lerp(from, target, 0.5f));  // an inactive object still moves
    engine.Step(seconds / 2);
    ExpectVec(obj->Position(), target);
    Run(0.5f);
    EXPECT_EQ(recorder->calls, c.calls);
    EXPECT_EQ(obj->ActiveSelf(), c.activeAfter);
}

// The forms with an end object activate Obj. The vector form and resetObjPos leave the flag alone,
// which is why they are tried with both values.
INSTANTIATE_TEST_SUITE_P(
    Forms, MoveFormTest,
    ::testing::Values(MoveCase{"ToObjectActivates", MoveForm::ToObject, false, true, {}},
                      MoveCase{"ToObjectWithCompletion", MoveForm::ToObjectDone, false, true, {"Done"}},
                      MoveCase{"ToObjectWithIntCompletion", MoveForm::ToObjectDoneWithInt, false, true, {"DoneWith 4"}},
                      MoveCase{"ToVectorLeavesInactive", MoveForm::ToVector, false, false, {}},
                      MoveCase{"ToVectorLeavesActive", MoveForm::ToVector, true, true, {}},
                      MoveCase{"ResetObjPosLeavesActive", MoveForm::ResetObjPos, true, true, {}},
                      MoveCase{"ResetObjPosLeavesInactive", MoveForm::ResetObjPos, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Number tweens -----------------------------------------------------------------------------

TEST_F(TweenHelpersTest, ValueUpdateCallsEveryFrameEndsOnTheTargetValueThenCompletes) {
    // The owner animates nothing itself; the calls go to the script object.
    ExtensionMethods::ValueUpdate(obj, 10, 20, 1, script, "OnValue", "Done");
    EXPECT_TRUE(recorder->calls.empty());
    // Four steps of 0.25 finish the tween and two more show that nothing follows. The start value
    // 10 is never reported: the first call comes after the first step, with 12.5.
    for (int i = 0; i < 6; ++i) engine.Step(0.25f);
    std::vector<std::string> want{"OnValue 12.500000", "OnValue 15.000000", "OnValue 17.500000", "OnValue 20.000000",
                                  "Done"};
    EXPECT_EQ(recorder->calls, want);
}

TEST_F(TweenHelpersTest, ValueUpdateCallsAMethodWithoutParametersWithoutTheValue) {
    ExtensionMethods::ValueUpdate(obj, 0, 1, 0.5f, script, "Tick");
    for (int i = 0; i < 3; ++i) engine.Step(0.25f);
    // Two steps fill the half second, and the third adds no call.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Tick", "Tick"}));
    EXPECT_FALSE(LogHasFragment("Content error")) << LogText();
}

// The tween belongs to the first argument, not to the object that receives the calls. Cancelling
// it also drops the completion, so "Done" is missing from the list.
TEST_F(TweenHelpersTest, ValueUpdateIsOwnedByObjAndStopsWithItsTweens) {
    ExtensionMethods::ValueUpdate(obj, 0, 1, 1, script, "OnValue", "Done");
    engine.Step(0.25f);
    ExtensionMethods::HideHand(script);  // not the owner: nothing changes
    engine.Step(0.25f);
    ExtensionMethods::HideHand(obj);
    Run(2);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnValue 0.250000", "OnValue 0.500000"}));
}

}  // namespace
