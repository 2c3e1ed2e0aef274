// A button's click reaches its bindings, then the click hook of the components on its object.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Points to the running test's trace, because the components' callbacks take no argument to pass
// it in. SetUp sets it before any tap and TearDown clears it, as the vector dies with the fixture;
// a click outside that span would dereference null.
std::vector<std::string>* gTrace = nullptr;

// A framework-style button wrapper: acts in its click hook.
class ClickAction : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        // Registers the method under the string that onClick.Add uses to refer to it.
        b.Method("Bound", &ClickAction::Bound);
    }
    std::string label = "action";
    void OnButtonClick() override { gTrace->push_back(label + ":hook"); }
    void Bound() { gTrace->push_back(label + ":binding"); }
};

// Overrides no hook and sits between the button and the actions, so a component without one must
// neither add to the trace nor break the order.
class Plain : public Component {};

class ButtonClickTest : public kitchen_test::EngineFixture {
protected:
    std::vector<std::string> trace;
    SceneObject* button = nullptr;

    void SetUp() override {
        gTrace = &trace;
        LoadBuilt("Buttons", [](Scene& s) {
            auto& b = kitchen_test::AddBox(s, "Play", {0, 0, 0}, {2, 1});
            b.AddComponent<Button>();
            b.AddComponent<Plain>();
            b.AddComponent<ClickAction>()->label = "first";
            b.AddComponent<ClickAction>()->label = "second";
            kitchen_test::AddBox(s, "Elsewhere", {4, 0, 0}).AddComponent<ClickAction>()->label = "other";
        });
        button = engine.Find("Play");
        // One binding names the object and a method, not a component, and still reaches both
        // actions: a tap records "first:binding" and "second:binding".
        button->GetComponent<Button>()->onClick.Add(button, "Bound");
        // Tests index into Actions(), so a wrong count has to end the setup here.
        ASSERT_EQ(Actions().size(), 2u);
    }
    void TearDown() override { gTrace = nullptr; }
    // Keeps the object's component order, so index 0 is the action labelled "first". The pointers
    // are borrowed from the object.
    std::vector<ClickAction*> Actions() {
        std::vector<ClickAction*> found;
        for (auto& c : button->Components())
            if (auto* a = dynamic_cast<ClickAction*>(c.get())) found.push_back(a);
        return found;
    }
};

TEST_F(ButtonClickTest, BindingsFirstThenEachComponentsHookInOrder) {
    Tap(*button);
    EXPECT_EQ(trace, (std::vector<std::string>{"first:binding", "second:binding", "first:hook", "second:hook"}));
}

TEST_F(ButtonClickTest, ADisabledComponentOrAnUninteractableButtonGetsNoHook) {
    Actions()[0]->SetEnabled(false);
    Tap(*button);
    EXPECT_EQ(trace, (std::vector<std::string>{"first:binding", "second:binding", "second:hook"}))
        << "bindings call a disabled component as before; the hook is for enabled ones only";
    // Drops the entries of the first tap so that the next check sees only what the second one
    // adds.
    trace.clear();
    // Switching off the button silences the bindings as well as the hooks, whereas disabling a
    // component silences only its own hook.
    button->GetComponent<Button>()->interactable = false;
    Tap(*button);
    EXPECT_TRUE(trace.empty());
}

TEST_F(ButtonClickTest, NoHookWithoutAClickOrWithoutAButton) {
    // A press that turns into a drag is no click.
    DragTo(*button, {ScreenOf(*button).x + 200, ScreenOf(*button).y});
    EXPECT_TRUE(trace.empty());
    // This object has a ClickAction that would write "other:hook", so an empty trace shows that
    // the hook depends on the Button.
    Tap(*engine.Find("Elsewhere"));
    EXPECT_TRUE(trace.empty()) << "an object without a Button takes no clicks";
}

}  // namespace
