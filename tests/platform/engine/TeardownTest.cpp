// Destroying objects: nested trees destroyed in one frame, survivors among destroyed
// siblings, and a large scene torn down (in one frame and with the engine).
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Checks that destruction runs each hook once, keeps the survivors in order and stays fast on a
// large scene. A component counts its own callbacks, in static counters for destruction and GUI
// passes and in a member for updates. Destroy only marks objects, and the Step after it removes
// them, so the tests step before they count.
class Counted : public Component {
public:
    // Static because the components no longer exist when the total is read.
    static inline int destroyed = 0;
    static inline int guiPasses = 0;
    int updates = 0;
    void OnUpdate() override { ++updates; }
    void OnGui() override { ++guiPasses; }
    void OnDestroy() override { ++destroyed; }
};

class TeardownTest : public kitchen_test::EngineFixture {
protected:
    // The static counters outlive a test, so without this reset the exact totals would include
    // those of earlier tests.
    void SetUp() override {
        Counted::destroyed = 0;
        Counted::guiPasses = 0;
    }
};

TEST_F(TeardownTest, ChildThenParentDestroyedInOneFrameRunHooksOnce) {
    auto& parent = engine.CreateObject("parent");
    parent.AddComponent<Counted>();
    auto& child = engine.CreateObject("child", &parent);
    child.AddComponent<Counted>();
    engine.CreateObject("grandchild", &child).AddComponent<Counted>();
    Ref<SceneObject> childRef(&child);
    engine.Destroy(&child);
    // The child's subtree is now reached twice, once by itself and once through its parent. Three
    // components must still give three OnDestroy calls, not five.
    engine.Destroy(&parent);
    engine.Step();
    EXPECT_EQ(Counted::destroyed, 3);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(engine.ActiveScene().Roots().empty());
}

TEST_F(TeardownTest, SurvivorsKeepTheirOrderAndFramesWhenEveryOtherSiblingGoes) {
    auto& holder = engine.CreateObject("holder");
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 10; ++i) {
        kids.push_back(&engine.CreateObject(std::to_string(i), &holder));
        kids.back()->AddComponent<Counted>();
        engine.CreateObject("root" + std::to_string(i)).AddComponent<Counted>();
    }
    engine.Step();
    // Even children and odd roots go, so both lists get gaps between survivors. Child(0) is then
    // "1" and Child(4) is "9".
    for (int i = 0; i < 10; i += 2) engine.Destroy(kids[static_cast<size_t>(i)]);
    for (int i = 1; i < 10; i += 2) engine.Destroy(engine.Find("root" + std::to_string(i)));
    engine.Step();
    ASSERT_EQ(holder.ChildCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(holder.Child(i)->Name(), std::to_string(2 * i + 1));
    std::vector<std::string> roots;
    for (auto& r : engine.ActiveScene().Roots()) roots.push_back(r->Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"holder", "root0", "root2", "root4", "root6", "root8"}));
    // kids[1] has an odd index and survived, so its pointer is still good. One Step must update it
    // exactly once, neither skipped nor repeated after the removals.
    int before = kids[1]->GetComponent<Counted>()->updates;
    Counted::guiPasses = 0;
    engine.Step();
    EXPECT_EQ(kids[1]->GetComponent<Counted>()->updates, before + 1);
    EXPECT_EQ(Counted::guiPasses, 10);  // 5 children and 5 roots left
}

// 100,000 objects: quadratic removal would take minutes here, linear takes a moment.
TEST_F(TeardownTest, LargeSceneGoesInOneFrameAndWithTheEngine) {
    constexpr int kRoots = 50000;
    for (int i = 0; i < kRoots; ++i) {
        auto& root = engine.CreateObject("r");
        root.AddComponent<Counted>();
        engine.CreateObject("c", &root).AddComponent<Counted>();
    }
    engine.Step();
    std::vector<SceneObject*> roots;
    for (auto& r : engine.ActiveScene().Roots()) roots.push_back(r.get());
    for (size_t i = 0; i < roots.size(); i += 2) engine.Destroy(roots[i]);
    engine.Step();
    // Half of the 50,000 roots go, each with one child: 25,000 times 2 components gives 50,000.
    EXPECT_EQ(Counted::destroyed, kRoots);
    EXPECT_EQ(engine.ActiveScene().Roots().size(), static_cast<size_t>(kRoots / 2));
    {
        // Lives in its own block so that its destructor, not a Destroy call, tears down the
        // 100,000 objects.
        Engine other;
        for (int i = 0; i < kRoots; ++i) other.CreateObject("r").AddComponent<Counted>();
        for (int i = 0; i < kRoots; ++i) other.CreateObject("p").AddComponent<Counted>();
        other.Step();
    }
    // 50,000 from before plus 100,000 from the second engine. What is left in the fixture's engine
    // is still alive and not counted.
    EXPECT_EQ(Counted::destroyed, 3 * kRoots);
}

}  // namespace
