// SavedGame: wiping every stored value of the game, as a reward row with resetAll does at
// start, without leaving anything on screen or in memory that still shows the old values.
#pragma once

namespace platform {
class Component;
class Engine;
}  // namespace platform

class SavedGame {
public:
    SavedGame() = delete;

    // Deletes every store entry, then brings the game to its first-launch state: the
    // first-run volumes are seeded again, as on a fresh installation, and every component
    // that already read stored values reads them again: level menus (their unlocks, coming-soon
    // levels and stars), other reward rows (not `caller`), sound managers, volume panels and
    // the persistent audio manager.
    static void DeleteAll(platform::Engine& engine, const platform::Component* caller);
};
