// Missing objects and components are content errors naming what is missing; what an
// operation changed before it stopped stays changed; the engine's boundary logs them.
#include <functional>

#include "HelpersFixture.h"
#include "platform/components/Camera.h"
#include "platform/components/ViewGroup.h"

using namespace platform;

namespace {

// Calls helpers on deliberately incomplete objects and compares the text of the ContentError they
// throw. The fixture builds a fresh scene for each test, and ErrorOf turns a throw into a string,
// which a table of cases checks against exact messages. Further tests look at the state left
// behind after a throw, and the last lets the error escape from a component's update to see how
// the engine's log and frame loop take it.
class ContentErrorsTest : public helpers_test::HelpersTest {
protected:
    SceneObject* bare = nullptr;  // no components at all
    SceneObject* boxed = nullptr;

    void SetUp() override {
        Build([](Scene& s) {
            s.CreateObject("Bare");
            kitchen_test::AddBox(s, "Boxed", {0, 0, 0});
        });
        // Looked up only after Build has loaded the scene and run its first frame; the raw
        // pointers are good as long as that scene stays loaded.
        bare = &Obj("Bare");
        boxed = &Obj("Boxed");
    }
    std::string ErrorOf(const std::function<void()>& op) {
        try {
            // Only ContentError is turned into text; an exception of another type passes through
            // and fails the test.
            op();
        } catch (const ContentError& e) {
            return e.what();
        }
        // Equals no expected message, so a helper that does not throw fails the comparison with a
        // readable text.
        return "(no error)";
    }
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The message is compared whole, not as a fragment.
struct ErrorCase {
    const char* name;
    std::function<void(SceneObject& bare, SceneObject& boxed)> op;
    const char* message;
};

class MissingPieceTest : public ContentErrorsTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(MissingPieceTest, NamesWhatIsMissing) {
    EXPECT_EQ(ErrorOf([&] { GetParam().op(*bare, *boxed); }), GetParam().message);
}

const ErrorCase kErrorCases[] = {
    {"VisibleObjWithoutGroup", [](auto& b, auto&) { ExtensionMethods::VisibleObj(&b, true); },
     "VisibleObj: missing ViewGroup on 'Bare'"},
    {"FadeToWithoutImage", [](auto& b, auto&) { ExtensionMethods::FadeTo(&b, 0, 1, 1); },
     "FadeTo: missing Image on 'Bare'"},
    {"NoMainCamera", [](auto&, auto& x) { ExtensionMethods::getMousePosition(&x); },
     "getMousePosition: missing object 'Main Camera'"},
    {"NullObject", [](auto&, auto&) { ExtensionMethods::SetScale(nullptr, 2); }, "SetScale: missing obj"},
    {"NullTarget", [](auto& b, auto&) { ExtensionMethods::SetPosition(&b, static_cast<SceneObject*>(nullptr)); },
     "SetPosition: missing targetObj"},
    {"EmptyArraySlot",
     [](auto& b, auto&) {
         // Slot 0 holds a real object and slot 1 is null, so the message has to carry the
         // zero-based index of the empty slot.
         ExtensionMethods::EnableDrag(ObjectArray{&b, nullptr}, true);
     },
     "EnableDrag: missing obj[1]"},
    {"CallbackTarget", [](auto&, auto& x) { ExtensionMethods::scaleTo(&x, 1, 1, 1, 1, nullptr, "Done"); },
     "scaleTo: missing ScriptRef"},
    {"HandEnd", [](auto& b, auto& x) { ExtensionMethods::arrowhandAnim(&b, &x, nullptr, 1); },
     "arrowhandAnim: missing endPosObj"},
    {"AlphaWithoutGroup", [](auto& b, auto&) { ExtensionMethods::getAlpha(&b); },
     "getAlpha: missing ViewGroup on 'Bare'"},
    {"RectWithoutUiRect", [](auto& b, auto&) { ExtensionMethods::HAdHideAndSetDefaultPos(&b); },
     "HAdHideAndSetDefaultPos: missing UiRect on 'Bare'"},
    {"SpriteWithoutImage", [](auto& b, auto&) { ExtensionMethods::GetSprite(&b); },
     "GetSprite: missing Image on 'Bare'"},
    {"NullSprite", [](auto&, auto& x) { ExtensionMethods::SetSprite(&x, nullptr, 1, true); },
     "SetSprite: missing sprite for 'Boxed'"},
    {"PlayWithoutAnimator", [](auto& b, auto&) { ExtensionMethods::Play(&b, "Wave", true); },
     "Play: missing Animator on 'Bare'"},
    {"PivotOfTarget", [](auto& b, auto& x) { ExtensionMethods::SetPivot(&x, &b); },
     "SetPivot: missing UiRect on 'Bare'"},
};

// Gives readable names such as Cases/MissingPieceTest.NamesWhatIsMissing/NullSprite in place of a
// running number.
INSTANTIATE_TEST_SUITE_P(Cases, MissingPieceTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentErrorsTest, WhatWasChangedBeforeTheMissingPieceStaysChanged) {
    // Switched off first, so finding it active afterwards shows that FadeTo activated it before it
    // missed the Image.
    bare->SetActive(false);
    ErrorOf([&] { ExtensionMethods::FadeTo(bare, 0, 1, 1); });
    EXPECT_TRUE(bare->ActiveSelf());

    bare->SetActive(false);
    // Moved off the origin, so Bare can only be at (3, 4, 0) if the start position was copied
    // before the null end was noticed.
    boxed->SetPosition({3, 4, 0});
    ErrorOf([&] { ExtensionMethods::arrowhandAnim(bare, boxed, nullptr, 1); });
    EXPECT_TRUE(bare->ActiveSelf());
    EXPECT_EQ(bare->Position(), (Vec3{3, 4, 0}));
    // The throw comes before any sweep is started, so no tween is left running.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);

    // Bare is active from the step above; passing false hides it even though the Animator is then
    // found missing.
    ErrorOf([&] { ExtensionMethods::Play(bare, "Wave", false); });
    EXPECT_FALSE(bare->ActiveSelf());
}

TEST_F(ContentErrorsTest, CameraObjectWithoutACameraLeavesTheItemWhereItWas) {
    // Here the object exists but lacks the component, unlike the NoMainCamera case, so the message
    // names the Camera instead.
    engine.CreateObject("Main Camera");
    boxed->SetPosition({1, 1, 1});
    engine.PointerMove({10, 10});
    engine.Step();
    EXPECT_EQ(ErrorOf([&] { ExtensionMethods::getMousePosition(boxed); }),
              "getMousePosition: missing Camera on 'Main Camera'");
    EXPECT_EQ(boxed->Position(), (Vec3{1, 1, 1}));
}

// A handler that uses a helper on incomplete content.
class PanelShower : public Component {
public:
    Ref<SceneObject> panel;
    int frames = 0;
    void OnUpdate() override {
        // Counted before the helper throws, so the number shows how often the update was entered,
        // not how often it finished.
        ++frames;
        ExtensionMethods::VisibleObj(panel, true);
    }
};

TEST_F(ContentErrorsTest, TheEngineLogsTheErrorAndTheFrameLoopGoesOn) {
    auto* shower = engine.CreateObject("Shower").AddComponent<PanelShower>();
    shower->panel = bare;
    Frames(3);
    EXPECT_EQ(shower->frames, 3);
    // Three frames give three equal lines: a failing component goes on being updated, and repeated
    // errors are not merged.
    EXPECT_EQ(LogCount("Content error in PanelShower.OnUpdate on 'Shower': VisibleObj: missing ViewGroup on 'Bare'"), 3)
        << LogText();
}

}  // namespace
