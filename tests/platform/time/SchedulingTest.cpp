// Timed routines and scene loading.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Drives timed routines and scene loads frame by frame and checks what each stretch of simulated
// time leaves behind. The routine tests start coroutines that append to `steps`, advance the
// engine, then read the newest entry to see which wait a routine has reached; a shared `op` holds
// the last wait until a test marks it done. The scene tests register builders, ask for a load and
// then step the engine, because the switch happens during a step and not inside the request.
class Routines : public Component {
public:
    std::vector<std::string> steps;
    std::shared_ptr<AsyncOperation> op;

    TimedRoutine Inner() {
        steps.push_back("inner-begin");
        co_await WaitSeconds(0.5f);
        steps.push_back("inner-end");
    }
    // Run to its end, this leaves begin, frame, inner-begin, inner-end, after-inner, done. `op` is
    // read only when the routine reaches its last wait, so it must be set by then.
    TimedRoutine Outer() {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("frame");
        co_await Inner();
        steps.push_back("after-inner");
        co_await WaitUntilDone(op);
        steps.push_back("done");
    }
    TimedRoutine Failing() {
        co_await NextFrame();
        throw ContentError("missing LoaderBar");
    }
};

class SchedulingTest : public kitchen_test::EngineFixture {
protected:
    Routines* r = nullptr;
    void SetUp() override {
        LoadBuilt("S", [](Scene& s) { s.CreateObject("r").AddComponent<Routines>(); });
        r = engine.Find("r")->GetComponent<Routines>();
    }
};

TEST_F(SchedulingTest, RoutineWaitsFrameSecondsNestedAndAsync) {
    r->op = std::make_shared<AsyncOperation>();
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));  // ran at once to its first wait
    // A single frame gets past "frame" and into Inner: awaiting a nested routine starts it at
    // once, with no frame in between.
    Frames(1);
    EXPECT_EQ(r->steps.back(), "inner-begin");
    // 0.45 s falls short of Inner's 0.5 s wait; the next 0.1 s makes 0.55 s, which ends it and
    // resumes Outer in the same stretch.
    Seconds(0.45f);
    EXPECT_EQ(r->steps.back(), "inner-begin");
    Seconds(0.1f);
    EXPECT_EQ(r->steps.back(), "after-inner");
    // Frames alone must not end this wait; only MarkDone lets the routine go on.
    Frames(3);
    EXPECT_EQ(r->steps.back(), "after-inner");
    r->op->MarkDone();
    Frames(1);
    EXPECT_EQ(r->steps.back(), "done");
}

TEST_F(SchedulingTest, RoutineEndsWithItsComponentAndErrorsAreLogged) {
    r->StartRoutine(r->Failing());
    // The start runs only to the first wait, so the throw comes from a later frame and must end up
    // in the log instead of leaving the frame loop.
    Frames(2);
    EXPECT_TRUE(LogHas("Content error in Routines.routine on 'r': missing LoaderBar")) << LogText();

    // This local copy outlives the component, so its use count can show whether anything else
    // still holds the operation.
    auto op = std::make_shared<AsyncOperation>();
    r->op = op;
    r->StartRoutine(r->Outer());
    // Outer is still suspended at its first wait here. `r` dangles once the object is gone, so
    // only `op` is checked afterwards.
    engine.Destroy(&r->Object());
    Frames(2);
    EXPECT_EQ(op.use_count(), 1);  // component and routine are gone
}

// --- Scene loading ---------------------------------------------------------------------------

class Loader : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("Go", &Loader::Go);
    }
    std::string target;
    bool keep = false;
    void OnCreate() override {
        // The builder sets `keep` after AddComponent returns, so this works only because OnCreate
        // runs later than that.
        if (keep) GetEngine().KeepAcrossLoads(&Object());
    }
    void Go() {
        GetEngine().LoadScene(target);
        // Read straight after the request: still the old name, as the switch waits for the next
        // step.
        sawSceneAfterAsk = GetEngine().ActiveScene().Name();
    }
    std::string sawSceneAfterAsk;
};

TEST(SceneLoading, LoadInsideHandlerTakesEffectAfterItReturnsAndPersistentObjectsStay) {
    Engine engine;
    engine.Scenes().AddBuilder("A", [](Scene& s) {
        auto* l = s.CreateObject("loader").AddComponent<Loader>();
        l->target = "B";
        s.CreateObject("onlyInA");
        auto& keeper = s.CreateObject("keeper");
        keeper.AddComponent<Loader>()->keep = true;
    });
    // Added second, hence the build index 1 checked below.
    engine.Scenes().AddBuilder("B", [](Scene& s) { s.CreateObject("onlyInB"); });
    std::vector<std::string> loaded;
    engine.Director().SubscribeLoaded([&](Scene& s, LoadMode) { loaded.push_back(s.Name()); });
    engine.LoadScene("A");
    engine.Step();
    auto* loader = engine.Find("loader")->GetComponent<Loader>();
    loader->Go();
    // Must be read before the next step, which removes this loader along with scene A.
    EXPECT_EQ(loader->sawSceneAfterAsk, "A");
    engine.Step();
    EXPECT_EQ(engine.ActiveScene().Name(), "B");
    EXPECT_EQ(engine.ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(engine.Find("onlyInA"), nullptr);
    EXPECT_NE(engine.Find("onlyInB"), nullptr);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
}

TEST(SceneLoading, UnknownNameIsLoggedAndNothingSwitches) {
    Engine engine;
    engine.Scenes().AddBuilder("A", [](Scene& s) { s.CreateObject("a"); });
    engine.LoadScene("A");
    engine.Step();
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
    EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
    // A step after both refusals shows that neither left a load waiting.
    engine.Step();
    EXPECT_EQ(engine.ActiveScene().Name(), "A");
    EXPECT_TRUE(engine.Log().Contains("Scene 'Nowhere' couldn't be loaded because it is not in the build list"));
}

TEST(SceneLoading, AdditiveKeepsTheActiveSceneAndAsyncReportsProgress) {
    Engine engine;
    engine.Scenes().AddBuilder("A", [](Scene& s) { s.CreateObject("a"); });
    engine.Scenes().AddBuilder("B", [](Scene& s) { s.CreateObject("b"); });
    engine.LoadScene("A");
    engine.Step();
    auto op = engine.LoadSceneAsync("B", LoadMode::Additive);
    // With activation held back, progress climbs to 0.9 and stays there, and the new scene's
    // objects can't be found yet.
    op->allowSceneActivation = false;
    // Below any real progress, so the first comparison also holds at 0.
    float last = -1;
    for (int i = 0; i < 6; ++i) {
        engine.Step();
        EXPECT_GE(op->Progress(), last);
        last = op->Progress();
    }
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(engine.Find("b"), nullptr);
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(engine.Find("a"), nullptr);
    EXPECT_NE(engine.Find("b"), nullptr);
    EXPECT_EQ(engine.ActiveScene().Name(), "A");
}

TEST(SceneLoading, SceneThatFailsToBuildLeavesTheRunningSceneAlone) {
    Engine engine;
    engine.Scenes().AddBuilder("A", [](Scene& s) { s.CreateObject("a"); });
    // Throws after creating an object, so the failure comes with the scene half built; neither
    // that object nor the switch may show afterwards.
    engine.Scenes().AddBuilder("Broken", [](Scene& s) {
        s.CreateObject("half");
        throw ContentError("unknown class Bowl");
    });
    engine.LoadScene("A");
    engine.Step();
    engine.LoadScene("Broken");
    engine.Step();
    EXPECT_EQ(engine.ActiveScene().Name(), "A");
    EXPECT_NE(engine.Find("a"), nullptr);
    EXPECT_EQ(engine.Find("half"), nullptr);
    EXPECT_TRUE(engine.Log().Contains("Scene 'Broken' was not loaded: unknown class Bowl"));
}

}  // namespace
