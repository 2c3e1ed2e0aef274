// The script player against a scene built in code: taps and drags go through the real
// pointer path to the objects' screen points, expectations read the log and the objects,
// and a failed action stops the script, naming its line.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "headless/ScriptPlayer.h"
#include "platform/ads/AdsSdk.h"
#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "safety/ParentalGate.h"
#include "support/EngineFixture.h"

using namespace platform;
using kitchen::Script;
using kitchen::ScriptPlayer;
using kitchen_test::AddBox;

namespace {

// Logs what the pointer and the back key do to it, drags its object along with the pointer
// and shows an object later on request.
class Probe : public Component {
public:
    // The strings given here are the names that the scene's events and InvokeLater use to reach
    // these methods, so a name changed here must also change in SetUp and in ShowLater.
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("Clicked", &Probe::Clicked);
        b.Method("Dragged", &Probe::Dragged);
        b.Method("Dropped", &Probe::Dropped);
        b.Method("ShowLater", &Probe::ShowLater);
        b.Method("Show", &Probe::Show);
        b.Method("Pressed", &Probe::Pressed);
        b.Method("Released", &Probe::Released);
        b.Method("Break", &Probe::Break);
    }
    // Reached by clicking Broken. The exception does not end the test: it turns up as a log line
    // naming Probe.Break, which the ContentErrors tests look for.
    void Break() { throw ContentError("the lid is missing"); }
    void Pressed() { _pressedAt = GetEngine().Time(); }
    void Released() {
        // Turns the held time into frames at 60 per second, rounding to the nearest so that small
        // errors in the time do not lose a frame: 1.5 seconds gives 90.
        GetEngine().Log().Write("held " + std::to_string(std::lround((GetEngine().Time() - _pressedAt) * 60)) +
                                " frames");
    }
    // Engine time of the last press, set by Pressed and read by Released.
    double _pressedAt = 0;
    // The object that Show activates. SetUp points it at Hidden, and Show uses it unchecked, so it
    // must be set before ShowLater is called.
    Ref<SceneObject> later;
    // Screen y grows downwards, so the smallest value is the highest point. It starts huge so that
    // the first drag position replaces it.
    float highestPointerY = 1e9f;  // smallest screen y the pointer reached while dragging
    void Clicked(SceneObject* o) { GetEngine().Log().Write("clicked " + o->Name()); }
    // Puts the object's centre at the pointer: the screen point is turned into a world point by
    // the main camera, and z is set to 0 so the object stays in the plane of the scene.
    void Dragged(SceneObject* o) {
        Vec2 p = GetEngine().PointerPosition();
        highestPointerY = std::min(highestPointerY, p.y);
        Vec3 w = MainCamera(GetEngine())->ScreenToWorld({p.x, p.y, 0});
        o->SetPosition({w.x, w.y, 0});
    }
    void Dropped(SceneObject* o) { GetEngine().Log().Write("dropped " + o->Name()); }
    // The half second is what the within tests rely on: a limit of 2 seconds sees Hidden appear, a
    // limit of 0.25 gives up before it does.
    void ShowLater() { InvokeLater("Show", 0.5f); }
    void Show() { later->SetActive(true); }
    // Writes a line for each update in which the key reads as down, so the number of lines shows
    // for how many frames it was pressed.
    void OnUpdate() override {
        if (GetEngine().BackKeyDown()) GetEngine().Log().Write("back pressed");
    }
};

// Builds a small kitchen scene for each test and runs scripts on it through Play. The trace and
// the screenshot list live here because the player itself is gone once Play returns.
class ScriptPlayerTest : public kitchen_test::EngineFixture {
protected:
    void SetUp() override {
        // Added before the scene is built, because the builder captures this pointer and gives it
        // to the Dancer's animator.
        const AnimationClip* spin = &engine.GetResources().AddAnimation("Spin");
        // Garden is only registered, not loaded. It gives the open action a scene to go to while
        // Kitchen is the active one.
        engine.Scenes().AddBuilder("Garden", [](Scene& s) { s.CreateObject("Gate"); });
        LoadBuilt("Kitchen", [spin](Scene& s) {
            s.CreateObject("Main Camera").AddComponent<Camera>();
            auto* probe = s.CreateObject("Probe").AddComponent<Probe>();
            auto& play = AddBox(s, "Play", {-4, 2, 0}, {2, 1});
            // The button passes itself as the argument, so the log names what was clicked:
            // "clicked Play".
            play.AddComponent<Button>()->onClick.Add(&probe->Object(), "Clicked", Value(&play));
            auto& egg = AddBox(s, "Egg", {-4, -2, 0});
            auto* pe = egg.AddComponent<PointerEvents>();
            pe->onDrag.Add(&probe->Object(), "Dragged", Value(&egg));
            pe->onEndDrag.Add(&probe->Object(), "Dropped", Value(&egg));
            auto& bowl = AddBox(s, "Bowl", {4, -2, 0}, {2, 2});
            // The pointer passes through the bowl. A tap on it therefore lands on nothing, and a
            // drop on it has to be judged by position.
            bowl.GetComponent<Image>()->raycastTarget = false;
            auto& shelf = s.CreateObject("Shelf");
            // Jar is inactive and a child of Shelf, so tests can look it up both by its bare name
            // and as Shelf/Jar, and find it although it is hidden.
            AddBox(s, "Jar", {0, 3, 0}, {1, 1}, &shelf).SetActive(false);
            auto& hidden = AddBox(s, "Hidden", {0, 0, 0});
            hidden.SetActive(false);
            probe->later.Reset(&hidden);
            auto& timer = AddBox(s, "Timer", {4, 2, 0});
            timer.AddComponent<Button>()->onClick.Add(&probe->Object(), "ShowLater");
            AddBox(s, "Broken", {-1, -2, 0}).AddComponent<Button>()->onClick.Add(&probe->Object(), "Break");
            // World x 40 falls at screen x 3520, beyond the right edge, so a tap on it must be
            // refused.
            AddBox(s, "Far", {40, 0, 0});
            auto& oven = AddBox(s, "Oven", {0, 2, 0}, {1, 1});
            auto* ope = oven.AddComponent<PointerEvents>();
            ope->onPointerDown.Add(&probe->Object(), "Pressed");
            ope->onPointerUp.Add(&probe->Object(), "Released");
            auto& label = s.CreateObject("Score");
            label.AddComponent<Text>()->text = "3 / 5";
            // A parental gate in front of the Video button: ten keys along the bottom, the tick
            // above them.
            auto& gateRoot = s.CreateObject("Gate");
            auto* gate = gateRoot.AddComponent<ParentalGate>();
            auto& panel = s.CreateObject("Panel", &gateRoot);
            gate->panel.Reset(&panel);
            gate->sum.Reset(s.CreateObject("Sum", &panel).AddComponent<Text>());
            for (int i = 0; i < 2; ++i)
                gate->typedLabels.emplace_back(
                    s.CreateObject("Typed" + std::to_string(i), &panel).AddComponent<Text>());
            for (int i = 0; i < 10; ++i) {
                // The keys are centred at x -4.5 to 4.5, one unit apart and 0.9 wide, which leaves
                // a gap of 0.1 so that a tap on one key cannot touch its neighbour.
                auto& key = AddBox(s, "Key" + std::to_string(i), {-4.5f + 1.0f * i, -4, 0}, {0.9f, 1}, &panel);
                // The key hands its own number to the gate: Key7 calls Digit with 7.
                key.AddComponent<Button>()->onClick.Add(&gateRoot, "Digit", Value(i));
                gate->keys.emplace_back(&key);
            }
            auto& tick = AddBox(s, "Tick", {0, -2.5f, 0}, {1, 1}, &panel);
            // The tick is held, not clicked, so press and release go to the gate as separate
            // events.
            auto* hold = tick.AddComponent<PointerEvents>();
            hold->onPointerDown.Add(&gateRoot, "HoldDown");
            hold->onPointerUp.Add(&gateRoot, "HoldUp");
            gate->holdButton.Reset(&tick);
            // Spans y -4.7 to -3.3 and x -5.5 to 5.5, which hides the whole row of keys (y -4.5 to
            // -3.5, x -4.95 to 4.95) but leaves the tick free, whose lower edge is at -3.
            auto& cover = AddBox(s, "Cover", {0, -4, 0}, {11, 1.4f}, &panel);  // shown by a test
            cover.AddComponent<Button>();
            cover.SetActive(false);
            // The gate starts closed. The answer-gate row in FailingLines depends on this, as it
            // expects the gate not to be open.
            panel.SetActive(false);
            auto& video = AddBox(s, "Video", {0, 4, 0});
            auto* gated = video.AddComponent<GatedButton>();
            // Clicking Video only calls Press. The line "clicked Video" comes from onPassed, so
            // its presence in the log shows that the gate was passed.
            gated->onPassed.Add(&probe->Object(), "Clicked", Value(&video));
            video.AddComponent<Button>()->onClick.Add(&video, "Press");
            auto* dancer = s.CreateObject("Dancer").AddComponent<Animator>();
            dancer->states = {spin};
            dancer->defaultState = "Spin";
        });
        // One preference of each type: integer, float and string. Row looks like a number but is
        // stored as text, so its leading zero matters.
        engine.Prefs().SetInt("Level_2", 1);
        engine.Prefs().SetFloat("SoundVolume", 0.5f);
        engine.Prefs().SetString("Row", "0110");
    }

    // Parses the text under the name test.txt and runs it with a fresh player on the fixture's
    // engine. Several calls in one test share the engine's state, and the trace keeps growing. The
    // parse check is an EXPECT because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    ScriptPlayer::Result Play(const std::string& text, ScriptPlayer::Options options = {}) {
        Script script;
        std::string error;
        EXPECT_TRUE(kitchen::ParseScript(text, "test.txt", script, error)) << error;
        // Must come before the options are moved into the player; a trace set by the caller is
        // replaced.
        options.trace = &trace;
        ScriptPlayer player(engine, std::move(options));
        auto result = player.Run(script);
        // Copied out now, because the player is destroyed when this method returns.
        shots = player.Screenshots();
        return result;
    }

    std::ostringstream trace;
    std::vector<std::string> shots;
};

TEST_F(ScriptPlayerTest, TapClicksThroughThePointerPath) {
    auto r = Play("tap Play\nexpect-log \"clicked Play\"\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(LogCount("clicked Play"), 1);
}

TEST_F(ScriptPlayerTest, DragCarriesTheObjectOntoTheTarget) {
    auto r = Play("drag Egg Bowl\nexpect-log \"dropped Egg\"\n");
    EXPECT_TRUE(r.ok) << r.message;
    Vec3 egg = engine.Find("Egg")->Position();
    // The egg's place comes from the pointer's screen point turned back into world units, so it is
    // compared with a tolerance.
    EXPECT_NEAR(egg.x, 4, 0.05);
    EXPECT_NEAR(egg.y, -2, 0.05);
    EXPECT_FALSE(LogHas("clicked Egg"));
}

TEST_F(ScriptPlayerTest, DragViaPassesOverThePointOnItsWay) {
    // Egg and Bowl lie on the lower half; Timer on the upper, where only a drag via it goes.
    auto* probe = engine.FindComponent<Probe>();
    auto r = Play("drag Egg via Timer to Bowl\nexpect-log \"dropped Egg\"\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_NEAR(engine.Find("Egg")->Position().x, 4, 0.05);
    // The highest point of the drag lies within one pixel of Timer's centre: the pointer went up
    // to it and not past it.
    EXPECT_NEAR(probe->highestPointerY, engine.ScreenPointOf(*engine.Find("Timer"))->y, 1.0);
}

TEST_F(ScriptPlayerTest, DragStepsSetHowManyFramesThePointerMoves) {
    // Only the difference is checked, so frames run before the script do not matter.
    long before = engine.FrameCount();
    auto r = Play("drag Egg Bowl steps 40\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(engine.FrameCount() - before, 42);  // press, 40 moves, release
}

TEST_F(ScriptPlayerTest, HoldKeepsThePointerDownForTheTime) {
    auto r = Play("hold Oven 1.5\n");
    EXPECT_TRUE(r.ok) << r.message;
    // 1.5 seconds at 60 frames per second is 90 frames between press and release, as measured by
    // the Probe and not by the player.
    EXPECT_TRUE(LogHas("held 90 frames"));
}

// The wait runs 12 more frames after the key press. A key left down would write further lines in
// them and the count would exceed 1.
TEST_F(ScriptPlayerTest, BackPressesTheBackKeyForOneFrame) {
    auto r = Play("back\nwait 0.2\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(LogCount("back pressed"), 1);
}

// The 1.5 seconds account for all 90 frames, so "wait 0" must add none.
TEST_F(ScriptPlayerTest, WaitStepsWholeFramesOfSimulatedTime) {
    long before = engine.FrameCount();
    auto r = Play("wait 1.5\nwait 0\n");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(engine.FrameCount() - before, 90);
}

// An inactive object is still found, by its path as well as by its bare name, which is what sets
// "inactive" apart from "no object".
TEST_F(ScriptPlayerTest, ObjectsAreFoundByNameOrScenePath) {
    auto r = Play("expect-inactive Shelf/Jar\nexpect-inactive Jar\nexpect-active Shelf\nexpect-active Play\n");
    EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(ScriptPlayerTest, WithinWaitsOnlyUntilTheExpectationHolds) {
    auto r = Play("tap Timer\nexpect-active Hidden within 2\n");
    EXPECT_TRUE(r.ok) << r.message;
    // Hidden appears half a second after the tap. Staying under 0.7 seconds shows that the step
    // ended then and did not use up its 2 seconds.
    EXPECT_LT(engine.Time(), 0.7);
}

// answer-gate reads each question, types the product on the keys and holds the tick, through
// the pointer: the gate passes and runs what it stood in front of.
TEST_F(ScriptPlayerTest, AnswerGateTypesTheRightAnswersUntilTheGatePasses) {
    auto r = Play("tap Video\nexpect-active Gate/Panel\nanswer-gate\nexpect-inactive Gate/Panel\n");
    ASSERT_TRUE(r.ok) << r.message << "\n" << LogText();
    EXPECT_EQ(LogCount("Parental gate passed"), 1);
    // Exactly one line: the first tap on Video only opened the gate, and passing it ran the action
    // once.
    EXPECT_EQ(LogCount("clicked Video"), 1);
    EXPECT_NE(trace.str().find("(the gate asks "), std::string::npos) << trace.str();
}

// A gate whose keys the pointer cannot reach stays open or closes unpassed; either
// way the step fails and what the gate stood in front of never runs.
TEST_F(ScriptPlayerTest, AnswerGateFailsWhenTheTapsDoNotPassTheGate) {
    // Cover is still inactive here, so it has to be looked up with the call that includes inactive
    // objects. Once shown, it takes the taps meant for the keys.
    engine.FindIncludingInactive("Cover")->SetActive(true);
    auto r = Play("tap Video\nanswer-gate\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "test.txt:2: answer-gate: the parental gate did not pass within 4 answers");
    // In this first case the player gives up after four answers and leaves the gate open, which
    // the second script below builds on.
    EXPECT_TRUE(engine.FindComponent<ParentalGate>()->IsOpen());

    // From now on a tap on the cover closes the gate, so the next attempt to type an answer shuts
    // it without passing.
    engine.FindIncludingInactive("Cover")->GetComponent<Button>()->onClick.Add(engine.Find("Gate"), "Close");
    r = Play("answer-gate\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "test.txt:1: answer-gate: the parental gate closed without passing");
    EXPECT_FALSE(LogHas("clicked Video"));
}

// Each script fails on its line 2; line 3 would log and must not run.
struct Failing {
    const char* line2;
    const char* why;
};

class FailingLines : public ScriptPlayerTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(FailingLines, StopTheScriptNamingTheLine) {
    auto r = Play(std::string("wait 0.1\n") + GetParam().line2 + "\ntap Play\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    // The message repeats the line as the parser kept it, so a row must be written without outer
    // blanks or a comment, or the texts would differ.
    EXPECT_EQ(r.message, std::string("test.txt:2: ") + GetParam().line2 + ": " + GetParam().why);
    EXPECT_FALSE(LogHas("clicked Play"));
}

// A missing object fails expect-inactive too; it does not count as inactive. An expected 1.5 does
// not match a stored integer 1, so the expected value is not cut down to the stored type. Messages
// show numbers bare and text in quotes, as with 1 and "0110".
INSTANTIATE_TEST_SUITE_P(
    Player, FailingLines,
    ::testing::Values(Failing{"expect-log \"never said\"", "no log line contains \"never said\""},
                      Failing{"expect-active Hidden", "\"Hidden\" is inactive"},
                      Failing{"expect-inactive Play", "\"Play\" is active"},
                      Failing{"expect-active Nobody", "no object \"Nobody\""},
                      Failing{"expect-inactive Nobody", "no object \"Nobody\""},
                      Failing{"tap Hidden", "\"Hidden\" is inactive"}, Failing{"tap Nobody", "no object \"Nobody\""},
                      Failing{"tap Far", "\"Far\" is off the screen at (3520, 360)"},
                      Failing{"drag Egg Nobody", "no object \"Nobody\" (the drag target)"},
                      Failing{"drag Egg via Nobody to Bowl", "no object \"Nobody\" (the point the drag passes)"},
                      Failing{"expect-pref Level_2 0", "\"Level_2\" holds 1"},
                      Failing{"expect-pref Level_2 1.5", "\"Level_2\" holds 1"},
                      Failing{"expect-pref SoundVolume 1", "\"SoundVolume\" holds 0.5"},
                      Failing{"expect-pref Row 0111", "\"Row\" holds \"0110\""},
                      Failing{"expect-pref Level_9 1", "no preference \"Level_9\""},
                      Failing{"expect-text Score \"4 / 5\"", "\"Score\" shows \"3 / 5\""},
                      Failing{"expect-text Play \"x\"", "\"Play\" has no Text"},
                      Failing{"answer-gate", "the parental gate is not open"},
                      Failing{"expect-scene Garden", "the active scene is \"Kitchen\""},
                      Failing{"expect-state Dancer Hop", "\"Dancer\" plays \"Spin\""},
                      Failing{"expect-state Play Spin", "\"Play\" has no Animator"},
                      Failing{"open Nowhere", "no scene \"Nowhere\" in the build list"}));

// A content error during a script fails it at the action it came in, naming the log line,
// unless the script expects it; a player that is not strict passes over it.
struct ContentErrorCase {
    const char* name;
    const char* script;
    bool strict;
    int failsAt;  // 0: passes
};

class ContentErrors : public ScriptPlayerTest, public ::testing::WithParamInterface<ContentErrorCase> {};

TEST_P(ContentErrors, FailTheScriptUnlessItExpectsThem) {
    const ContentErrorCase& c = GetParam();
    ScriptPlayer::Options options;
    options.strict = c.strict;
    auto r = Play(c.script, options);
    EXPECT_EQ(r.ok, c.failsAt == 0) << r.message;
    // Rows that pass end here, as they have no failure message to compare.
    if (c.failsAt == 0) return;
    EXPECT_EQ(r.line, c.failsAt);
    // The action is written out as "tap Broken", so a new failing row must fail at that same
    // action, though it may be on another line.
    EXPECT_EQ(r.message, "test.txt:" + std::to_string(c.failsAt) +
                             ": tap Broken: content error logged: Content error in Probe.Break on 'Probe': the lid is "
                             "missing");
    EXPECT_FALSE(LogHas("clicked Play")) << "the script stopped there";
}

INSTANTIATE_TEST_SUITE_P(
    Player, ContentErrors,
    ::testing::Values(
        ContentErrorCase{"Unexpected", "wait 0.1\ntap Broken\ntap Play\n", true, 2},
        ContentErrorCase{"ExpectedByALaterExpectLog", "tap Broken\nexpect-log \"the lid is missing\"\n", true, 0},
        ContentErrorCase{"Allowed", "allow-error \"lid is missing\"\ntap Broken\n", true, 0},
        ContentErrorCase{"AnotherErrorAllowed", "allow-error \"the oven is cold\"\ntap Broken\ntap Play\n", true, 2},
        ContentErrorCase{"NotStrict", "tap Broken\n", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The animator is checked before open, since Dancer exists only in Kitchen. The last expectation
// has no within, so the new scene must already be active when open is done.
TEST_F(ScriptPlayerTest, OpenLoadsABuildListSceneAndExpectationsReadTheSceneAndTheAnimator) {
    auto r = Play("expect-scene Kitchen\nexpect-state Dancer Spin\nopen Garden\nexpect-scene Garden\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(engine.ActiveScene().Name(), "Garden");
}

TEST_F(ScriptPlayerTest, PreferencesAndTextsMatchAsTheirOwnType) {
    // Level_2 is compared as an integer, SoundVolume as a float and Row as text, where 0110 has to
    // keep its leading zero.
    auto r = Play(
        "expect-pref Level_2 1\nexpect-pref SoundVolume 0.5\nexpect-pref Row 0110\n"
        "expect-text Score \"3 / 5\"\n");
    EXPECT_TRUE(r.ok) << r.message;
}

// The limit of 0.25 seconds runs out before Hidden appears at 0.5. The message then ends with the
// time waited, which failures without within do not have.
TEST_F(ScriptPlayerTest, WithinSaysHowLongItWaited) {
    auto r = Play("tap Timer\nexpect-active Hidden within 0.25\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "test.txt:2: expect-active Hidden within 0.25: \"Hidden\" is inactive (waited 0.25 s)");
}

// The ads verb scripts the stand-in SDK: here a rewarded video that fails to load, then one
// that loads and is closed before its reward.
TEST_F(ScriptPlayerTest, AdsLinesScriptTheNextLoadsAndShows) {
    AdsSettings fast;
    // Short frame counts, so that the Frames calls below are long enough for loading and showing
    // to finish.
    fast.fillAfterFrames = 1;
    fast.watchFrames = 2;
    engine.Ads().Configure(fast);
    RequestConfiguration child;
    child.tagForChildDirectedTreatment = child.tagForUnderAgeOfConsent = true;
    child.maxAdContentRating = MaxAdContentRating::G;
    engine.Ads().SetRequestConfiguration(child);
    auto video = engine.Ads().CreateRewardedAd("unit");
    int rewards = 0, closes = 0;
    video->onRewardEarned.Subscribe([&](AdObject&, const Reward&) { ++rewards; });
    video->onClosed.Subscribe([&](AdObject&, const AdEventArgs&) { ++closes; });

    // These lines show no ad themselves; they line up outcomes for later. The first load takes
    // fail, the second takes fill, and the show takes close-early.
    ASSERT_TRUE(Play("ads rewarded fail\nads rewarded fill\nads rewarded close-early\n").ok);
    video->LoadAd({});
    Frames(2);
    // The first load used up the scripted failure, so the same ad object can be loaded again and
    // succeed.
    EXPECT_FALSE(video->IsLoaded());
    video->LoadAd({});
    Frames(2);
    ASSERT_TRUE(video->IsLoaded());
    video->Show();
    Frames(5);
    // Closed once with no reward: leaving early must not count as having watched.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);
}

// The second line would fail, as there is no object called Nobody, so success shows that it was
// not run.
TEST_F(ScriptPlayerTest, StopEndsTheScriptWithSuccess) {
    auto r = Play("stop\nexpect-active Nobody\n");
    EXPECT_TRUE(r.ok);
}

TEST_F(ScriptPlayerTest, ScreenshotsGoToTheFolderThroughTheShooter) {
    std::vector<std::string> asked;
    ScriptPlayer::Options o;
    o.screenshotDir = "shots";
    // Stands in for the real shooter: it saves nothing, records the path it was asked for and
    // reports success.
    o.screenshot = [&](Engine&, const std::string& path, std::string&) {
        asked.push_back(path);
        return true;
    };
    auto r = Play("screenshot a.png\nscreenshot /tmp/b.png\n", o);
    EXPECT_TRUE(r.ok);
    // A relative name is placed in the screenshot folder, while an absolute path is used as it is.
    EXPECT_EQ(asked, (std::vector<std::string>{"shots/a.png", "/tmp/b.png"}));
    EXPECT_EQ(shots, asked);

    ScriptPlayer::Options failing;
    // No folder is set here, so the message names plain c.png. The text the shooter puts in error
    // becomes the end of the failure message.
    failing.screenshot = [](Engine&, const std::string&, std::string& error) {
        error = "disk full";
        return false;
    };
    r = Play("screenshot c.png\n", failing);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "test.txt:1: screenshot c.png: cannot save c.png: disk full");
}

TEST_F(ScriptPlayerTest, TraceNamesEachActionAndAPointerThatLandsElsewhere) {
    // The script's result is ignored on purpose: this test is about the trace, which numbers the
    // action by its line and notes that the pointer hit nothing, since the bowl is not a raycast
    // target.
    Play("tap Bowl\n");
    EXPECT_NE(trace.str().find("> 1: tap Bowl"), std::string::npos) << trace.str();
    EXPECT_NE(trace.str().find("lands on nothing, not \"Bowl\""), std::string::npos) << trace.str();
}

TEST_F(ScriptPlayerTest, ADropOnATargetThatTakesNoPressesIsNotNoted) {
    // The bowl takes no presses (raycastTarget off): the drop is found by the egg's position.
    auto r = Play("drag Egg Bowl\n");
    EXPECT_TRUE(r.ok) << r.message;
    // The shorter text "lands on" matches a note about nothing as well as one about another
    // object, so neither may appear.
    EXPECT_EQ(trace.str().find("lands on"), std::string::npos) << trace.str();
}

}  // namespace
