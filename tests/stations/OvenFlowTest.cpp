// The oven flow the baking stations share: a whole bake in phase order, every step outside its
// phase changing nothing, and a step that lacks a part (or the sound manager) stopping with a
// message that names the field before anything changes.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/components/Image.h"
#include "platform/core/ContentError.h"
#include "stations/OvenFlow.h"
#include "support/EngineFixture.h"

using namespace platform;
using station_kit::OvenCycle;
using station_kit::StepSound;
using Phase = OvenCycle::Phase;

namespace {

// Drives OvenFlow directly, without pointer events, through a small station component. SetUp
// builds the scene and fills the station's fields; Flow() wraps those fields in a new OvenFlow for
// a call, so the phase lives on in the station's cycle and the carried item in its drag. Run()
// plays one step, and Active() takes a snapshot of the active flags that tests compare before and
// after, along with the phase. Tests that start mid-bake jump there with cycle.MoveTo and leave
// the objects as SetUp set them.
constexpr float kBake = 2;
constexpr float kRadius = 1;

class TestOven : public Component {
public:
    // The missing-part messages carry these field names, and the full bar finds OnFull by its
    // string, so renaming an entry breaks the expected texts or the end of the bake.
    static void Bind(ClassBuilder<TestOven>& b) {
        b.Field("Hand", &TestOven::Hand);
        b.Field("Closed", &TestOven::Closed);
        b.Field("Open", &TestOven::Open);
        b.Field("Dish", &TestOven::Dish);
        b.Field("Inside", &TestOven::Inside);
        b.Field("Cooked", &TestOven::Cooked);
        b.Field("Loader", &TestOven::Loader);
        b.Field("Bar", &TestOven::Bar);
        b.Field("Baked", &TestOven::Baked);
        b.Field("Place", &TestOven::Place);
        b.Field("Next", &TestOven::Next);
        b.Method("OnFull", &TestOven::OnFull);
    }
    Ref<SceneObject> Hand, Closed, Open, Dish, Inside, Cooked, Loader, Bar, Baked, Place, Next;
    station_kit::PickUpDrag drag;
    // Has to outlive the flow: Flow() makes a new OvenFlow for a call, and the phase reached by
    // one step is what the next one checks.
    OvenCycle cycle;
    // None lets a bake run in this scene, which has no SettingsManager; two missing-part cases
    // switch to Click or Drop so that the step asks for one.
    StepSound sound = StepSound::None;

    // Reads the fields as they are now, so a part nulled or a sound changed after SetUp takes
    // effect on the next step. The parts are addresses of the Ref fields, not of the objects, so
    // an empty Ref is still handed over and can be reported.
    station_kit::OvenFlow Flow() {
        station_kit::OvenParts p;
        p.hand = &Hand;
        p.closed = &Closed;
        p.open = &Open;
        p.loader = &Loader;
        p.bar = &Bar;
        p.dropRadius = kRadius;
        p.tapSound = p.inSound = p.outSound = sound;
        p.offered = p.tapHintFrom = &Dish;
        p.tapHintTo = p.bakedHintFrom = &Closed;
        // One list serves both ends of the bake: DishIn shows Inside and BarFull hides it again.
        p.showInside = p.hideWhenBaked = {&Inside};
        p.cooked = &Cooked;
        p.cookedFadeSeconds = p.bakeSeconds = kBake;
        p.onFull = "OnFull";
        p.bakedDraggable = &Baked;
        p.bakedHintTo = p.place = &Place;
        p.showServed = {&Next};
        return {*this, cycle, std::move(p)};
    }
    // Reached by name when the bar fills during Seconds(); Run(Step::BarFull) goes to the flow
    // directly instead.
    void OnFull() { Flow().BarFull(); }
};

enum class Step { Tap, DishIn, BarFull, DishOut };

class OvenFlowTest : public kitchen_test::EngineFixture {
public:
    TestOven* oven = nullptr;
    std::map<std::string, SceneObject*> obj;

    // Also called by hand between the missing-part cases. It loads a new scene and overwrites oven
    // and every entry of obj, so no test goes on using a pointer into the former scene.
    void SetUp() override {
        LoadBuilt("Oven", [this](Scene& s) {
            auto& layer = s.CreateObject("Layer");
            oven = s.CreateObject("Station").AddComponent<TestOven>();
            // Records the part twice: in the station's field, which a case may spoil, and in obj,
            // through which the tests still reach the object. The Image matters at least for
            // Cooked, which the flow rejects without one.
            auto make = [&](const char* name, Ref<SceneObject>& field, Vec3 at, bool active) {
                SceneObject& o = s.CreateObject(name);
                o.AddComponent<Image>();
                o.SetPosition(at);
                o.SetActive(active);
                field = &o;
                obj[name] = &o;
            };
            make("Hand", oven->Hand, {0, 0, 0}, true);
            make("Closed", oven->Closed, {5, 0, 0}, true);
            make("Open", oven->Open, {5, 0, 0}, false);
            make("Dish", oven->Dish, {-5, 0, 0}, true);
            make("Inside", oven->Inside, {5, 0, 0}, false);
            make("Cooked", oven->Cooked, {5, 0, 0}, false);
            make("Loader", oven->Loader, {0, 3, 0}, false);
            make("Bar", oven->Bar, {0, 3, 0}, true);
            make("Baked", oven->Baked, {5, 0, 0}, true);
            make("Place", oven->Place, {-5, -3, 0}, true);
            make("Next", oven->Next, {4, -3, 0}, false);
            obj["Layer"] = &layer;
        });
    }

    // Drags `item` (with id) to `to` and leaves it there for the drop step.
    void Carry(SceneObject& item, int id, const SceneObject& to) {
        oven->drag.Begin(item, id, *obj["Layer"]);
        item.SetPosition(to.Position());
    }
    // Runs one step the way the station's handler would.
    bool Run(Step step) {
        // Tap and BarFull yield true whether or not they did anything; only the result of the two
        // drops says if the step acted.
        switch (step) {
            case Step::Tap:
                oven->Flow().Tap();
                return true;
            case Step::DishIn:
                // The item and target come from obj, not from the station's fields, so a nulled
                // field is met by the flow and not by this helper.
                Carry(*obj["Dish"], 0, *obj["Closed"]);
                return oven->Flow().DishIn(oven->drag);
            case Step::BarFull:
                oven->Flow().BarFull();
                return true;
            case Step::DishOut:
                Carry(*obj["Baked"], 1, *obj["Place"]);
                return oven->Flow().DishOut(oven->drag);
        }
        return false;
    }

    std::map<std::string, bool> Active() {
        std::map<std::string, bool> active;
        for (auto& [name, o] : obj) active[name] = o->ActiveSelf();
        return active;
    }
};

TEST_F(OvenFlowTest, ABakeRunsTapDishInBarFullDishOut) {
    // No MoveTo first: a new cycle must already be in Closed, the phase in which a tap counts.
    Run(Step::Tap);
    EXPECT_EQ(oven->cycle.Current(), Phase::Open);
    EXPECT_TRUE(obj["Open"]->ActiveSelf());
    EXPECT_FALSE(obj["Closed"]->ActiveSelf());

    EXPECT_TRUE(Run(Step::DishIn));
    EXPECT_EQ(oven->cycle.Current(), Phase::Baking);
    EXPECT_FALSE(obj["Dish"]->ActiveSelf());
    EXPECT_TRUE(obj["Closed"]->ActiveSelf());
    EXPECT_TRUE(obj["Inside"]->ActiveSelf());
    EXPECT_TRUE(obj["Loader"]->ActiveSelf());
    // Ends the dish's drag, since DishOut later begins another with Baked on the same PickUpDrag.
    oven->drag.ReturnHome();

    // With kBake = 2 this stops at 1 second; the next wait adds 1.1, so 2.1 seconds have passed
    // and the small surplus carries the bar past its end.
    Seconds(kBake / 2);
    EXPECT_EQ(oven->cycle.Current(), Phase::Baking) << "the bar is not full yet";
    Seconds(kBake / 2 + 0.1f);
    EXPECT_EQ(oven->cycle.Current(), Phase::Baked) << "the full bar calls OnFull by name";
    EXPECT_FALSE(obj["Loader"]->ActiveSelf());
    EXPECT_FALSE(obj["Inside"]->ActiveSelf());
    EXPECT_TRUE(obj["Open"]->ActiveSelf());

    EXPECT_TRUE(Run(Step::DishOut));
    EXPECT_EQ(oven->cycle.Current(), Phase::Served);
    EXPECT_FALSE(obj["Baked"]->ActiveSelf());
    EXPECT_TRUE(obj["Next"]->ActiveSelf());
}

TEST_F(OvenFlowTest, EachStepOutsideItsPhaseChangesNothing) {
    const std::map<Step, Phase> own = {{Step::Tap, Phase::Closed},
                                       {Step::DishIn, Phase::Open},
                                       {Step::BarFull, Phase::Baking},
                                       {Step::DishOut, Phase::Baked}};
    for (auto [step, ownPhase] : own) {
        // Four steps against six phases, less each step's own, gives 20 pairs. Waiting and Served
        // belong to no step, so all four must be refused there.
        for (Phase phase : {Phase::Waiting, Phase::Closed, Phase::Open, Phase::Baking, Phase::Baked, Phase::Served}) {
            if (phase == ownPhase) continue;
            oven->cycle.MoveTo(phase);
            // Taken anew for each pair and before Run, so it also covers the carrying that comes
            // before a drop.
            const auto before = Active();
            const bool acted = Run(step);
            if (step == Step::DishIn || step == Step::DishOut) {
                EXPECT_FALSE(acted);
                oven->drag.ReturnHome();
            }
            EXPECT_EQ(Active(), before) << static_cast<int>(step) << " in phase " << static_cast<int>(phase);
            EXPECT_EQ(oven->cycle.Current(), phase);
        }
    }
}

TEST_F(OvenFlowTest, ADropOutsideTheRadiusIsOnlyReturned) {
    // Closed stands at x = 5, so the dish is let go at x = 6, a distance of exactly 1. The hit
    // test must therefore be strictly less than kRadius; accepting equality would fail here.
    oven->cycle.MoveTo(Phase::Open);
    oven->drag.Begin(*obj["Dish"], 0, *obj["Layer"]);
    obj["Dish"]->SetPosition(obj["Closed"]->Position() + Vec3{kRadius, 0, 0});  // on the radius: outside
    EXPECT_FALSE(oven->Flow().DishIn(oven->drag));
    EXPECT_EQ(oven->cycle.Current(), Phase::Open);
    EXPECT_TRUE(obj["Dish"]->ActiveSelf());
}

TEST_F(OvenFlowTest, AMissingPartStopsTheStepBeforeAnythingChanges) {
    // Each case names a step, the phase in which it would act, one thing to spoil and the exact
    // message. The right phase matters: in another one the step would be refused quietly and the
    // missing part would not come up.
    const struct {
        Step step;
        Phase phase;
        std::function<void(TestOven&)> spoil;
        std::string message;
    } cases[] = {
        {Step::Tap, Phase::Closed, [](TestOven& o) { o.Dish = nullptr; }, "missing Dish"},
        {Step::Tap, Phase::Closed, [](TestOven& o) { o.sound = StepSound::Click; },
         "missing SettingsManager.Instance (no SettingsManager in the scene)"},
        {Step::DishIn, Phase::Open, [](TestOven& o) { o.Bar = nullptr; }, "missing Bar"},
        {Step::DishIn, Phase::Open, [](TestOven& o) { o.Inside = nullptr; }, "missing Inside"},
        {Step::DishIn, Phase::Open, [](TestOven& o) { o.Cooked = &o.Object(); },  // an object without an image
         "missing Image on Cooked 'Station'"},
        {Step::BarFull, Phase::Baking, [](TestOven& o) { o.Hand = nullptr; }, "missing Hand"},
        {Step::DishOut, Phase::Baked, [](TestOven& o) { o.Next = nullptr; }, "missing Next"},
        {Step::DishOut, Phase::Baked, [](TestOven& o) { o.sound = StepSound::Drop; },
         "missing SettingsManager.Instance (no SettingsManager in the scene)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Undoes the previous case's spoiling; otherwise a part nulled earlier could be reported
        // in place of this one.
        SetUp();
        oven->cycle.MoveTo(c.phase);
        c.spoil(*oven);
        const auto before = Active();
        try {
            Run(c.step);
            // Reached only if the step did not throw; the checks after the try block still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Flags and phase must both be as before, which holds only if the step checks its parts
        // ahead of its first change.
        EXPECT_EQ(Active(), before);
        EXPECT_EQ(oven->cycle.Current(), c.phase);
    }
}

}  // namespace
