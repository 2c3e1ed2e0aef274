// LevelRouter: the level scene "Level" only passes through. On scene start it loads the first
// screen of the level chosen in the menu (MenuManager::LevelNo, counted from 1): element
// LevelNo - 1 of `firstScreens`. A level with no first screen in the build list is reported
// and the game goes back to `fallbackScene`, so the child is never left on an empty screen.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

class LevelRouter : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<LevelRouter>& b);

    // Element i: the scene name of the first screen of level i + 1.
    std::vector<std::string> firstScreens;
    // Loaded instead when the chosen level has no first screen; empty: stay.
    std::string fallbackScene = "Menu";

    // Loads the first screen of level MenuManager::LevelNo, or the fallback scene with a
    // content error naming the level.
    void Route();

    void OnStart() override { Route(); }
};

PLATFORM_EXTERN_CLASS(LevelRouter);
