/*
 * Loads a scene by name at once; the three methods make the same engine call, without delay or
 * overlay.
 */
#include "shell/SwitchSceneOld.h"

#include "platform/engine/Engine.h"

void SwitchSceneOld::LoadLevel(std::string levelName) { GetEngine().LoadScene(levelName); }

void SwitchSceneOld::LoadLevelWithLoadingScreen(std::string levelName) { GetEngine().LoadScene(levelName); }

void SwitchSceneOld::LoadLevelWithLoadingScreenAndAd(std::string levelName) { GetEngine().LoadScene(levelName); }
