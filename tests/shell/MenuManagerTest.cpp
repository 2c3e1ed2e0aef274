// Level menu and progression: the unlocks applied at menu start, the keys of UnlockLevel, the
// level number of LoadLevel, and a finished level enabling the next level's button.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/content/SceneFile.h"
#include "shell/LevelComplete.h"
#include "shell/MenuManager.h"
#include "shell/ShellKit.h"
#include "shell/SwitchScene.h"

using namespace platform;
using kitchen_test::AddBox;

namespace {

// Drives the level menu with taps and frame steps, then checks the stored unlock keys, the static
// level number and the buttons' interactable flags. SetUp registers a "Level" scene whose done
// button unlocks a level and returns to "Menu"; OpenMenu builds the menu itself. Progress passes
// between the two scenes only through the "Level_" keys and MenuManager::LevelNo, since each load
// builds its buttons anew from sceneStates. A test therefore sets sceneStates and any stored keys
// before it calls OpenMenu.
class MenuTest : public shell_test::ShellFixture {
protected:
    std::vector<bool> sceneStates = {false, false, false, false};  // interactable as the scene made them
    // Counts loads of "Level", because a second load would leave the same scene name active and go
    // unseen.
    int levelLoads = 0;

    void SetUp() override {
        ShellFixture::SetUp();
        StartGame();
        engine.Director().SubscribeLoaded([this](Scene& s, LoadMode) { levelLoads += s.Name() == "Level" ? 1 : 0; });
        AddScene("Level", [](Scene& s) {
            // The level's final screen: its done button unlocks the next level and goes back.
            auto& end = s.CreateObject("End");
            end.AddComponent<LevelComplete>();
            end.AddComponent<SwitchScene>();
            auto* done = AddBox(s, "Done", {0, 0, 0}).AddComponent<Button>();
            // CompleteLevel is added ahead of LoadLevel, so the unlock is bound before the scene
            // change. LoadLevel takes a scene name here, as End carries a SwitchScene and no
            // MenuManager.
            done->onClick.Add(&end, "CompleteLevel");
            done->onClick.Add(&end, "LoadLevel", Value("Menu"));
        });
    }

    // Loads "Menu": a menu with one button per entry of sceneStates, button i bound to
    // LoadLevel(i + 1).
    void OpenMenu() {
        // The builder runs again after OpenMenu has returned, when the level's done button loads
        // "Menu", so it captures its own copy of the states.
        std::vector<bool> states = sceneStates;
        LoadBuilt("Menu", [states](Scene& s) {
            auto& obj = s.CreateObject("Menu");
            auto* menu = obj.AddComponent<MenuManager>();
            menu->switchScene = s.CreateObject("Switcher").AddComponent<SwitchScene>();
            for (size_t i = 0; i < states.size(); ++i) {
                auto* button =
                    AddBox(s, "Level" + std::to_string(i + 1), {-4.5f + 3.0f * i, 0, 0}).AddComponent<Button>();
                button->interactable = states[i];
                // The argument counts from one while the list counts from zero: the button at
                // index 0 sends 1.
                button->onClick.Add(&obj, "LoadLevel", Value(static_cast<int>(i) + 1));
                // The place in this list decides the key that opens a button: index 3, named
                // Level4, belongs to "Level_3".
                menu->levelBtns.push_back(button);
            }
        });
    }

    Button& LevelButton(int level) { return *engine.Find("Level" + std::to_string(level))->GetComponent<Button>(); }
    // Reads one flag per entry of sceneStates, so sceneStates must still match the menu that is
    // open.
    std::vector<bool> Interactable() {
        std::vector<bool> states;
        for (size_t i = 0; i < sceneStates.size(); ++i)
            states.push_back(LevelButton(static_cast<int>(i) + 1).interactable);
        return states;
    }
    // Matches the prefix with its underscore, so a key such as "LevelDone_0" is left out. The keys
    // keep the order in which the store lists them, and the tests compare that order.
    std::vector<std::string> UnlockKeys() {
        std::vector<std::string> keys;
        for (auto& [key, value] : engine.Prefs().All())
            if (key.rfind("Level_", 0) == 0) keys.push_back(key);
        return keys;
    }
};

// --- Start step ------------------------------------------------------------------------------

TEST_F(MenuTest, FirstRunUnlocksLevelOneAndLeavesEveryOtherButtonAsTheSceneMadeIt) {
    // Button 3 is open in the scene but has no stored key. It must stay open: the menu start
    // enables buttons and does not lock those without an unlock.
    sceneStates = {false, false, true, false};
    OpenMenu();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine.Prefs().GetInt("Level_0", -1), 1);
    EXPECT_EQ(UnlockKeys(), std::vector<std::string>{"Level_0"});
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, false, true, false}));
}

struct StoredUnlock {
    const char* what;
    // When false, value is not written at all, so the key is absent rather than zero.
    bool present;
    int value;
    bool enabled;
};

// GoogleTest calls this to show the parameter by name in its output.
void PrintTo(const StoredUnlock& c, std::ostream* os) { *os << c.what; }

class MenuStoredUnlock : public MenuTest, public testing::WithParamInterface<StoredUnlock> {};

TEST_P(MenuStoredUnlock, OnlyAStoredOneEnablesTheButton) {
    const StoredUnlock& c = GetParam();
    // "Level_3" is the zero-based key of button 4, which the scene locks, so only the stored value
    // can open it.
    if (c.present) engine.Prefs().SetInt("Level_3", c.value);
    OpenMenu();
    EXPECT_EQ(LevelButton(4).interactable, c.enabled);
    EXPECT_FALSE(LevelButton(2).interactable);
}

// The names become part of the test names, which must be unique and alphanumeric, hence "minusOne"
// and not "-1".
INSTANTIATE_TEST_SUITE_P(Values, MenuStoredUnlock,
                         testing::Values(StoredUnlock{"one", true, 1, true}, StoredUnlock{"two", true, 2, false},
                                         StoredUnlock{"zero", true, 0, false},
                                         StoredUnlock{"minusOne", true, -1, false},
                                         StoredUnlock{"absent", false, 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuTest, AnUnlockedButtonIsEnabledAgainEveryMenuStart) {
    OpenMenu();
    // Written after the first start, so only the second one can apply it.
    engine.Prefs().SetInt("Level_2", 1);
    OpenMenu();  // a fresh copy of the scene, its buttons locked again
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(MenuTest, AnEmptyButtonListStillUnlocksLevelOne) {
    // With no buttons, the stored "Level_1" has nothing to enable and must not be looked up in the
    // empty list.
    sceneStates = {};
    engine.Prefs().SetInt("Level_1", 1);
    OpenMenu();
    EXPECT_EQ(UnlockKeys(), (std::vector<std::string>{"Level_0", "Level_1"}));
    EXPECT_EQ(engine.Prefs().GetInt("Level_0"), 1);
}

// --- UnlockLevel ---------------------------------------------------------------------------

TEST_F(MenuTest, UnlockLevelWritesTheKeyOfTheZeroBasedIndex) {
    // The key holds levelNo - 1 without a range check: 12 gives "Level_11" and 0 gives "Level_-1".
    // INT_MIN is expected to wrap round to 2147483647, which plain signed subtraction does not
    // guarantee.
    struct Case {
        int levelNo;
        const char* key;
    } cases[] = {{1, "Level_0"}, {12, "Level_11"}, {0, "Level_-1"}, {INT_MIN, "Level_2147483647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelNo);
        engine.Prefs().DeleteAll();
        MenuManager::UnlockLevel(c.levelNo);
        EXPECT_EQ(UnlockKeys(), std::vector<std::string>{c.key});
        EXPECT_EQ(engine.Prefs().GetInt(c.key), 1);
    }
}

// --- LoadLevel -----------------------------------------------------------------------------

TEST_F(MenuTest, LevelNumberStartsAtOneInEveryRun) { EXPECT_EQ(MenuManager::LevelNo.Get(), 1); }

TEST_F(MenuTest, TwoPressesWithinTheDelayKeepTheLaterNumberAndLoadTheLevelOnce) {
    sceneStates = {true, true, true, true};
    OpenMenu();
    Tap(*engine.Find("Level4"));
    EXPECT_EQ(MenuManager::LevelNo.Get(), 4);
    // Shorter than the delay before the load, so the second tap still finds the menu open.
    engine.RunFor(0.1f, kDt);
    Tap(*engine.Find("Level2"));
    EXPECT_EQ(MenuManager::LevelNo.Get(), 2);
    EXPECT_EQ(Active(), "Menu");
    engine.RunFor(0.5f, kDt);
    EXPECT_EQ(Active(), "Level");
    EXPECT_EQ(levelLoads, 1);
    EXPECT_EQ(MenuManager::LevelNo.Get(), 2);
}

TEST_F(MenuTest, ALockedButtonLoadsNothing) {
    OpenMenu();
    Tap(*engine.Find("Level3"));
    engine.RunFor(0.5f, kDt);
    EXPECT_EQ(Active(), "Menu");
    // Still the initial 1; had the tap reached LoadLevel, it would be 3.
    EXPECT_EQ(MenuManager::LevelNo.Get(), 1);
}

// --- Progression ---------------------------------------------------------------------------

TEST_F(MenuTest, FinishingALevelEnablesTheNextLevelsButtonOnTheNextMenuVisit) {
    OpenMenu();
    ASSERT_EQ(Interactable(), (std::vector<bool>{true, false, false, false}));
    Tap(*engine.Find("Level1"));
    engine.RunFor(0.5f, kDt);
    ASSERT_EQ(Active(), "Level");
    // LevelNo is 1 from the tap on the menu, so finishing writes "Level_1", the key of button 2.
    Tap(*engine.Find("Done"));
    engine.RunFor(0.5f, kDt);
    ASSERT_EQ(Active(), "Menu");
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, false, false}));

    // Level 2 now, and its end unlocks level 3.
    Tap(*engine.Find("Level2"));
    engine.RunFor(0.5f, kDt);
    Tap(*engine.Find("Done"));
    engine.RunFor(0.5f, kDt);
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, true, true, false}));
}

TEST_F(MenuTest, TheContentNamesTheLevelToUnlockOrLeavesItToTheLevelChosenLast) {
    // A nonzero nextLevel wins: 3 gives "Level_2" whatever was chosen. With 0 the level after the
    // chosen one is unlocked: 4 leads to level 5 and so "Level_4".
    struct Case {
        int nextLevel;
        int chosen;
        const char* key;
    } cases[] = {{3, 1, "Level_2"}, {3, 7, "Level_2"}, {0, 4, "Level_4"}, {0, 1, "Level_1"}};
    OpenMenu();
    auto* complete = engine.Find("Menu")->AddComponent<LevelComplete>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Removes the "Level_0" written by the menu start and the key of the previous case.
        engine.Prefs().DeleteAll();
        MenuManager::LevelNo = c.chosen;
        complete->nextLevel = c.nextLevel;
        complete->CompleteLevel();
        EXPECT_EQ(UnlockKeys(), std::vector<std::string>{c.key});
    }
}

TEST_F(MenuTest, AMenuFromASceneFileBindsItsButtonsAndSwitcher) {
    engine.Classes().Register<MenuManager>();
    engine.Classes().Register<SwitchScene>();
    // The menu refers to "One" and "Two" before the text defines them, so object references have
    // to be resolved after the objects are made.
    const char* text = R"json({ "objects": [
      { "name": "Switcher", "components": [ { "class": "SwitchScene" } ] },
      { "name": "Menu", "components": [
          { "class": "MenuManager", "switchScene": { "object": "Switcher" },
            "levelBtns": [ { "object": "One" }, { "object": "Two" } ] } ] },
      { "name": "One", "position": [-2, 0], "components": [ { "class": "UiRect", "size": [1, 1] }, { "class": "Image" },
          { "class": "Button", "interactable": false,
            "onClick": [ { "target": "Menu", "method": "LoadLevel", "arg": 1 } ] } ] },
      { "name": "Two", "position": [2, 0], "components": [ { "class": "UiRect", "size": [1, 1] }, { "class": "Image" },
          { "class": "Button", "interactable": false,
            "onClick": [ { "target": "Menu", "method": "LoadLevel", "arg": 2 } ] } ] } ] })json";
    engine.Prefs().SetInt("Level_1", 1);
    LoadBuilt("FileMenu", [this, text](Scene& s) {
        std::string error;
        // A failed assertion returns only from this builder; the checks after LoadBuilt still run.
        ASSERT_TRUE(scenefile::ReadText(engine, s, text, "FileMenu", error)) << error;
    });
    // Opened by the "Level_0" that the menu start writes itself, while "Two" depends on the
    // "Level_1" stored above.
    EXPECT_TRUE(engine.Find("One")->GetComponent<Button>()->interactable);
    EXPECT_TRUE(engine.Find("Two")->GetComponent<Button>()->interactable);
    Tap(*engine.Find("Two"));
    EXPECT_EQ(MenuManager::LevelNo.Get(), 2);
    engine.RunFor(0.5f, kDt);
    EXPECT_EQ(Active(), "Level");
}

}  // namespace
