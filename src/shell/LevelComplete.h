// LevelComplete: progression. A level's final screen binds CompleteLevel (to a done button or
// a station's completion event), so the content decides where a level ends; the level menu
// then shows the unlocked level enabled on its next start.
#pragma once

#include "platform/core/Component.h"

class LevelComplete : public platform::Component {
public:
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        b.Field("nextLevel", &LevelComplete::nextLevel);
        b.Method("CompleteLevel", &LevelComplete::CompleteLevel);
    }

    // The level to unlock, counted from 1. 0: the level after the one last chosen in the
    // menu (MenuManager::LevelNo + 1), for the one scene that plays every level.
    int nextLevel = 0;

    // Unlocks the next level through MenuManager::UnlockLevel.
    void CompleteLevel();
};
