/*
 * Applies stored unlocks to the level buttons and passes the chosen level on to the next scene.
 * OnStart records the buttons' scene states before ApplyUnlocks changes them, and ReloadUnlocks
 * depends on that record to undo the unlocks.
 */
#include "shell/MenuManager.h"

#include <cstdint>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/PrefKeys.h"

platform::RunStatic<int> MenuManager::LevelNo{1};

void MenuManager::UnlockLevel(int levelNo) {
    // Wraps like 32-bit arithmetic instead of overflowing at the lowest level number.
    auto index = static_cast<int32_t>(static_cast<uint32_t>(levelNo) - 1u);
    platform::Prefs().SetInt(PrefKeys::LevelUnlocked(index), 1);
}

void MenuManager::LoadLevel(int i) {
    // LevelRouter reads this number to pick the scene, so it is set before the load is asked for.
    LevelNo = i;
    platform::Require(switchScene.Get(), "MenuManager.switchScene")->LoadLevel("Level");
}

void MenuManager::OnStart() {
    _sceneInteractable.clear();
    // An empty reference is recorded as false, which keeps the indices in line with `levelBtns`.
    for (auto& button : levelBtns) _sceneInteractable.push_back(button && button->interactable);
    ApplyUnlocks();
}

void MenuManager::ApplyUnlocks() {
    // Written to the store each time, so level 1 comes back after the store was cleared.
    UnlockLevel(1);
    _applied = true;
    const platform::PrefStore& prefs = GetEngine().Prefs();
    for (size_t i = 0; i < levelBtns.size(); ++i) {
        // Only a level stored as unlocked needs its button; an empty reference for a locked one is
        // passed over.
        if (prefs.GetInt(PrefKeys::LevelUnlocked(static_cast<int32_t>(i)), 0) != 1) continue;
        platform::Require(levelBtns[i].Get(), "MenuManager.levelBtns[" + std::to_string(i) + "]")->interactable = true;
    }
}

void MenuManager::ReloadUnlocks() {
    if (!_applied) return;
    // Bounded by both lists, since `levelBtns` is public and may have grown after the start.
    for (size_t i = 0; i < levelBtns.size() && i < _sceneInteractable.size(); ++i)
        if (platform::Button* button = levelBtns[i].Get()) button->interactable = _sceneInteractable[i];
    ApplyUnlocks();
}

void MenuManager::Bind(platform::ClassBuilder<MenuManager>& b) {
    b.Field("switchScene", &MenuManager::switchScene);
    b.Field("levelBtns", &MenuManager::levelBtns);
    b.Method("LoadLevel", &MenuManager::LoadLevel);
}

PLATFORM_COMPILE_CLASS(MenuManager);
