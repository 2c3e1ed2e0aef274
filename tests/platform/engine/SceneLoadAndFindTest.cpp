// Asynchronous loads by build index, objects kept across loads, and finding objects and
// components with or without the inactive ones.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Drives scene loads, objects kept across loads and lookups through the Engine. Scenes are
// registered as builder functions, and a load takes effect in a later Step, so the tests load,
// step and then look at the result. The async cases also hold the operation back through
// allowSceneActivation to see the state before the switch. The lookup tests share a fixture whose
// scene mixes inactive, disabled and active objects, labelled with their own names, so that result
// lists can be compared as plain strings.
class Marker : public Component {
public:
    std::string label;
};
// Has no label on purpose: an object carrying only this type must stay out of a search for Marker.
class OtherMarker : public Component {};

// --- Asynchronous load: by name and by build index follow the same rules ----------------------

struct AsyncCase {
    // Becomes the last part of the generated test name, so it must be unique and hold only
    // characters gtest accepts there.
    const char* what;
    // Starts the load of scene B; the cases differ only in how they ask for it.
    std::function<std::shared_ptr<AsyncOperation>(Engine&)> load;
};

class AsyncLoad : public ::testing::TestWithParam<AsyncCase> {};

TEST_P(AsyncLoad, RisesToNineTenthsWaitsForActivationThenSwitches) {
    Engine engine;
    // Build indices follow the order of the AddBuilder calls: A gets 0 and B gets 1, which both
    // the index case and the BuildIndex check depend on.
    engine.Scenes().AddBuilder("A", [](Scene& s) { s.CreateObject("a"); });
    engine.Scenes().AddBuilder("B", [](Scene& s) { s.CreateObject("b"); });
    engine.LoadScene("A");
    engine.Step();
    auto op = GetParam().load(engine);
    ASSERT_NE(op, nullptr);
    // Cleared before the first Step; otherwise the load could finish and switch to B before the
    // waiting state is checked.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->Progress(), 0.0f) << "nothing happens inside the asking handler";
    float last = 0;
    // Five frames are enough to reach the plateau, and progress may stand still between frames but
    // not fall.
    for (int i = 0; i < 5; ++i) {
        engine.Step();
        EXPECT_GE(op->Progress(), last);
        last = op->Progress();
    }
    // 0.9 is as far as loading goes while activation is held back. The last tenth stands for the
    // switch itself, so A is still active and the operation is not done.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine.ActiveScene().Name(), "A");
    // Once activation is allowed, a single Step must complete the switch.
    op->allowSceneActivation = true;
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(engine.ActiveScene().Name(), "B");
    EXPECT_EQ(engine.ActiveScene().BuildIndex(), 1);
    // A load without a mode replaces the current scene, so A's object is gone along with it.
    EXPECT_EQ(engine.Find("a"), nullptr);
    EXPECT_NE(engine.Find("b"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ByNameOrIndex, AsyncLoad,
                         ::testing::Values(AsyncCase{"name", [](Engine& e) { return e.LoadSceneAsync("B"); }},
                                           AsyncCase{"index", [](Engine& e) { return e.LoadSceneAsync(1); }}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(AsyncLoadByIndex, AdditiveKeepsTheActiveScene) {
    Engine engine;
    engine.Scenes().AddBuilder("A", [](Scene& s) { s.CreateObject("a"); });
    engine.Scenes().AddBuilder("B", [](Scene& s) { s.CreateObject("b"); });
    engine.LoadScene(0);
    engine.Step();
    auto op = engine.LoadSceneAsync(1, LoadMode::Additive);
    // Ends on completion or after five frames, so a load that never finishes fails the next check
    // instead of hanging the test.
    for (int i = 0; i < 5 && !op->IsDone(); ++i) engine.Step();
    EXPECT_TRUE(op->IsDone());
    // An additive load brings in B's objects without making B the active scene, so objects of both
    // scenes can be found.
    EXPECT_EQ(engine.ActiveScene().Name(), "A");
    EXPECT_NE(engine.Find("a"), nullptr);
    EXPECT_NE(engine.Find("b"), nullptr);
}

TEST(AsyncLoadByIndex, UnknownIndexIsLoggedReturnsNullAndNothingSwitches) {
    Engine engine;
    engine.Scenes().AddBuilder("A", [](Scene& s) { s.CreateObject("a"); });
    engine.LoadScene("A");
    engine.Step();
    // Only index 0 exists here: -1 lies below the range, 1 is the first index past its end and 99
    // is far beyond it.
    for (int index : {-1, 1, 99}) {
        EXPECT_EQ(engine.LoadSceneAsync(index), nullptr) << index;
        EXPECT_TRUE(engine.Log().Contains("Scene with build index " + std::to_string(index) +
                                          " couldn't be loaded because it is not in the build list"))
            << index;
    }
    // Gives a load that was queued in spite of the null result several frames in which to show
    // itself.
    engine.RunFor(0.2f);
    EXPECT_EQ(engine.ActiveScene().Name(), "A");
    EXPECT_NE(engine.Find("a"), nullptr);
}

// --- Kept across loads: made a root first, where it stood ----------------------------------

TEST(KeepAcrossLoads, AChildBecomesARootAtTheSameWorldPlaceAndSurvives) {
    Engine engine;
    Vec3 before;
    engine.Scenes().AddBuilder("A", [](Scene& s) {
        auto& holder = s.CreateObject("Holder");
        // The holder is moved, scaled and turned so that the child's local and world places
        // differ. With a counter-clockwise quarter turn, (1, 0.5) doubles to (2, 1), turns to (-1,
        // 2) and lands at (2, 0).
        holder.SetLocalPosition({3, -2, 0});
        holder.SetLocalScale({2, 2, 1});
        holder.SetLocalRotation(Quat::FromEuler(0, 0, 90));
        auto& kept = s.CreateObject("Kept", &holder);
        kept.SetLocalPosition({1, 0.5f, 0});
        s.CreateObject("Sibling", &holder);
    });
    engine.Scenes().AddBuilder("B", [](Scene& s) { s.CreateObject("b"); });
    engine.LoadScene("A");
    engine.Step();
    SceneObject* kept = engine.Find("Kept");
    ASSERT_NE(kept, nullptr);
    // Read before the object is detached, because becoming a root rewrites its local position.
    before = kept->Position();
    engine.KeepAcrossLoads(kept);
    EXPECT_EQ(kept->Parent(), nullptr);
    EXPECT_EQ(kept->GetScene(), &engine.Director().Persistent());
    EXPECT_NEAR(kept->Position().x, before.x, 1e-4f);
    EXPECT_NEAR(kept->Position().y, before.y, 1e-4f);
    EXPECT_NEAR(kept->LocalPosition().x, before.x, 1e-4f) << "as a root its local position is its world one";
    EXPECT_NEAR(kept->LocalScale().x, 2.0f, 1e-4f) << "and it keeps its size";
    EXPECT_EQ(engine.Find("Holder")->ChildCount(), 1) << "the old parent no longer lists it";
    // A raw pointer could not tell whether the load destroyed the object; the Ref gives null in
    // that case.
    Ref<SceneObject> ref(kept);
    engine.LoadScene("B");
    engine.Step();
    ASSERT_NE(ref.Get(), nullptr);
    // The holder and the sibling go with scene A, so the kept object must have left the tree
    // before the switch.
    EXPECT_EQ(engine.Find("Holder"), nullptr);
    EXPECT_EQ(engine.Find("Sibling"), nullptr);
    EXPECT_NEAR(ref->Position().x, before.x, 1e-4f);
    EXPECT_NEAR(ref->Position().y, before.y, 1e-4f);
    EXPECT_EQ(engine.FindIncludingInactive("Kept"), ref.Get());
}

// --- Finding with or without the inactive ones ---------------------------------------------

class Finding : public kitchen_test::EngineFixture {
protected:
    void SetUp() override {
        LoadBuilt("F", [](Scene& s) {
            // Sets the object's active flag and the component's enabled flag separately, since
            // either one alone is enough to hide the component from an active-only search.
            auto add = [&](const char* name, bool active, bool enabled, SceneObject* parent = nullptr) -> SceneObject& {
                auto& o = s.CreateObject(name, parent);
                auto* m = o.AddComponent<Marker>();
                m->label = name;
                m->SetEnabled(enabled);
                o.SetActive(active);
                return o;
            };
            auto& off = add("off", false, true);
            // Active itself, but its parent is not, so active-only searches must pass over it.
            add("underOff", true, true, &off);
            add("disabled", true, false);
            add("on", true, true);
            s.CreateObject("plain").AddComponent<OtherMarker>();
        });
    }
    template <class T>
    static std::vector<std::string> Labels(const std::vector<T*>& found) {
        std::vector<std::string> labels;
        for (auto* m : found) labels.push_back(m->label);
        return labels;
    }
};

TEST_F(Finding, ComponentsWithAndWithoutTheInactiveOnes) {
    using L = std::vector<std::string>;
    EXPECT_EQ(Labels(engine.FindComponents<Marker>(Include::ActiveOnly)), (L{"on"}));
    // Results come in the order in which the scene was built, with the child right after its
    // parent, so the lists are compared in order.
    EXPECT_EQ(Labels(engine.FindComponents<Marker>(Include::Inactive)), (L{"off", "underOff", "disabled", "on"}));
    EXPECT_EQ(Labels(engine.FindComponents<Marker>()), (L{"off", "underOff", "disabled", "on"}))
        << "the list's default takes every one";
    ASSERT_NE(engine.FindComponent<Marker>(), nullptr);
    // The defaults differ: a list search includes inactive components, while a single search skips
    // them and so passes over the three that come before "on".
    EXPECT_EQ(engine.FindComponent<Marker>()->label, "on") << "the single find's default takes active ones";
    EXPECT_EQ(engine.FindComponent<Marker>(Include::ActiveOnly)->label, "on");
    EXPECT_EQ(engine.FindComponent<Marker>(Include::Inactive)->label, "off");
    EXPECT_NE(engine.FindComponent<OtherMarker>(Include::ActiveOnly), nullptr);
}

TEST_F(Finding, ObjectsByNameWithAndWithoutTheInactiveOnes) {
    // A lookup by name also defaults to active objects only, and it judges them by their parents
    // too.
    EXPECT_EQ(engine.Find("underOff"), nullptr);
    EXPECT_EQ(engine.Find("underOff", Include::ActiveOnly), nullptr);
    ASSERT_NE(engine.Find("underOff", Include::Inactive), nullptr);
    EXPECT_EQ(engine.Find("underOff", Include::Inactive), engine.FindIncludingInactive("underOff"));
    EXPECT_EQ(engine.Find("on", Include::ActiveOnly), engine.Find("on"));
}

TEST_F(Finding, ObjectsDestroyedThisFrameAreNotFound) {
    // No Step follows these calls, so the objects are only marked for destruction, yet lookups
    // must leave them out at once.
    engine.Destroy(engine.Find("on"));
    engine.Destroy(engine.FindIncludingInactive("off"));
    EXPECT_EQ(engine.FindComponent<Marker>(Include::ActiveOnly), nullptr);
    // "underOff" drops out together with its destroyed parent, which leaves the one object that
    // was not touched.
    EXPECT_EQ(Labels(engine.FindComponents<Marker>(Include::Inactive)), (std::vector<std::string>{"disabled"}));
    EXPECT_EQ(engine.Find("underOff", Include::Inactive), nullptr);
}

}  // namespace
