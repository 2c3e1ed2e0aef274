#include "shell/LevelRouter.h"

#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "shell/MenuManager.h"

void LevelRouter::Route() {
    platform::Engine& engine = GetEngine();
    const int level = MenuManager::LevelNo.Get();
    const bool listed = level >= 1 && static_cast<size_t>(level) <= firstScreens.size();
    const std::string screen = listed ? firstScreens[static_cast<size_t>(level) - 1] : std::string();
    if (!screen.empty() && engine.Scenes().IndexOf(screen) >= 0) {
        engine.LoadScene(screen);
        return;
    }
    // Back first, so a reported fault still leaves the child somewhere to play.
    if (!fallbackScene.empty()) engine.LoadScene(fallbackScene);
    const std::string which = "LevelRouter: level " + std::to_string(level);
    if (screen.empty())
        throw platform::ContentError(which + " has no first screen in firstScreens (length " +
                                     std::to_string(firstScreens.size()) + ")");
    throw platform::ContentError(which + " starts with scene '" + screen + "', which is not in the build list");
}

void LevelRouter::Bind(platform::ClassBuilder<LevelRouter>& b) {
    b.Field("firstScreens", &LevelRouter::firstScreens);
    b.Field("fallbackScene", &LevelRouter::fallbackScene);
    b.Method("Route", &LevelRouter::Route);
}

PLATFORM_COMPILE_CLASS(LevelRouter);
