/*
 * Records a level as done: it unlocks the following level, stores the finished flag and tells the
 * ad pacing. All of it starts from the number of the level to unlock.
 */
#include "shell/LevelComplete.h"

#include <cstdint>

#include "platform/engine/Engine.h"
#include "safety/AdPacing.h"
#include "safety/PrefKeys.h"
#include "shell/MenuManager.h"

std::string LevelComplete::FinishedKey(int levelNo) {
    // Subtracted as unsigned, so even the smallest int wraps instead of overflowing.
    return PrefKeys::LevelFinished(static_cast<int32_t>(static_cast<uint32_t>(levelNo) - 1u));
}

void LevelComplete::OnStart() {
    if (completeOnStart) CompleteLevel();
}

void LevelComplete::CompleteLevel() {
    // Wraps like 32-bit arithmetic: LevelNo is whatever a button passed.
    auto following = static_cast<int>(static_cast<uint32_t>(MenuManager::LevelNo.Get()) + 1u);
    // Worked out even with unlockNext off, because the finished level is the one before it. With
    // nextLevel 0 and LevelNo 3 this gives 4, and level 3 is stored under index 2.
    const int unlocked = nextLevel != 0 ? nextLevel : following;
    if (unlockNext) MenuManager::UnlockLevel(unlocked);
    if (recordFinished)
        GetEngine().Prefs().SetInt(FinishedKey(static_cast<int>(static_cast<uint32_t>(unlocked) - 1u)), 1);
    // A finished level is what allows the next interstitial.
    if (AdPacing* pacing = AdPacing::Instance.Get().Get()) pacing->LevelFinished();
}

void LevelComplete::Bind(platform::ClassBuilder<LevelComplete>& b) {
    b.Field("nextLevel", &LevelComplete::nextLevel);
    b.Field("recordFinished", &LevelComplete::recordFinished);
    b.Field("unlockNext", &LevelComplete::unlockNext);
    b.Field("completeOnStart", &LevelComplete::completeOnStart);
    b.Method("CompleteLevel", &LevelComplete::CompleteLevel);
}

PLATFORM_COMPILE_CLASS(LevelComplete);
