// Starting the game on an engine, shared by the window, the headless player, tests and the
// benchmarks: the content folder, the game's classes, the content and the first scene.
#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace kitchen {

// The content folder: `given` when set; else PREFIX/share/kitchen beside an installed
// PREFIX/bin/kitchen; else "content" next to the executable or up to two folders above it
// (build/app/kitchen -> content); else the source tree's content folder.
// A folder counts when it has a "scenes" folder. Empty when none is found.
std::string FindContentDir(const std::string& given);
// What is wrong with `dir` as a content folder (it must hold "scenes/build_list.json"), or ""
// when it is one.
std::string ContentDirProblem(const std::string& dir);

// Sets the engine's screen to the game's 1280 x 720 logical pixels, registers the game's
// component classes, loads everything under `contentDir` (problems go to the log) and asks for
// build index 0, which loads in the next frame.
void StartGame(platform::Engine& engine, const std::string& contentDir);

// The stand-in ads SDK's network: `offline` makes every load fail as without a connection;
// `personClosesAds` (the window) leaves an interstitial up until its close button is pressed.
void ConfigureAds(platform::Engine& engine, bool offline, bool personClosesAds);

// After the first frame (the first scene's persistent objects exist): loads build-list scene
// `name` and runs the frame of `dt` that brings it in, as PlayAsLevelOf says. False, with
// nothing run, when the build list has no such scene.
bool GoToScene(platform::Engine& engine, const std::string& name, float dt = 1.0f / 60.0f);
// A level's screen opened directly (not from the menu) plays on as that level: the level its
// row in the level table names becomes the chosen one, so its board and done screen follow.
// Any other scene leaves the choice as it is.
void PlayAsLevelOf(const std::string& scene);

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

}  // namespace kitchen
