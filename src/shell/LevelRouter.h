// LevelRouter: a scene that only passes through on the way into a level's screens. On scene
// start it loads one screen of the level chosen in the menu (MenuManager::LevelNo, counted
// from 1), taken from that level's row of the level table: `column` "first" (the scene
// "Level"), "board" ("LevelBoard", after the last cooking step) or "done" ("LevelDone", after
// the board). A level without a playable row, or whose screen is not in the build list, is
// reported and the game goes back to `fallbackScene`, so the child is never left on an empty
// screen.
#pragma once

#include <string>

#include "platform/core/Component.h"

class LevelRouter : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<LevelRouter>& b);

    // Which screen of the row: "first", "board" or "done".
    std::string column = "first";
    // Loaded instead when the chosen level has no such screen; empty: stay.
    std::string fallbackScene = "Menu";

    // Loads the screen of level MenuManager::LevelNo, or the fallback scene with a content
    // error naming the level.
    void Route();

    void OnStart() override { Route(); }
};

PLATFORM_EXTERN_CLASS(LevelRouter);
