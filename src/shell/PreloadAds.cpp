/*
 * Requests one ad preload as each component starts. Facade turns a std::exception thrown while
 * fetching the advertising facade into a log line and a null pointer, which both callers skip; an
 * exception from the preload call itself passes through.
 */
#include "shell/PreloadAds.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/common/BrindleManager.h"
#include "platform/core/DebugLog.h"

namespace {

std::shared_ptr<Brindle::Ads::Api::IAdvertisement> Facade(const char* who) {
    try {
        return Brindle::BrindleManager::Advertisement();
    } catch (const std::exception& e) {
        platform::Log(std::string(who) + ": " + e.what());
        return nullptr;
    }
}

}  // namespace

void PreloadInterstitialAd::OnStart() {
    if (auto ads = Facade("PreloadInterstitialAd")) ads->PreloadInterstitialAd();
}

void PreloadRewardedVideoAd::OnStart() {
    if (auto ads = Facade("PreloadRewardedVideoAd")) ads->PreloadRewardedVideoAd();
}

PLATFORM_COMPILE_CLASS(PreloadInterstitialAd);
PLATFORM_COMPILE_CLASS(PreloadRewardedVideoAd);
