/*
 * Drives the ads SDK through three ad objects with different lives. OnCreate applies the
 * child-audience configuration; OnStart then creates the rewarded ad and starts loading it and a
 * first interstitial. The rewarded ad is one object that is loaded again after it closes, while an
 * interstitial or a banner is replaced by a new object with new subscriptions on each request.
 * Both show methods ask AdPacing, then check that the ad is loaded, and only then destroy the
 * banner. Results come back as events in later frames, and the two full-screen closed handlers
 * start the next load.
 */
#include "mediation/Tovo_MediationHandler.h"

#include "mediation/BannerActivate.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "safety/AdPacing.h"
#include "safety/PrefKeys.h"
#include "safety/ScreenCovers.h"

using platform::AdEventArgs;
using platform::AdFailedToLoadEventArgs;
using platform::AdObject;

platform::RunStatic<platform::Ref<Tovo_MediationHandler>> Tovo_MediationHandler::Instance;
platform::RunStatic<std::string> Tovo_MediationHandler::outputMessage;

namespace {

// Compared with a count of failures, not of requests: failures 1 and 2 each ask again and failure
// 3 does not, so a run that never gets an ad makes three loads from the one in OnStart.
constexpr int kInterstitialRetries = 2;

// Shortest decimal text that reads back as the same double ("10", "2.5").
std::string DecimalText(double value) { return platform::ShortestText(value); }

}  // namespace

// The stored flag, not the volumes, decides whether to seed. Once it is 1 the volumes are left
// alone, so a level changed later, even to 0, survives the next start.
void Tovo_MediationHandler::SeedFirstRunVolumes(platform::PrefStore& prefs) {
    if (prefs.GetInt(PrefKeys::kVolumesSeeded, 0) == 0) {
        prefs.SetInt(PrefKeys::kVolumesSeeded, 1);
        prefs.SetFloat(PrefKeys::kMusicVolume, 1.0f);
        prefs.SetFloat(PrefKeys::kSoundVolume, 1.0f);
    }
}

// The child-audience configuration goes to the SDK at creation, before any scene's start
// hooks, so no request of any scene (a banner activator that starts first) goes out untagged.
void Tovo_MediationHandler::OnCreate() {
    SeedFirstRunVolumes(GetEngine().Prefs());
    Instance = this;
    GetEngine().KeepAcrossLoads(&Object());
    platform::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = true;
    configuration.tagForUnderAgeOfConsent = true;
    configuration.maxAdContentRating = platform::MaxAdContentRating::G;
    // The SDK holds back loads until IsChildSafe is true, which takes all three settings above.
    // With any one of them missing, the loads asked for in OnStart would be held and never filled.
    GetEngine().Ads().SetRequestConfiguration(configuration);
}

void Tovo_MediationHandler::OnStart() {
    auto& sdk = GetEngine().Ads();
    // Nothing waits for the completion callback, so it is empty; the loads below are asked for
    // straight away.
    sdk.Initialize([](const platform::InitializationStatus&) {});

    // Has to come before RequestRewardBasedVideo, which does nothing while this reference is null.
    rewardBasedVideo = sdk.CreateRewardedAd(Android_RewardVideo_id);
    // The lambdas capture a plain this. Passing this as the owner as well drops the subscriptions
    // once the component is destroyed, so a late event can't call into a dead handler. The same
    // holds for the other subscriptions here. This object is reloaded rather than replaced, so
    // subscribing once is enough; doing it on each load would run the handlers several times per
    // event.
    rewardBasedVideo->onLoaded.Subscribe(
        [this](AdObject& s, const AdEventArgs& a) { HandleRewardBasedVideoLoaded(s, a); }, this);
    rewardBasedVideo->onFailedToLoad.Subscribe(
        [this](AdObject& s, const AdFailedToLoadEventArgs& a) { HandleRewardBasedVideoFailedToLoad(s, a); }, this);
    rewardBasedVideo->onOpening.Subscribe(
        [this](AdObject& s, const AdEventArgs& a) { HandleRewardBasedVideoOpened(s, a); }, this);
    rewardBasedVideo->onRewardEarned.Subscribe(
        [this](AdObject& s, const platform::Reward& r) { HandleRewardBasedVideoRewarded(s, r); }, this);
    rewardBasedVideo->onClosed.Subscribe(
        [this](AdObject& s, const AdEventArgs& a) { HandleRewardBasedVideoClosed(s, a); }, this);

    RequestRewardBasedVideo();
    RequestInterstitial();
}

void Tovo_MediationHandler::RequestBanner(std::string position) {
    // The old view goes first, so two banners are never on screen together and events still queued
    // for the old one are dropped.
    if (bannerView) bannerView->Destroy();
    auto where = position == "BOTTOM" ? platform::AdPosition::Bottom : platform::AdPosition::Top;
    bannerView = GetEngine().Ads().CreateBannerView(Android_Banner_id, platform::AdSize::FullWidth(), where);
    bannerView->onLoaded.Subscribe([this](AdObject& s, const AdEventArgs& a) { HandleAdLoaded(s, a); }, this);
    bannerView->onFailedToLoad.Subscribe(
        [this](AdObject& s, const AdFailedToLoadEventArgs& a) { HandleAdFailedToLoad(s, a); }, this);
    bannerView->onOpening.Subscribe([this](AdObject& s, const AdEventArgs& a) { HandleAdOpened(s, a); }, this);
    bannerView->onClosed.Subscribe([this](AdObject& s, const AdEventArgs& a) { HandleAdClosed(s, a); }, this);
    bannerView->LoadAd(platform::AdRequest{});
    // A new view starts out not hidden, even when a panel is already up. Checking at once hides it
    // before its load can arrive, and a banner loaded while hidden stays hidden.
    KeepBannerOffCovers();
}

// Brings the banner's hidden state in line with ScreenCovers. The destroyed check is needed
// because DestroyBanner leaves the reference set.
void Tovo_MediationHandler::KeepBannerOffCovers() {
    if (!bannerView || bannerView->IsDestroyed()) return;
    const bool covered = ScreenCovers::AnyShown();
    // Acts only when the two states differ, so repeated calls under the same panel neither hide
    // again nor fill the log. Covered and not hidden leads to Hide; uncovered and hidden leads to
    // Show.
    if (covered == bannerView->IsHidden()) return;
    if (covered) {
        bannerView->Hide();
        GetEngine().Log().Write("Banner hidden under a full-screen panel");
    } else {
        bannerView->Show();
        GetEngine().Log().Write("Banner shown again");
    }
}

void Tovo_MediationHandler::DestroyBanner() {
    if (bannerView) bannerView->Destroy();
}

void Tovo_MediationHandler::DestroyInterstitial() {
    if (interstitial) interstitial->Destroy();
}

// An interstitial is used for one showing and then replaced, so the subscriptions must be made
// again on each new object. They are in place before LoadAd. This is also called from the failed
// and closed handlers of the very ad it destroys, which works because DeliverQueued holds that ad
// until its handlers return.
void Tovo_MediationHandler::RequestInterstitial() {
    DestroyInterstitial();
    interstitial = GetEngine().Ads().CreateInterstitialAd(Android_Interstitial_id);
    interstitial->onLoaded.Subscribe([this](AdObject& s, const AdEventArgs& a) { HandleInterstitialLoaded(s, a); },
                                     this);
    interstitial->onFailedToLoad.Subscribe(
        [this](AdObject& s, const AdFailedToLoadEventArgs& a) { HandleInterstitialFailedToLoad(s, a); }, this);
    interstitial->onOpening.Subscribe([this](AdObject& s, const AdEventArgs& a) { HandleInterstitialOpened(s, a); },
                                      this);
    interstitial->onClosed.Subscribe([this](AdObject& s, const AdEventArgs& a) { HandleInterstitialClosed(s, a); },
                                     this);
    interstitial->LoadAd(platform::AdRequest{});
}

void Tovo_MediationHandler::RequestRewardBasedVideo() {
    // Made at scene start; a call before then has nothing to load.
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(platform::AdRequest{});
}

void Tovo_MediationHandler::ShowInterstitial() {
    if (!AdPacing::AllowsInterstitial()) return;
    // Checked before the banner is destroyed; otherwise a request for an ad that isn't ready would
    // cost the player the banner and show nothing in its place.
    if (!interstitial || !interstitial->IsLoaded()) {
        GetEngine().Log().Write("Interstitial is not ready yet");
        return;
    }
    DestroyBanner();
    interstitial->Show();
    // Reported only after Show, so calls turned away by pacing or by an unloaded ad are not
    // reported as showings.
    AdPacing::InterstitialShown();
}

// Same order of checks as ShowInterstitial, but with its own pacing question and no report
// afterwards. The banner destroyed here gets its chance to return in HandleRewardBasedVideoClosed.
void Tovo_MediationHandler::ShowRewardBasedVideo() {
    if (!AdPacing::AllowsRewardedVideo()) return;
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) {
        GetEngine().Log().Write("Reward based video ad is not ready yet");
        return;
    }
    DestroyBanner();
    rewardBasedVideo->Show();
}

void Tovo_MediationHandler::OutputMessage(std::string message) { outputMessage = std::move(message); }

// --- SDK event handlers -------------------------------------------------------------------------

void Tovo_MediationHandler::HandleAdLoaded(AdObject&, const AdEventArgs&) {
    GetEngine().Log().Write("HandleAdLoaded event received");
}

void Tovo_MediationHandler::HandleAdFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    // The logged name differs from the method's name, so search the log for this text. A failed
    // banner is not requested again here.
    GetEngine().Log().Write("HandleFailedToReceiveAd event received with message: " + args.loadAdError.Message());
}

void Tovo_MediationHandler::HandleAdOpened(AdObject&, const AdEventArgs&) {
    GetEngine().Log().Write("HandleAdOpened event received");
}

void Tovo_MediationHandler::HandleAdClosed(AdObject&, const AdEventArgs&) {
    GetEngine().Log().Write("HandleAdClosed event received");
}

void Tovo_MediationHandler::HandleInterstitialLoaded(AdObject&, const AdEventArgs&) {
    GetEngine().Log().Write("HandleInterstitialLoaded event received");
}

void Tovo_MediationHandler::HandleInterstitialFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    GetEngine().Log().Write("HandleInterstitialFailedToLoad event received with message: " +
                            args.loadAdError.Message());
    // Counted before the test, so the value compared includes the failure being handled. A
    // successful load in between doesn't lower it: two failures spread over a long run use up the
    // retries just as two in a row do.
    InterstitialFailedToLoadChecker += 1;
    if (InterstitialFailedToLoadChecker <= kInterstitialRetries) RequestInterstitial();
}

void Tovo_MediationHandler::HandleInterstitialOpened(AdObject&, const AdEventArgs&) {
    GetEngine().Log().Write("HandleInterstitialOpened event received");
}

void Tovo_MediationHandler::HandleInterstitialClosed(AdObject&, const AdEventArgs&) {
    GetEngine().Log().Write("HandleInterstitialClosed event received");
    // The shown ad is used up, so the next one starts loading now to be ready for a later
    // ShowInterstitial.
    RequestInterstitial();
}

void Tovo_MediationHandler::HandleRewardBasedVideoLoaded(AdObject&, const AdEventArgs&) {
    GetEngine().Log().Write("HandleRewardBasedVideoLoaded event received");
}

// Only logs; there is no retry as there is for interstitials. The next load comes with another
// call of RequestRewardBasedVideo.
void Tovo_MediationHandler::HandleRewardBasedVideoFailedToLoad(AdObject&, const AdFailedToLoadEventArgs& args) {
    GetEngine().Log().Write("HandleRewardBasedVideoFailedToLoad event received with message: " +
                            args.loadAdError.Message());
}

void Tovo_MediationHandler::HandleRewardBasedVideoOpened(AdObject&, const AdEventArgs&) {
    GetEngine().Log().Write("HandleRewardBasedVideoOpened event received");
}

void Tovo_MediationHandler::HandleRewardBasedVideoRewarded(AdObject&, const platform::Reward& reward) {
    // The amount is a double, and DecimalText keeps it short: 10.0 is logged as "10". This handler
    // logs the reward and changes no game state.
    GetEngine().Log().Write("HandleRewardBasedVideoRewarded event received for " + DecimalText(reward.amount) + " " +
                            reward.type);
}

void Tovo_MediationHandler::HandleRewardBasedVideoClosed(AdObject&, const AdEventArgs&) {
    GetEngine().Log().Write("HandleRewardBasedVideoClosed event received");
    // Loads the same object again; the subscriptions from OnStart still apply.
    RequestRewardBasedVideo();
    // ShowRewardBasedVideo destroyed the banner, so the activator is called to bring banners back.
    // A scene without a BannerActivate is skipped.
    if (auto* activator = GetEngine().FindComponent<BannerActivate>()) activator->BannerAds();
}

// Registers members under their own names. The SDK event handlers, the static functions and
// DestroyInterstitial are left out. A renamed member needs its string here looked at too.
void Tovo_MediationHandler::Bind(platform::ClassBuilder<Tovo_MediationHandler>& b) {
    b.Field("ShowTestSuite", &Tovo_MediationHandler::ShowTestSuite);
    b.Field("Android_App_id", &Tovo_MediationHandler::Android_App_id);
    b.Field("Android_Banner_id", &Tovo_MediationHandler::Android_Banner_id);
    b.Field("Android_Interstitial_id", &Tovo_MediationHandler::Android_Interstitial_id);
    b.Field("Android_RewardVideo_id", &Tovo_MediationHandler::Android_RewardVideo_id);
    b.Method("RequestBanner", &Tovo_MediationHandler::RequestBanner);
    b.Method("DestroyBanner", &Tovo_MediationHandler::DestroyBanner);
    b.Method("RequestInterstitial", &Tovo_MediationHandler::RequestInterstitial);
    b.Method("RequestRewardBasedVideo", &Tovo_MediationHandler::RequestRewardBasedVideo);
    b.Method("ShowInterstitial", &Tovo_MediationHandler::ShowInterstitial);
    b.Method("ShowRewardBasedVideo", &Tovo_MediationHandler::ShowRewardBasedVideo);
}

PLATFORM_COMPILE_CLASS(Tovo_MediationHandler);
