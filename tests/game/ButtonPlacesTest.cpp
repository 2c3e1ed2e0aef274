// The Next button and the Done tick stand at one place on every shipped screen, so that a child
// finds the way on where it was the screen before: every object of a build-list scene that
// shows the next arrow or the Done tick (the menu's page arrows aside) sits there when its
// scene loads (the framework's check screens aside).
#include <string>
#include <vector>

#include "game/GameKit.h"
#include "platform/components/Image.h"

using platform::SceneObject;

namespace {

constexpr platform::Vec3 kNextPlace{7.3f, -2.75f, 0};

class ButtonPlacesTest : public kitchen_test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
    }
};

TEST_F(ButtonPlacesTest, EveryNextButtonAndDoneTickStandsAtOnePlace) {
    int seen = 0;
    for (int i = 0; i < engine.Scenes().Count(); ++i) {
        const std::string scene = engine.Scenes().At(i)->name;
        if (scene.rfind("Diagnostics", 0) == 0) continue;  // the framework's check screens
        ASSERT_TRUE(engine.LoadScene(scene));
        engine.Step();
        for (auto& root : engine.ActiveScene().Roots())
            root->Walk([&](SceneObject& o) {
                const auto* image = o.GetComponent<platform::Image>();
                if (image == nullptr || image->sprite == nullptr || o.Name().rfind("Page", 0) == 0) return;
                if (image->sprite->name != "btn_next" && image->sprite->name != "btn_done") return;
                ++seen;
                const platform::Vec3 at = o.Position();
                EXPECT_NEAR(at.x, kNextPlace.x, 1e-3f) << scene << ": " << o.Name();
                EXPECT_NEAR(at.y, kNextPlace.y, 1e-3f) << scene << ": " << o.Name();
            });
    }
    EXPECT_GE(seen, 40) << "the Next buttons of the level screens and the boards' Done ticks";
}

}  // namespace
