// The one component that talks to the ads SDK. It configures the SDK for a child audience,
// keeps one interstitial and one rewarded video loaded as far as it can, shows them on
// request (as far as the run's AdPacing allows), manages the banner, logs every SDK event it subscribes to and draws an
// optional debug panel. Its object survives scene loads.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdsSdk.h"
#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/store/PrefStore.h"

class Tovo_MediationHandler : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<Tovo_MediationHandler>& b);

    // The handler; set when a handler is created (the latest one wins).
    static platform::RunStatic<platform::Ref<Tovo_MediationHandler>> Instance;

    bool ShowTestSuite = false;  // the debug panel: off unless a scene turns it on
    // Deployment values: the defaults are the stand-in SDK's test units. The app id is
    // carried for the deployment and never read here.
    std::string Android_App_id = "test-app";
    std::string Android_Banner_id = "test-banner";
    std::string Android_Interstitial_id = "test-interstitial";
    std::string Android_RewardVideo_id = "test-rewarded";

    std::shared_ptr<platform::BannerView> bannerView;        // none until the first RequestBanner
    std::shared_ptr<platform::InterstitialAd> interstitial;  // replaced by every RequestInterstitial
    std::shared_ptr<platform::RewardedAd> rewardBasedVideo;  // made once at scene start

    // Replaces the banner: "BOTTOM" (exactly) puts it at the bottom, anything else at the top.
    void RequestBanner(std::string position);
    // Destroys the current banner view, if any (the reference stays on the destroyed view).
    void DestroyBanner();
    // Destroys the current interstitial and starts loading a new one.
    void RequestInterstitial();
    // Loads the rewarded ad object again; no new object, no new subscriptions.
    void RequestRewardBasedVideo();
    // Shows the ad when it is loaded (the banner goes first); otherwise logs that it is not ready.
    // The run's AdPacing, when there is one, is asked first and may skip the show.
    void ShowInterstitial();
    void ShowRewardBasedVideo();
    // Sets the text at the foot of the debug panel.
    static void OutputMessage(std::string message);
    // First-run seeding: while "SetVolume" is unset, music and effects are stored as on.
    static void SeedFirstRunVolumes(platform::PrefStore& prefs);

    // SDK event handlers.
    void HandleAdLoaded(platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleAdFailedToLoad(platform::AdObject& sender, const platform::AdFailedToLoadEventArgs& args);
    void HandleAdOpened(platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleAdClosed(platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleInterstitialLoaded(platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleInterstitialFailedToLoad(platform::AdObject& sender, const platform::AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened(platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleInterstitialClosed(platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleRewardBasedVideoLoaded(platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(platform::AdObject& sender, const platform::AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(platform::AdObject& sender, const platform::AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(platform::AdObject& sender, const platform::Reward& reward);
    void HandleRewardBasedVideoClosed(platform::AdObject& sender, const platform::AdEventArgs& args);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

private:
    void DestroyInterstitial();
    // Hides the banner while a full-screen panel (ScreenCovers) is up and shows it again after.
    void KeepBannerOffCovers();

    float deltaTime = 0;  // smoothed frame time, for the frame-rate readout
    static platform::RunStatic<std::string> outputMessage;
    int InterstitialFailedToLoadChecker = 0;  // interstitial load failures in this run; never reset
};

PLATFORM_EXTERN_CLASS(Tovo_MediationHandler);
