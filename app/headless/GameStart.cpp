/*
 * Finds the content folder and brings the game up on an engine. StartGame has to come first and be
 * followed by one step, since it only asks for scene 0; GoToScene can then move to another scene
 * by name. PlayAsLevelOf keeps the menu's chosen level in line with a scene opened that way.
 */
#include "headless/GameStart.h"

#include <filesystem>

#include "game/GameClasses.h"
#include "game/GameContent.h"
#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"
#include "shell/LevelTable.h"
#include "shell/MenuManager.h"

namespace kitchen {

namespace fs = std::filesystem;

namespace {
bool IsContentDir(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "scenes", ec);
}
}  // namespace

// A given folder is returned unchecked; ContentDirProblem can tell what is wrong with it. Where
// /proc/self/exe cannot be read, the search goes straight to the source tree.
std::string FindContentDir(const std::string& given) {
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Installed: PREFIX/bin/kitchen with its content in PREFIX/share/kitchen.
        if (fs::path shared = exe.parent_path().parent_path() / "share" / "kitchen"; IsContentDir(shared))
            return shared.string();
        fs::path dir = exe.parent_path();
        // For /a/build/app/kitchen this tries /a/build/app/content, /a/build/content and
        // /a/content, in that order.
        for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path())
            if (IsContentDir(dir / "content")) return (dir / "content").string();
    }
#ifdef KITCHEN_SOURCE_DIR
    if (fs::path src = fs::path(KITCHEN_SOURCE_DIR) / "content"; IsContentDir(src)) return src.string();
#endif
    return {};
}

std::string ContentDirProblem(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return dir + " is not a folder";
    if (!fs::is_regular_file(fs::path(dir) / "scenes" / "build_list.json", ec))
        return dir + " is not a content folder (it has no scenes/build_list.json)";
    return {};
}

void StartGame(platform::Engine& engine, const std::string& contentDir) {
    engine.SetScreenSize({static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)});
    // Classes go in before the content and the scene request, so they are known by the time a
    // scene is built from them.
    RegisterGameClasses(engine.Classes());
    LoadGameContent(engine, contentDir);
    if (engine.Scenes().Count() == 0)
        engine.Log().Write("kitchen: the build list of " + contentDir + " has no scenes");
    else
        engine.LoadScene(0);
}

void ConfigureAds(platform::Engine& engine, bool offline, bool personClosesAds) {
    // Starts from the current settings so that the fields not set here keep their values.
    platform::AdsSettings settings = engine.Ads().Settings();
    settings.offline = offline;
    settings.playerWaitsForCloseButton = personClosesAds;
    engine.Ads().Configure(settings);
    if (offline) engine.Log().Write("kitchen: the ads SDK is offline");
}

bool GoToScene(platform::Engine& engine, const std::string& name, float dt) {
    if (engine.Scenes().IndexOf(name) < 0) return false;
    // The level is chosen before the scene loads, so its objects already find the right one when
    // they start.
    PlayAsLevelOf(name);
    engine.LoadScene(name);
    engine.Step(dt);
    return true;
}

void PlayAsLevelOf(const std::string& scene) {
    // LevelOfScreen gives a number above 0 only for a level's screen; otherwise LevelNo stays
    // untouched. The level table must be loaded by now.
    if (const int level = LevelTable::Current->LevelOfScreen(scene); level > 0) MenuManager::LevelNo = level;
}

}  // namespace kitchen
