// Listeners added to and removed from a scene event at run time, raised in one order with the
// scene's bindings.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Reaches the running test's trace from Target's methods and from the captureless function in the
// case table, which have no fixture to refer to. It is set only between SetUp and TearDown.
std::vector<std::string>* gTrace = nullptr;

class Target : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("Hit", &Target::Hit);
        b.Method("Count", &Target::Count);
        b.Method("Fail", &Target::Fail);
    }
    std::string label = "t";
    void Hit() { gTrace->push_back(label + ".Hit"); }
    void Count(int n) { gTrace->push_back(label + ".Count" + std::to_string(n)); }
    // The text after the colon in the expected log line comes from here; the raise itself has to
    // supply the class, method and object.
    void Fail() { throw ContentError("no Lid"); }
};

class Raiser : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Field("onDone", &Raiser::onDone);
    }
    SceneEvent onDone;
};

// Each test starts with two targets and one event that has no listeners. The pointers a, b and
// event do not own anything: they point into components of the scene loaded by SetUp, so a must
// not be used after object A is gone.
class SceneEventListeners : public kitchen_test::EngineFixture {
protected:
    std::vector<std::string> trace;
    Target* a = nullptr;
    Target* b = nullptr;
    SceneEvent* event = nullptr;

    void SetUp() override {
        gTrace = &trace;
        LoadBuilt("Events", [](Scene& s) {
            s.CreateObject("A").AddComponent<Target>()->label = "a";
            s.CreateObject("B").AddComponent<Target>()->label = "b";
            s.CreateObject("Raiser").AddComponent<Raiser>();
        });
        a = engine.Find("A")->GetComponent<Target>();
        b = engine.Find("B")->GetComponent<Target>();
        event = &engine.FindComponent<Raiser>()->onDone;
    }
    // The trace is a member of the fixture and ends with it, so the global pointer must not
    // outlast the test.
    void TearDown() override { gTrace = nullptr; }
    // Makes a listener that writes a fixed word. The word is captured by value because the
    // listener runs long after this call has returned.
    std::function<void()> Note(std::string what) {
        return [this, what] { trace.push_back(what); };
    }
};

TEST_F(SceneEventListeners, BindingsAndListenersRunInTheOrderTheyWereAdded) {
    event->Add(engine.Find("A"), "Hit");  // as a scene file binds it
    event->AddListener(Note("fn"));
    event->AddListener([this](const Value& v) { trace.push_back("value" + v.ToString()); });
    event->AddListener(*b, "Count");
    event->AddListener(*b, "Count", Value(7));
    event->Add(engine.Find("B"), "Hit");
    // The raised 3 goes to the listeners that have no argument of their own: the function taking a
    // Value and the first Count. The second Count keeps its 7, and Hit, which takes nothing, runs
    // without it.
    event->Raise(Value(3));
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Hit", "fn", "value3", "b.Count3", "b.Count7", "b.Hit"}));
}

// One method is held in the binding itself and more beside it: one, two and three components
// that have the method are each called, in the order of the object's components.
TEST_F(SceneEventListeners, ABindingCallsEveryComponentOfItsTargetThatHasTheMethodInTheirOrder) {
    for (int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        trace.clear();
        auto& c = engine.CreateObject("C" + std::to_string(count));
        std::vector<std::string> want, wantCounts;
        // Puts several components of one class on one object and tells them apart by label only.
        // Their order of adding is the order in which the calls are expected.
        for (int i = 1; i <= count; ++i) {
            std::string label = "c" + std::to_string(i);
            c.AddComponent<Target>()->label = label;
            want.push_back(label + ".Hit");
            wantCounts.push_back(label + ".Count2");
        }
        // One binding finishes with all components before the next begins. For two components the
        // trace is c1.Hit, c2.Hit, c1.Count2, c2.Count2.
        want.insert(want.end(), wantCounts.begin(), wantCounts.end());
        // The event lives through all three rounds. Without this, the bindings to the objects of
        // earlier rounds would run again and add to the trace.
        event->Clear();
        event->Add(&c, "Hit");
        event->Add(&c, "Count", Value(2));
        event->Raise();
        EXPECT_EQ(trace, want);
    }
}

TEST_F(SceneEventListeners, RemovedListenersAreNotCalledAndRemovingTwiceIsRefused) {
    auto first = event->AddListener(Note("first"));
    auto second = event->AddListener(*a, "Hit");
    auto third = event->AddListener(Note("third"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(event->RemoveListener(second));
    EXPECT_FALSE(event->RemoveListener(second));
    // Zero is not the id of a listener here, so asking to remove it must be refused like the id
    // already used.
    EXPECT_FALSE(event->RemoveListener(0));
    event->Raise();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "third"}));
    event->Clear();
    EXPECT_FALSE(event->RemoveListener(third)) << "Clear took the listeners away too";
    trace.clear();
    event->Raise();
    EXPECT_TRUE(trace.empty());
}

struct DuringRaise {
    const char* what;
    // Given the event and the ids of the listeners "one", "two", "three" in that order; the
    // first listener runs it.
    std::function<void(SceneEvent&, std::vector<SceneEvent::ListenerId>&)> act;
    // What the trace holds after the raise in which the change is first made, and after a second
    // raise with the trace emptied in between.
    std::vector<std::string> firstRaise, secondRaise;
};

class ChangedWhileRaising : public SceneEventListeners, public ::testing::WithParamInterface<DuringRaise> {};

TEST_P(ChangedWhileRaising, TakesEffectAtOnceForRemovalsAndNextRaiseForAdditions) {
    std::vector<SceneEvent::ListenerId> ids;
    // Captures ids by reference, since the list is still being filled when this listener is added.
    // By the first raise it holds all three ids, in the order that the cases index them.
    ids.push_back(event->AddListener([&] {
        trace.push_back("one");
        // The trace is emptied between the raises, so the change is made again in the second raise
        // if this listener is still there. In AddOne that adds another listener during the second
        // raise, which is not called yet; hence a single "added" in the expected list.
        if (trace.size() == 1) GetParam().act(*event, ids);
    }));
    ids.push_back(event->AddListener(Note("two")));
    ids.push_back(event->AddListener(*a, "Hit"));
    event->Raise();
    EXPECT_EQ(trace, GetParam().firstRaise);
    trace.clear();
    event->Raise();
    EXPECT_EQ(trace, GetParam().secondRaise);
}

// RemoveItself and ClearAll take away the listener that is running at that moment. The raise must
// still go on properly: "two" and a.Hit follow in the first case, and nothing follows in the
// second.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedWhileRaising,
    ::testing::Values(DuringRaise{"RemoveALaterFunction",
                                  [](SceneEvent& e, auto& ids) { e.RemoveListener(ids[1]); },
                                  {"one", "a.Hit"},
                                  {"one", "a.Hit"}},
                      DuringRaise{"RemoveALaterMethod",
                                  [](SceneEvent& e, auto& ids) { e.RemoveListener(ids[2]); },
                                  {"one", "two"},
                                  {"one", "two"}},
                      DuringRaise{"RemoveItself",
                                  [](SceneEvent& e, auto& ids) { e.RemoveListener(ids[0]); },
                                  {"one", "two", "a.Hit"},
                                  {"two", "a.Hit"}},
                      DuringRaise{"AddOne",
                                  [](SceneEvent& e, auto&) { e.AddListener([] { gTrace->push_back("added"); }); },
                                  {"one", "two", "a.Hit"},
                                  {"one", "two", "a.Hit", "added"}},
                      DuringRaise{"ClearAll", [](SceneEvent& e, auto&) { e.Clear(); }, {"one"}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SceneEventListeners, ListenersEndWithTheirComponentAndFailuresStopOnlyThemselves) {
    event->AddListener(*a, "Fail");
    event->AddListener(*b, "Hit");
    event->AddListener(*a, "Hit");
    Target* owner = a;
    // The function holds a bare pointer, which the event cannot see. Passing the component as the
    // second argument ties the listener to it, so the listener ends when the component does.
    event->AddListener([owner] { owner->Hit(); }, owner);  // would read a freed component unowned
    event->Raise();
    // Fail comes first and throws, so the three entries show that the later listeners still ran.
    // The two a.Hit entries are the method listener and the owned function.
    EXPECT_EQ(trace, (std::vector<std::string>{"b.Hit", "a.Hit", "a.Hit"}));
    EXPECT_TRUE(LogHasFragment("Target.Fail on 'A': no Lid"));
    engine.Destroy(engine.Find("A"));
    // Destroy takes effect at the end of the frame, so one frame must pass before the listeners of
    // A are expected to be gone.
    Frames(1);
    trace.clear();
    event->Raise();
    EXPECT_EQ(trace, (std::vector<std::string>{"b.Hit"}));
}

TEST_F(SceneEventListeners, AnUnknownMethodOrAnArgumentThatDoesNotFitIsRefusedWhenAdded) {
    EXPECT_THROW(event->AddListener(*a, "Jump"), ContentError);
    try {
        event->AddListener(*a, "Count", Value("three"));
        // Records the failure without leaving the test, so the checks below still run.
        ADD_FAILURE() << "a string for an int was taken";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "listener on 'A': Target.Count takes int, given string");
    }
    EXPECT_NO_THROW(event->AddListener(*a, "Count", Value(2)));
    EXPECT_TRUE(event->RemoveListener(event->AddListener(*a, "Count", Value(2))));
    // Hit takes no argument, so a fixed one is refused rather than dropped, although a raised
    // value may reach the same method without harm.
    EXPECT_THROW(event->AddListener(*a, "Hit", Value(1)), ContentError);
    // An empty function is refused when it is added, where the caller can be seen, and not at the
    // next raise.
    EXPECT_THROW(event->AddListener(std::function<void()>()), ContentError);
    EXPECT_EQ(event->Count(), 1u) << "only the one that fits was added";
}

TEST_F(SceneEventListeners, AButtonsClickReachesItsListenersThroughThePointer) {
    LoadBuilt("Button", [](Scene& s) { kitchen_test::AddBox(s, "Go", {0, 0, 0}, {2, 1}).AddComponent<Button>(); });
    auto* button = engine.FindComponent<Button>();
    auto id = button->onClick.AddListener(Note("clicked"));
    // Goes through a tap on the button's object instead of raising onClick directly, so the path
    // from the pointer to the event is covered too.
    Tap(button->Object());
    EXPECT_EQ(trace, (std::vector<std::string>{"clicked"}));
    button->onClick.RemoveListener(id);
    Tap(button->Object());
    // The trace was not emptied, so the single entry from the first tap shows that the second tap
    // added nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"clicked"}));
}

}  // namespace
