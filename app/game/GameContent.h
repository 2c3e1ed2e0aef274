// Loading the game's content folder: what the engine layer reads (sprites, clips, animations,
// templates, the build list), then the level table, which adds its levels' scenes to the
// build list and checks its rows against the rest.
#pragma once

#include <string>

namespace platform {
class Engine;
}

// Loads everything under `contentDir`; problems go to the log. True when nothing was reported.
bool LoadGameContent(platform::Engine& engine, const std::string& contentDir);
