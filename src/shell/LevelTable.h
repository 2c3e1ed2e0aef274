// LevelTable: the game's levels, one row each, from the content folder's levels.json (the
// format is in docs/adding-a-recipe.md). It is the one list of levels: the menu, the level
// routers, the friend, the finale, the tools and the tests all read it.
//
// Reading checks each row against the loaded content. A row with a fault (a missing or wrong
// field, a scene with no file under scenes/, a sprite not in the sprite manifest) is logged as
// "Content: <file>:<line>:<col>: row <n>, \"<field>\": <what>" and kept out of play: the menu
// shows it as coming soon and the routers go back to the menu. The other rows play on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ProgramStatic.h"

namespace platform {
class Engine;
}

// The dish in each state, as sprite names.
struct LevelPictures {
    std::string cooked;  // at the end of its last cooking step
    std::string board;   // on its decoration board
    std::string done;    // on its done screen
    std::string menu;    // the face of its menu button
    std::string finale;  // among every dish on the last level's done screen
};

struct LevelRow {
    int level = 0;  // counted from 1, the row's place in the table
    std::string dish;
    std::vector<std::string> screens;  // the cooking screens in play order; the first starts the level
    std::string board;                 // its decoration board
    std::string done;                  // its done screen
    std::string friendName;            // the animal that eats the dish: "Bear", "Bunny" or "Cat"
    LevelPictures pictures;
    bool playable = true;  // false: the row has a fault (reported when it was read)

    // The scene that starts the level; empty when the row has none.
    const std::string& FirstScreen() const;
    // The scene of `column`: "first", "board" or "done"; empty for another name.
    const std::string& Screen(const std::string& column) const;
};

class LevelTable {
public:
    // The table of this program run; empty until Load.
    static platform::RunStatic<LevelTable> Current;

    // Reads `contentDir`/levels.json into Current: each scene a row names that the build list
    // does not have yet is added from `contentDir`/scenes/<name>.json. A folder without the file
    // has no levels. False when something was reported.
    static bool Load(platform::Engine& engine, const std::string& contentDir);
    // Reads the table text `source` (named `file` in reports) against the engine's content,
    // adding scenes from `scenesDir` as Load does. Faults go to the engine's log.
    static LevelTable Read(platform::Engine& engine, const std::string& source, const std::string& file,
                           const std::string& scenesDir, int& problems);

    const std::vector<LevelRow>& Rows() const { return _rows; }
    std::vector<LevelRow>& Rows() { return _rows; }
    // The row of level `level` (counted from 1), or null.
    const LevelRow* Find(int level) const;
    // The level whose cooking screens or done screen include `scene` (a board may serve several
    // levels and names none); 0 when no row has it.
    int LevelOfScreen(std::string_view scene) const;
    // Whether level `level` has a row without faults.
    bool Playable(int level) const;
    // Adds a row (tests build tables in code); its level is its place.
    LevelRow& Add(LevelRow row);

private:
    std::vector<LevelRow> _rows;
};
