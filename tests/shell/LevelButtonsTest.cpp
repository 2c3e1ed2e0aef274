// The menu's level buttons come from the level table: one per row, from the button template,
// each with its row's menu picture fitted into the face box and its number; a tap plays the
// click sound and opens that level. Without the template the menu reports it and has none.
#include <gtest/gtest.h>

#include <string>

#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/components/Widgets.h"
#include "platform/core/Resources.h"
#include "shell/LevelButtons.h"
#include "shell/LevelTable.h"
#include "shell/MenuManager.h"
#include "shell/SwitchScene.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The click sound's stand-in: counts its calls.
class ClickSound : public Component {
public:
    // The button template's clicks reach this class by method name, through the clickTarget that
    // LoadMenu sets, so the name bound here has to match the one the level buttons call.
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("BtnClickSnd", &ClickSound::BtnClickSnd);
    }
    int clicks = 0;
    void BtnClickSnd() { ++clicks; }
};

// The Button starts not interactable, so a level can be tapped only after the menu has opened it.
// The test looks up the Face/Dish and Face/Number paths, and the dish is no raycast target, which
// leaves the tap to the button around it.
constexpr const char* kButton = R"({"name": "LevelButton",
  "components": [{"class": "UiRect", "size": [2, 2]}, {"class": "Image"}, {"class": "Button", "interactable": false}],
  "children": [{"name": "Face", "children": [
    {"name": "Dish", "components": [{"class": "UiRect"}, {"class": "Image", "raycastTarget": false}]},
    {"name": "Number", "components": [{"class": "Text"}]}]}]})";

class LevelButtonsTest : public kitchen_test::EngineFixture {
protected:
    MenuManager* menu = nullptr;
    ClickSound* sound = nullptr;

    // Three rows give three levels. Neighbouring rows have different pictures, so a button that
    // took the picture of the row beside it would be noticed.
    void SetUp() override {
        engine.SetScreenSize({1280, 720});
        engine.GetResources().AddSprite("wide", {4, 1});
        engine.GetResources().AddSprite("tall", {1, 2});
        for (const char* face : {"wide", "tall", "wide"}) {
            LevelRow row;
            row.pictures.menu = face;
            LevelTable::Current->Add(row);
        }
    }
    // May run more than once in a test. Each load builds new objects and points menu and sound at
    // them, so a pointer copied before a second load must not be used after it.
    void LoadMenu() {
        LoadBuilt("Menu", [this](Scene& s) {
            auto& cam = s.CreateObject("Main Camera");
            cam.SetPosition({0, 0, -10});
            cam.AddComponent<Camera>()->orthographicSize = 5;
            sound = s.CreateObject("Settings").AddComponent<ClickSound>();
            auto& levels = s.CreateObject("Levels");
            auto& obj = s.CreateObject("Menu");
            menu = obj.AddComponent<MenuManager>();
            menu->switchScene = s.CreateObject("Switcher").AddComponent<SwitchScene>();
            auto* buttons = obj.AddComponent<LevelButtons>();
            buttons->parent = &levels;
            buttons->clickTarget = &sound->Object();
            buttons->faceBox = {1, 1};
        });
        // Side by side, as the menu's pages lay them out.
        for (int n = 1; n <= 3; ++n)
            if (SceneObject* button = engine.FindIncludingInactive("Level" + std::to_string(n)))
                button->SetLocalPosition({static_cast<float>(n - 2) * 3, 0, 0});
    }
    // Within the fixture this name hides the component type, which is why the tests write
    // platform::Button in full. The level's button must exist, as the result is dereferenced
    // unchecked.
    SceneObject& Button(int n) { return *engine.FindIncludingInactive("Level" + std::to_string(n)); }
};

TEST_F(LevelButtonsTest, EachRowGetsAButtonWithItsPictureAndNumberThatOpensItsLevel) {
    engine.GetResources().AddTemplate("Menu/LevelButton", kButton);
    LoadMenu();
    ASSERT_EQ(menu->levelBtns.size(), 3u) << LogText();
    // The sprite keeps its proportions and its longer side fills the box: 4 x 1 is scaled by 1/4
    // to 1 x 0.25, and 1 x 2 by 1/2 to 0.5 x 1.
    struct Face {
        const char* sprite;
        Vec2 size;  // fitted into the 1 x 1 face box
    } faces[] = {{"wide", {1, 0.25f}}, {"tall", {0.5f, 1}}, {"wide", {1, 0.25f}}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        SceneObject& button = Button(n);
        EXPECT_EQ(button.Parent()->Name(), "Levels");
        EXPECT_EQ(menu->levelBtns[static_cast<size_t>(n) - 1].Get(), button.GetComponent<platform::Button>());
        const SceneObject& dish = *button.FindChild("Face/Dish");
        EXPECT_EQ(dish.GetComponent<Image>()->sprite->name, faces[n - 1].sprite);
        EXPECT_EQ(dish.GetComponent<UiRect>()->size, faces[n - 1].size);
        EXPECT_EQ(button.FindChild("Face/Number")->GetComponent<Text>()->text, std::to_string(n));
    }
    // Level 1 is open from the start; the menu's unlocks open the rest.
    EXPECT_TRUE(Button(1).GetComponent<platform::Button>()->interactable);
    EXPECT_FALSE(Button(2).GetComponent<platform::Button>()->interactable);
    // LevelNo is static and outlives a scene, so it is set to 0, which is no level here, before
    // the taps. A value of 0 afterwards shows that the locked button opened nothing.
    MenuManager::LevelNo = 0;
    Tap(Button(2));
    EXPECT_EQ(MenuManager::LevelNo.Get(), 0) << "locked";
    Tap(Button(1));
    EXPECT_EQ(MenuManager::LevelNo.Get(), 1);
    EXPECT_EQ(sound->clicks, 1);

    // The key counts from zero, so Level_2 belongs to the third button. It is stored before the
    // menu is loaded again, since the new menu applies the unlocks to its new buttons.
    engine.Prefs().SetInt("Level_2", 1);  // level 3 unlocked
    LoadMenu();
    MenuManager::LevelNo = 0;
    Tap(Button(3));
    EXPECT_EQ(MenuManager::LevelNo.Get(), 3) << LogText();
    EXPECT_EQ(sound->clicks, 1) << "the new menu's own sound";
}

TEST_F(LevelButtonsTest, WithoutTheTemplateTheMenuReportsItAndHasNoButtons) {
    LoadMenu();
    EXPECT_TRUE(LogHasFragment("LevelButtons: no button template 'Menu/LevelButton'")) << LogText();
    EXPECT_TRUE(menu->levelBtns.empty());
    EXPECT_EQ(engine.FindIncludingInactive("Level1"), nullptr);
}

}  // namespace
