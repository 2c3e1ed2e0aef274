// SwitchSceneOld: the older switcher. All three operations load the named scene at once,
// with no overlay and no advertisement.
#pragma once

#include <string>

#include "platform/core/Component.h"

class SwitchSceneOld : public platform::Component {
public:
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        b.Method("LoadLevel", &SwitchSceneOld::LoadLevel);
        b.Method("LoadLevelWithLoadingScreen", &SwitchSceneOld::LoadLevelWithLoadingScreen);
        b.Method("LoadLevelWithLoadingScreenAndAd", &SwitchSceneOld::LoadLevelWithLoadingScreenAndAd);
    }

    void LoadLevel(std::string levelName);
    void LoadLevelWithLoadingScreen(std::string levelName);
    void LoadLevelWithLoadingScreenAndAd(std::string levelName);
};
