// SwitchSceneOld: the older switcher. All three operations load the named scene at once,
// with no overlay and no advertisement.
#pragma once

#include <string>

#include "platform/core/Component.h"

class SwitchSceneOld : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<SwitchSceneOld>& b);

    void LoadLevel(std::string levelName);
    void LoadLevelWithLoadingScreen(std::string levelName);
    void LoadLevelWithLoadingScreenAndAd(std::string levelName);
};

PLATFORM_EXTERN_CLASS(SwitchSceneOld);
