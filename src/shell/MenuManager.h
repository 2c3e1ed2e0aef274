// MenuManager: the level menu. On scene start it unlocks level 1 and makes every level button
// whose unlock is stored interactable; a level button calls LoadLevel with its number, which
// is remembered in LevelNo before the level scene "Level" is asked for.
//
// Unlocks are the ints "Level_" + zero-based index, 1 meaning unlocked. A button that is not
// unlocked keeps the state the scene gave it: the menu never locks a button.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/components/Widgets.h"
#include "shell/SwitchScene.h"

class MenuManager : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<MenuManager>& b);

    // The number given to the most recent LoadLevel; 1 when the program starts.
    static platform::RunStatic<int> LevelNo;

    platform::Ref<SwitchScene> switchScene;
    // Element i is the button of level i + 1.
    std::vector<platform::Ref<platform::Button>> levelBtns;

    // Stores level `levelNo` (counted from 1) as unlocked: "Level_" + (levelNo - 1) := 1.
    static void UnlockLevel(int levelNo);
    // LevelNo := i, then the switcher loads "Level" after its delay. i is not checked.
    void LoadLevel(int i);

    // After the store was cleared: puts the buttons back into their scene state and applies
    // the unlocks again. Does nothing before the menu has started.
    void ReloadUnlocks();

    void OnStart() override;

private:
    void ApplyUnlocks();

    std::vector<bool> _sceneInteractable;  // the buttons' states before the first unlocks
    bool _applied = false;
};

PLATFORM_EXTERN_CLASS(MenuManager);
