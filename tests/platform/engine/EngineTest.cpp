// Program run, object lifecycle, references, the content-error boundary and program statics.
#include <gtest/gtest.h>

#include "platform/components/AudioChannel.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/SceneEvent.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Records its hooks into a shared trace.
class Recorder : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Field("label", &Recorder::label);
        b.Method("Ping", &Recorder::Ping);
        b.Method("Take", &Recorder::Take);
    }
    // One list for all recorders, so the order of hooks across objects can be checked. It is null
    // in tests that use a Recorder without a trace, such as the binding mismatches, and Note then
    // writes nothing.
    static inline std::vector<std::string>* trace = nullptr;
    // A label set on the result of AddComponent is in time for scene content, whose creation hooks
    // wait until the build is done. On an object made at run time the hooks have already run
    // inside AddComponent, so their entries carry "r".
    std::string label = "r";
    void Note(const std::string& what) {
        if (trace) trace->push_back(label + ":" + what);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Ping() { Note("ping"); }
    void Take(int n) { Note("take" + std::to_string(n)); }
};

class Thrower : public Component {
public:
    void OnStart() override { throw ContentError("missing Bowl"); }
};

class LifecycleTest : public kitchen_test::EngineFixture {
protected:
    std::vector<std::string> trace;
    void SetUp() override { Recorder::trace = &trace; }
    void TearDown() override { Recorder::trace = nullptr; }
    // Leaves out each entry that contains the given text anywhere, label included. The tests use
    // it to drop "update", whose count depends on how many frames ran.
    std::vector<std::string> Without(const std::string& hook) {
        std::vector<std::string> out;
        for (auto& t : trace)
            if (t.find(hook) == std::string::npos) out.push_back(t);
        return out;
    }
};

TEST_F(LifecycleTest, SceneContentGetsCreateAndEnableAfterBuildThenStartThenUpdate) {
    LoadBuilt("S", [](Scene& s) {
        s.CreateObject("a").AddComponent<Recorder>()->label = "a";
        s.CreateObject("b").AddComponent<Recorder>()->label = "b";
    });
    Frames(1);
    // Hooks go object by object for create and enable, then in rounds for start and update. There
    // are two rounds of updates for one requested frame because loading the scene has already run
    // one.
    std::vector<std::string> want{"a:create", "a:enable", "b:create", "b:enable", "a:start",
                                  "b:start",  "a:update", "b:update", "a:update", "b:update"};
    EXPECT_EQ(trace, want);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnlyWhenActivated) {
    LoadBuilt("S", [](Scene& s) {
        auto& parent = s.CreateObject("parent");
        // Switched off while the scene is being built, so the child is inactive through its parent
        // and gets no hook at loading, not even create.
        parent.SetActive(false);
        s.CreateObject("child", &parent).AddComponent<Recorder>();
    });
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(engine.Find("parent"), nullptr);
    SceneObject* parent = engine.FindIncludingInactive("parent");
    ASSERT_NE(parent, nullptr);
    parent->SetActive(true);
    // Checked before a frame has run: SetActive itself calls the two hooks that were held back.
    EXPECT_EQ(trace, (std::vector<std::string>{"r:create", "r:enable"}));
    Frames(1);
    parent->SetActive(false);
    EXPECT_EQ(trace.back(), "r:disable");
}

TEST_F(LifecycleTest, RuntimeObjectHooksRunAtOnceAndStartNextFrame) {
    LoadBuilt("S", [](Scene&) {});
    auto& obj = engine.CreateObject("late");
    obj.AddComponent<Recorder>();
    // Looks at the trace before the next frame, which shows that both hooks ran inside
    // AddComponent.
    EXPECT_EQ(trace, (std::vector<std::string>{"r:create", "r:enable"}));
    Frames(1);
    EXPECT_EQ(trace[2], "r:start");
}

TEST_F(LifecycleTest, DestroyEndsReferencesAtEndOfFrame) {
    LoadBuilt("S", [](Scene& s) { s.CreateObject("x").AddComponent<Recorder>(); });
    SceneObject* x = engine.Find("x");
    Ref<SceneObject> ref(x);
    Ref<Recorder> comp(x->GetComponent<Recorder>());
    engine.Destroy(x);
    // Destroy only marks the object. Code that runs later in the same frame can still use it
    // through its references.
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    // Start is in the list because the frame run by loading came before the destroy. Disable
    // precedes destroy.
    EXPECT_EQ(Without("update"),
              (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:disable", "r:destroy"}));
    // Using a reference whose target is gone raises a content error, which the engine can catch
    // and log like any other, instead of reaching freed memory.
    EXPECT_THROW(comp->Ping(), ContentError);
}

TEST_F(LifecycleTest, ContentErrorInOneHookIsLoggedAndOthersRun) {
    LoadBuilt("S", [](Scene& s) {
        // Created before the good object, so its failure comes first and would keep the recorder
        // from starting if it ended the round.
        s.CreateObject("bad").AddComponent<Thrower>();
        s.CreateObject("good").AddComponent<Recorder>();
    });
    Frames(2);
    EXPECT_TRUE(LogHas("Content error in Thrower.OnStart on 'bad': missing Bowl")) << LogText();
    EXPECT_EQ(trace.back(), "r:update");
}

// Moves its object to the persistent scene from its creation hook, as the managers that live
// for the whole run do.
class Keeper : public Recorder {
public:
    void OnCreate() override {
        Recorder::OnCreate();
        // Takes the object out of the scene while that scene is still handing out creation hooks.
        // The walk over its objects must cope with the list changing under it.
        GetEngine().KeepAcrossLoads(&Object());
    }
};

TEST_F(LifecycleTest, ObjectMovedAwayInItsCreationHookDoesNotHideItsSiblings) {
    LoadBuilt("S", [](Scene& s) {
        s.CreateObject("keeper").AddComponent<Keeper>()->label = "k";
        s.CreateObject("next").AddComponent<Recorder>()->label = "n";
    });
    // No frame is requested here; the start entries come from the frame that loading runs. The
    // kept object gets its enable and start as usual in its new scene.
    EXPECT_EQ(Without("update"),
              (std::vector<std::string>{"k:create", "k:enable", "n:create", "n:enable", "k:start", "n:start"}));
    EXPECT_EQ(engine.Find("keeper")->GetScene(), &engine.Director().Persistent());
}

TEST_F(LifecycleTest, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    LoadBuilt("S", [](Scene&) {});
    auto& dup = engine.CreateObject("duplicate");
    dup.AddComponent<Recorder>();
    engine.Destroy(&dup);
    Frames(1);
    // The whole trace is compared, unfiltered, so it also shows that no update ran. An object that
    // was enabled still gets its disable and destroy.
    EXPECT_EQ(trace, (std::vector<std::string>{"r:create", "r:enable", "r:disable", "r:destroy"}));
}

// --- Delayed calls ---------------------------------------------------------------------------

TEST_F(LifecycleTest, DelayedCallsFireInTimeOrderThenRequestOrder) {
    LoadBuilt("S", [](Scene& s) {
        s.CreateObject("a").AddComponent<Recorder>()->label = "a";
        s.CreateObject("b").AddComponent<Recorder>()->label = "b";
    });
    auto* a = engine.Find("a")->GetComponent<Recorder>();
    auto* b = engine.Find("b")->GetComponent<Recorder>();
    trace.clear();
    // Requested first for the same time as the next call, though its object comes second in the
    // scene. Its place before a:ping therefore shows the order of requests, not of objects.
    b->InvokeLater("Take", 0.5f, Value(2));
    a->InvokeLater("Ping", 0.5f);
    a->InvokeLater("Take", 0.25f, Value(1));
    // The waits add up to 0.2, 0.3 and 0.55 seconds. Nothing is due at the first check, the call
    // for 0.25 has run by the second, and both calls for 0.5 by the third.
    Seconds(0.2f);
    EXPECT_TRUE(Without("update").empty());
    Seconds(0.1f);
    EXPECT_EQ(Without("update"), (std::vector<std::string>{"a:take1"}));
    Seconds(0.25f);
    EXPECT_EQ(Without("update"), (std::vector<std::string>{"a:take1", "b:take2", "a:ping"}));
}

TEST_F(LifecycleTest, UnknownMethodIsReportedWhereScheduledAndCallsEndWithComponent) {
    LoadBuilt("S", [](Scene& s) { s.CreateObject("a").AddComponent<Recorder>(); });
    auto* a = engine.Find("a")->GetComponent<Recorder>();
    // An unknown name is logged and does not throw, so the calls below still run.
    a->InvokeLater("Nope", 0.1f);
    EXPECT_TRUE(LogHas("InvokeLater: Recorder has no method 'Nope'"));
    a->InvokeLater("Ping", 0.1f);
    EXPECT_TRUE(a->IsInvoking("Ping"));
    engine.Destroy(&a->Object());
    trace.clear();
    // Waits well past the 0.1 seconds of the pending Ping. Its absence from the trace shows that
    // the call ended with its component.
    Seconds(0.5f);
    EXPECT_EQ(Without("update"), (std::vector<std::string>{"r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, WrongArgumentTypeIsAContentErrorWhenScheduled) {
    LoadBuilt("S", [](Scene& s) { s.CreateObject("a").AddComponent<Recorder>(); });
    auto* rec = engine.Find("a")->GetComponent<Recorder>();
    // Guard catches the content error and logs it under the name given here, so the test can go on
    // to check that nothing was scheduled.
    engine.Guard("the caller", [&] { rec->InvokeLater("Take", 0, Value("three")); });
    EXPECT_TRUE(LogHas("Content error in the caller: InvokeLater: Recorder.Take takes int, given string")) << LogText();
    EXPECT_FALSE(rec->IsInvoking("Take")) << "nothing is scheduled";
}

// A binding made in code is checked when it is added, as a scene file's binding is when the
// scene loads; the message names the class, the method and both types.
struct MismatchCase {
    const char* method;
    Value arg;
    // The full text of the error, compared exactly and not by parts.
    const char* error;
};

class BindingMismatchTest : public kitchen_test::EngineFixture, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(BindingMismatchTest, IsRefusedWhenAdded) {
    LoadBuilt("S", [](Scene& s) { s.CreateObject("a").AddComponent<Recorder>(); });
    SceneEvent event;
    try {
        event.Add(engine.Find("a"), GetParam().method, GetParam().arg);
        // Returns from the test, so the check for an empty event below is reached only after a
        // refusal.
        FAIL() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().error);
    }
    EXPECT_TRUE(event.Empty());
}

// Values are not converted between types: true is no int and 1 is no bool. SetActive belongs to
// the object and not to a component, so the last case shows that a binding can reach the object's
// own methods and checks them in the same way.
INSTANTIATE_TEST_SUITE_P(
    Reflection, BindingMismatchTest,
    ::testing::Values(MismatchCase{"Take", Value("three"), "binding on 'a': Recorder.Take takes int, given string"},
                      MismatchCase{"Take", Value(true), "binding on 'a': Recorder.Take takes int, given bool"},
                      MismatchCase{"SetActive", Value(1),
                                   "binding on 'a': SceneObject.SetActive takes bool, given int"}));

// --- Program statics -------------------------------------------------------------------------

RunStatic<int> gLevelNo(1);

TEST(ProgramStatics, NewEngineResetsThem) {
    {
        Engine first;
        gLevelNo = 7;
        EXPECT_EQ(gLevelNo.Get(), 7);
    }
    // The first engine is gone by now, yet the static would keep its 7. The value 1 given at its
    // definition is expected once this engine exists.
    Engine second;
    EXPECT_EQ(gLevelNo.Get(), 1);
}

}  // namespace

namespace {

TEST(AudioChannelList, FollowsChannelsAsTheyComeAndGo) {
    Engine engine;
    auto& a = engine.CreateObject("a");
    auto* first = a.AddComponent<AudioChannel>();
    auto& b = engine.CreateObject("b");
    auto* second = b.AddComponent<AudioChannel>();
    EXPECT_EQ(engine.AudioChannels(), (std::vector<AudioChannel*>{first, second}));
    // Ends one channel by destroying the component alone and the other by destroying its whole
    // object. Both ways must take it off the list.
    engine.Destroy(first);
    engine.Destroy(&b);
    // Destruction happens at the end of a frame, so one step is needed before the list can be
    // empty.
    engine.Step();
    EXPECT_TRUE(engine.AudioChannels().empty());
}

}  // namespace

namespace {

// A long session keeps a bounded number of recent log lines; the sink sees every line.
TEST(DebugLogBound, KeepsTheRecentLinesWithinItsBoundAndSendsEveryLineToTheSink) {
    DebugLog log;
    long seen = 0;
    log.SetSink([&](const std::string&) { ++seen; });
    // Goes well past the bound, and the extra 7 keeps the last line from falling on an exact
    // multiple of it.
    const long written = 3 * static_cast<long>(DebugLog::kMaxLines) + 7;
    for (long i = 0; i < written; ++i) log.Write("line " + std::to_string(i));
    EXPECT_EQ(seen, written);
    EXPECT_LE(log.Lines().size(), DebugLog::kMaxLines);
    // Old lines may be dropped many at a time, but at least half of the bound must remain to read.
    EXPECT_GE(log.Lines().size(), DebugLog::kMaxLines / 2);
    EXPECT_EQ(log.Lines().back(), "line " + std::to_string(written - 1));
    EXPECT_EQ(log.Lines().front(), "line " + std::to_string(log.Dropped()));
    EXPECT_EQ(log.Dropped() + static_cast<long>(log.Lines().size()), written);
}

}  // namespace
