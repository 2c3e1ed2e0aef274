// LevelComplete: progression. A level's final screen binds CompleteLevel (to a done button or
// a station's completion event), so the content decides where a level ends; the level menu
// then shows the unlocked level enabled on its next start.
#pragma once

#include <string>

#include "platform/core/Component.h"

class LevelComplete : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<LevelComplete>& b);

    // The level to unlock, counted from 1. 0: the level after the one last chosen in the
    // menu (MenuManager::LevelNo + 1), for the one scene that plays every level.
    int nextLevel = 0;
    // Also stores the level before it as finished: "LevelDone_" + its zero-based index := 1
    // (the menu shows a star on it).
    bool recordFinished = true;
    // Off for the last level: there is no level `nextLevel` to unlock, only the level before it
    // is stored as finished.
    bool unlockNext = true;
    // CompleteLevel runs when the screen starts (the last level's done screen, whose buttons
    // lead on without completing anything).
    bool completeOnStart = false;

    // The key that marks level `levelNo` (counted from 1) as finished.
    static std::string FinishedKey(int levelNo);

    // Unlocks the next level through MenuManager::UnlockLevel (unless unlockNext is off) and
    // stores the level before it as finished (with recordFinished).
    void CompleteLevel();

    void OnStart() override;
};

PLATFORM_EXTERN_CLASS(LevelComplete);
