/*
 * Loads a named scene directly through the engine, with no delay of its own. The three methods
 * have identical bodies and differ only in the name Bind registers, so none of them brings up an
 * overlay or an advertisement.
 */
#include "shell/SwitchSceneOld.h"

#include "platform/engine/Engine.h"

void SwitchSceneOld::LoadLevel(std::string levelName) { GetEngine().LoadScene(levelName); }

void SwitchSceneOld::LoadLevelWithLoadingScreen(std::string levelName) { GetEngine().LoadScene(levelName); }

void SwitchSceneOld::LoadLevelWithLoadingScreenAndAd(std::string levelName) { GetEngine().LoadScene(levelName); }

void SwitchSceneOld::Bind(platform::ClassBuilder<SwitchSceneOld>& b) {
    b.Method("LoadLevel", &SwitchSceneOld::LoadLevel);
    b.Method("LoadLevelWithLoadingScreen", &SwitchSceneOld::LoadLevelWithLoadingScreen);
    b.Method("LoadLevelWithLoadingScreenAndAd", &SwitchSceneOld::LoadLevelWithLoadingScreenAndAd);
}

PLATFORM_COMPILE_CLASS(SwitchSceneOld);
