// SwitchScene: switches to a named scene 0.3 s after the request, optionally covering the
// screen with the loader overlay and asking for an advertisement first. Each request
// schedules its own delayed load; the load uses the name given last.
#pragma once

#include <string>

#include "platform/core/Component.h"

class SwitchScene : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<SwitchScene>& b);

    // Loads `str` after 0.3 s.
    void LoadLevel(std::string str);
    // As LoadLevel, with the overlay and an interstitial / a rewarded video requested at once.
    // Without an overlay the switch still happens; the missing overlay is reported. When the
    // run's AdPacing skips the advertisement, the scene is loaded at once without the overlay.
    void LoadLevelwithAd(std::string str);
    void LoadLevelwithRewardAd(std::string str);
    // Loads the active scene again by its name, at once.
    void LoadCurrentScene();

private:
    // The delayed step of every LoadLevel variant: loads `levelName`.
    void LoadScene();
    // Drops the delayed load and loads now (the load applies at the start of the next frame).
    void SwitchNow();

    std::string levelName;
};

PLATFORM_EXTERN_CLASS(SwitchScene);
