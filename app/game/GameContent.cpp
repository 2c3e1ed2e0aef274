#include "game/GameContent.h"

#include "platform/content/ContentLoader.h"
#include "platform/engine/Engine.h"
#include "shell/LevelTable.h"

bool LoadGameContent(platform::Engine& engine, const std::string& contentDir) {
    const bool engineContent = platform::ContentLoader(engine).LoadAll(contentDir);
    // After the sprites and the build list: the rows are checked against both.
    const bool levels = LevelTable::Load(engine, contentDir);
    return engineContent && levels;
}
