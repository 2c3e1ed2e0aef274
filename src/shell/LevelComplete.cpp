#include "shell/LevelComplete.h"

#include <cstdint>

#include "shell/MenuManager.h"

void LevelComplete::CompleteLevel() {
    // Wraps like 32-bit arithmetic: LevelNo is whatever a button passed.
    auto following = static_cast<int>(static_cast<uint32_t>(MenuManager::LevelNo.Get()) + 1u);
    MenuManager::UnlockLevel(nextLevel != 0 ? nextLevel : following);
}
