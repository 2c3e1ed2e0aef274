#include "safety/AdPacing.h"

#include <cmath>

#include "platform/engine/Engine.h"

platform::RunStatic<platform::Ref<AdPacing>> AdPacing::Instance;
platform::RunStatic<int> AdPacing::VideoButtonPress::_depth;

namespace {

std::string Seconds(double s) { return std::to_string(static_cast<long>(std::floor(s))) + " s"; }

}  // namespace

void AdPacing::OnCreate() {
    Instance = this;
    GetEngine().KeepAcrossLoads(&Object());
}

AdPacing* AdPacing::Live() {
    AdPacing* pacing = Instance.Get().Get();
    return pacing != nullptr && pacing->enabled ? pacing : nullptr;
}

void AdPacing::LevelFinished() { _levelFinished = true; }

std::string AdPacing::InterstitialRefusal(const std::string& destination) const {
    double now = GetEngine().Time();
    if (now < launchQuietSeconds)
        return Seconds(now) + " into the run; none in the first " + Seconds(launchQuietSeconds) +
               " (AdPacing.launchQuietSeconds)";
    if (_shownAny && now - _lastShown < minSecondsBetween)
        return Seconds(now - _lastShown) + " since the last one; none within " + Seconds(minSecondsBetween) +
               " (AdPacing.minSecondsBetween)";
    for (const std::string& prefix : levelScenePrefixes)
        if (!prefix.empty() && destination.rfind(prefix, 0) == 0)
            return "the way to '" + destination + "' starts or continues a level (AdPacing.levelScenePrefixes)";
    if (onePerFinishedLevel && !_levelFinished)
        return "no level finished since the last one (AdPacing.onePerFinishedLevel)";
    return {};
}

std::string AdPacing::RewardedRefusal() const {
    if (videosOnlyFromButtons && !VideoButtonPress::Active())
        return "not asked for by a press on a video button (AdPacing.videosOnlyFromButtons)";
    return {};
}

bool AdPacing::AllowsInterstitial(const std::string& destination) {
    AdPacing* pacing = Live();
    if (pacing == nullptr) return true;
    std::string refusal = pacing->InterstitialRefusal(destination);
    if (refusal.empty()) return true;
    pacing->GetEngine().Log().Write("Interstitial skipped: " + refusal);
    return false;
}

bool AdPacing::AllowsRewardedVideo() {
    AdPacing* pacing = Live();
    if (pacing == nullptr) return true;
    std::string refusal = pacing->RewardedRefusal();
    if (refusal.empty()) return true;
    pacing->GetEngine().Log().Write("Rewarded video skipped: " + refusal);
    return false;
}

void AdPacing::InterstitialShown() {
    AdPacing* pacing = Instance.Get().Get();
    if (pacing == nullptr) return;
    pacing->_shownAny = true;
    pacing->_lastShown = pacing->GetEngine().Time();
    pacing->_levelFinished = false;
}

void AdPacing::Bind(platform::ClassBuilder<AdPacing>& b) {
    b.Field("enabled", &AdPacing::enabled);
    b.Field("launchQuietSeconds", &AdPacing::launchQuietSeconds);
    b.Field("minSecondsBetween", &AdPacing::minSecondsBetween);
    b.Field("onePerFinishedLevel", &AdPacing::onePerFinishedLevel);
    b.Field("levelScenePrefixes", &AdPacing::levelScenePrefixes);
    b.Field("videosOnlyFromButtons", &AdPacing::videosOnlyFromButtons);
    b.Method("LevelFinished", &AdPacing::LevelFinished);
}

PLATFORM_COMPILE_CLASS(AdPacing);
