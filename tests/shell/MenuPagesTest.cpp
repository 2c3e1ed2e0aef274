// The level menu in pages: thirteen buttons on pages of six laid out on the same slots, the
// arrows that lead to the other pages, and a level without screens shown as coming soon
// (not to be opened even when unlocked), all through the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/components/Camera.h"
#include "platform/components/Widgets.h"
#include "shell/FinishedStars.h"
#include "shell/LevelTable.h"
#include "shell/MenuManager.h"
#include "shell/MenuPages.h"
#include "shell/SavedGame.h"
#include "shell/SwitchScene.h"
#include "support/EngineFixture.h"

using namespace platform;
using kitchen_test::AddBox;

namespace {

constexpr int kLevels = 13;

class MenuPagesTest : public kitchen_test::EngineFixture {
protected:
    MenuPages* pages = nullptr;
    int openInScene = 0;  // the level whose button the scene makes interactable; 0: none

    void SetUp() override {
        engine.SetScreenSize({1280, 720});
        // Levels 1 to 3 have their rows and screens; level 4's first screen is not built; level
        // 5's row has a fault; the rest have no row.
        for (const char* name : {"One_First", "Two_First", "Three_First", "Five_First"})
            engine.Scenes().AddBuilder(name, [](Scene&) {});
        for (const char* first : {"One_First", "Two_First", "Three_First", "Four_First", "Five_First"}) {
            LevelRow row;
            row.screens = {first};
            LevelTable::Current->Add(row);
        }
        LevelTable::Current->Rows().back().playable = false;
        LoadBuilt("Menu", [this](Scene& s) {
            auto& cam = s.CreateObject("Main Camera");
            cam.SetPosition({0, 0, -10});
            cam.AddComponent<Camera>()->orthographicSize = 5;
            auto& obj = s.CreateObject("Menu");
            auto* menu = obj.AddComponent<MenuManager>();
            menu->switchScene = s.CreateObject("Switcher").AddComponent<SwitchScene>();
            pages = obj.AddComponent<MenuPages>();
            pages->slots = {{-3, 2, 0}, {0, 2, 0}, {3, 2, 0}, {-3, -1, 0}, {0, -1, 0}, {3, -1, 0}};
            obj.AddComponent<FinishedStars>();
            for (int i = 0; i < kLevels; ++i) {
                auto* button = AddBox(s, "Level" + std::to_string(i + 1), {0, 0, 0}, {2, 2}).AddComponent<Button>();
                button->interactable = i + 1 == openInScene;
                button->onClick.Add(&obj, "LoadLevel", Value(i + 1));
                menu->levelBtns.push_back(button);
            }
            auto* prev = AddBox(s, "Prev", {-6, 0.5f, 0}, {1.4f, 1.4f}).AddComponent<Button>();
            prev->onClick.Add(&obj, "PrevPage");
            auto* next = AddBox(s, "Next", {6, 0.5f, 0}, {1.4f, 1.4f}).AddComponent<Button>();
            next->onClick.Add(&obj, "NextPage");
            pages->prevBtn = &prev->Object();
            pages->nextBtn = &next->Object();
        });
        Frames(1);
    }
    SceneObject& Level(int n) { return *engine.FindIncludingInactive("Level" + std::to_string(n)); }
    std::vector<int> Shown() {
        std::vector<int> shown;
        for (int n = 1; n <= kLevels; ++n)
            if (Level(n).ActiveSelf()) shown.push_back(n);
        return shown;
    }
};

TEST_F(MenuPagesTest, ThePagesShowSixLevelsEachOnTheSameSlotsAndTheArrowsLeadThroughThem) {
    struct Step {
        const char* arrow;  // tapped before the check, null for the first page
        int page;
        std::vector<int> shown;
        bool prev, next;
    } steps[] = {{nullptr, 0, {1, 2, 3, 4, 5, 6}, false, true},
                 {"Next", 1, {7, 8, 9, 10, 11, 12}, true, true},
                 {"Next", 2, {13}, true, false},
                 {"Prev", 1, {7, 8, 9, 10, 11, 12}, true, true}};
    for (const Step& step : steps) {
        if (step.arrow != nullptr) Tap(*engine.Find(step.arrow));
        SCOPED_TRACE("page " + std::to_string(step.page));
        EXPECT_EQ(pages->Page(), step.page);
        EXPECT_EQ(Shown(), step.shown);
        EXPECT_EQ(engine.FindIncludingInactive("Prev")->ActiveSelf(), step.prev);
        EXPECT_EQ(engine.FindIncludingInactive("Next")->ActiveSelf(), step.next);
        EXPECT_EQ(Level(step.shown[0]).LocalPosition().x, -3) << "the first slot";
    }
    pages->ShowPage(99);  // clamped
    EXPECT_EQ(pages->Page(), 2);
}

TEST_F(MenuPagesTest, ALevelWithoutScreensIsComingSoonEvenWhenUnlocked) {
    for (int i = 0; i < 5; ++i) engine.Prefs().SetInt("Level_" + std::to_string(i), 1);
    LoadBuilt("Menu", nullptr);
    Frames(1);
    struct Case {
        int level;
        bool open;
    } cases[] = {{1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const auto& button = *Level(c.level).GetComponent<Button>();
        EXPECT_EQ(button.interactable, c.open);
        SceneObject* soon = Level(c.level).FindChild("Soon");
        EXPECT_EQ(soon != nullptr, !c.open);
        if (soon != nullptr) {
            EXPECT_EQ(soon->GetComponent<Text>()->text, "coming soon");
        }
    }
    EXPECT_TRUE(pages->Shipped(3));
    EXPECT_FALSE(pages->Shipped(4)) << "its first screen is not built";
    EXPECT_FALSE(pages->Shipped(5)) << "its row has a fault";
    EXPECT_FALSE(pages->Shipped(0));
}

// The store cleared while the menu is open (a reset row): the buttons go back to their scene
// state and the unlocks are applied again; a coming-soon level the scene made interactable
// stays closed to a press, and the stars of finished levels go.
TEST_F(MenuPagesTest, AfterTheStoreIsClearedAComingSoonLevelStaysClosedAndTheStarsGo) {
    openInScene = 4;
    engine.Prefs().SetInt("Level_1", 1);
    engine.Prefs().SetInt("LevelDone_0", 1);
    LoadBuilt("Menu", nullptr);
    Frames(1);
    SceneObject& soon = Level(4);
    ASSERT_TRUE(soon.ActiveInHierarchy());
    ASSERT_FALSE(soon.GetComponent<Button>()->interactable);
    ASSERT_TRUE(Level(1).FindChild("Finished")->ActiveSelf());
    ASSERT_TRUE(Level(2).GetComponent<Button>()->interactable);

    SavedGame::DeleteAll(engine, nullptr);
    Frames(1);
    MenuManager::LevelNo = 1;
    Tap(soon);
    EXPECT_EQ(MenuManager::LevelNo.Get(), 1) << "the coming-soon level opened";
    EXPECT_FALSE(soon.GetComponent<Button>()->interactable);
    EXPECT_NE(soon.FindChild("Soon"), nullptr);
    EXPECT_FALSE(Level(1).FindChild("Finished")->ActiveSelf()) << "the star of a cleared finish";
    EXPECT_FALSE(Level(2).GetComponent<Button>()->interactable) << "level 2's unlock was cleared";
    EXPECT_TRUE(Level(1).GetComponent<Button>()->interactable);

    // Finished again: the star comes back on the next reload.
    engine.Prefs().SetInt("LevelDone_0", 1);
    engine.FindComponent<FinishedStars>()->Reload();
    EXPECT_TRUE(Level(1).FindChild("Finished")->ActiveSelf());
}

}  // namespace
