// Every scene of the shipped build list loads on its own and runs for a while without a
// content error: a typo in a class, field, method, reference or resource name fails here.
// Each scene also keeps the screen rules every screen follows: the "Main Camera" showing 5
// world units of half height, the kitchen background, and touch targets a small finger hits.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/GameKit.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/components/Widgets.h"
#include "shell/TouchAnswer.h"

using namespace platform;

namespace {

// Smallest side, in world units, of anything a child presses or drags.
constexpr float kMinTouchSide = 1.3f;

bool TakesPointer(const SceneObject& o) {
    return o.GetComponent<PointerEvents>() || o.GetComponent<Button>() || o.GetComponent<Slider>() ||
           o.GetComponent<Toggle>();
}

// The screen root the touch answer listens on: it has no pointer area of its own and only
// hears presses that no button or item took.
bool ListensForTouchAnswer(const SceneObject& o) {
    const TouchAnswer* answer = TouchAnswer::Instance.Get().Get();
    return answer != nullptr && answer->Root() == &o;
}

// The smaller side of the area a handler object is pressed on, at its own scale (a parent
// may be scaled to 0 while it animates in, as the settings strip is).
float TouchSide(const SceneObject& o) {
    Vec2 size;
    if (const auto* image = o.GetComponent<Image>(); image != nullptr && image->raycastTarget)
        size = image->Size();
    else if (const auto* rect = o.GetComponent<UiRect>())
        size = rect->size;
    const Vec3& scale = o.LocalScale();
    return std::min(size.x * std::fabs(scale.x), size.y * std::fabs(scale.y));
}

std::string PathOf(const SceneObject& o) {
    return o.Parent() != nullptr ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
}

// What breaks the screen rules in `scene`; empty when it keeps them.
std::string ScreenRuleProblems(const Scene& scene) {
    std::string found;
    const SceneObject* camera = scene.FindPath("Main Camera");
    const Camera* cam = camera != nullptr ? camera->GetComponent<Camera>() : nullptr;
    if (cam == nullptr)
        found += "no \"Main Camera\" with a Camera\n";
    else if (cam->orthographicSize != 5)
        found += "camera orthographicSize " + std::to_string(cam->orthographicSize) + "\n";

    const SceneObject* background = scene.FindPath("Canvas/Background");
    const Image* image = background != nullptr ? background->GetComponent<Image>() : nullptr;
    if (image == nullptr || image->sprite == nullptr || image->sprite->name != "background_kitchen")
        found += "Canvas/Background does not show background_kitchen\n";

    for (const auto& root : scene.Roots())
        root->Walk([&](SceneObject& o) {
            if (TakesPointer(o) && !ListensForTouchAnswer(o) && TouchSide(o) < kMinTouchSide)
                found += PathOf(o) + ": touch side " + std::to_string(TouchSide(o)) + "\n";
        });
    return found;
}

TEST(SceneListTest, EveryBuildListSceneLoadsAndRunsWithoutContentErrors) {
    std::vector<std::string> names;
    {
        Engine probe;
        ASSERT_TRUE(kitchen_test::LoadGameContent(probe)) << kitchen_test::ContentProblems(probe);
        for (int i = 0; i < probe.Scenes().Count(); ++i) names.push_back(probe.Scenes().At(i)->name);
    }
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Start");

    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        SCOPED_TRACE("scene " + std::to_string(i) + " \"" + names[static_cast<size_t>(i)] + "\"");
        Engine engine;
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine));
        engine.LoadScene(i);
        engine.Step();
        EXPECT_EQ(engine.ActiveScene().Name(), names[static_cast<size_t>(i)]);
        EXPECT_EQ(ScreenRuleProblems(engine.ActiveScene()), "");
        // Long enough for the delayed steps of every scene's start (the station's first batch).
        engine.RunFor(2.0f);
        EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
    }
}

}  // namespace
