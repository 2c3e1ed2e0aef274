#include "shell/LevelComplete.h"

#include <cstdint>

#include "safety/AdPacing.h"
#include "shell/MenuManager.h"

void LevelComplete::CompleteLevel() {
    // Wraps like 32-bit arithmetic: LevelNo is whatever a button passed.
    auto following = static_cast<int>(static_cast<uint32_t>(MenuManager::LevelNo.Get()) + 1u);
    MenuManager::UnlockLevel(nextLevel != 0 ? nextLevel : following);
    // A finished level is what allows the next interstitial.
    if (AdPacing* pacing = AdPacing::Instance.Get().Get()) pacing->LevelFinished();
}
