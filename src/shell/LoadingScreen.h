// LoadingScreen: the loader overlay. A persistent full-screen cover that stays up for half a
// second while an interstitial or a rewarded video is requested; the scene switch itself is
// the caller's own delayed load.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class LoadingScreen : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<LoadingScreen>& b);

    // The overlay every SwitchScene uses: the most recently created one.
    static platform::RunStatic<platform::Ref<LoadingScreen>> Instance;

    // The cover itself, shown and hidden through its active flag.
    platform::Ref<platform::SceneObject> Loader;

    // Shows the cover for `timeout` seconds and asks the mediation handler for an
    // interstitial / a rewarded video. Loads nothing.
    void LoadSceneWithAd();
    void LoadSceneWithRewardAd();

    void OnCreate() override;

private:
    // Shows the cover and schedules its hiding; a missing mediation handler is reported
    // afterwards, so the cover still comes and goes.
    void ShowLoader();
    void HideLoader();

    float timeout = 0.5f;
};

PLATFORM_EXTERN_CLASS(LoadingScreen);
