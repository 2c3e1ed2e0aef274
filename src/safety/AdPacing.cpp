/*
 * Decides whether an interstitial or a rewarded video may go ahead, from the run's clock, the
 * finished levels and a count of button presses in progress. The static questions find the run's
 * instance, ask it for a refusal text and log it; an empty text means yes. LevelFinished and
 * InterstitialShown feed the state behind the interstitial rules, so the spacing only starts once
 * a caller reports a shown interstitial.
 */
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

// Null means either no pacing or one turned off; a caller that must tell the two apart looks at
// Instance first.
AdPacing* AdPacing::Live() {
    AdPacing* pacing = Instance.Get().Get();
    return pacing != nullptr && pacing->enabled ? pacing : nullptr;
}

void AdPacing::LevelFinished() { ++_levelsFinished; }

std::string AdPacing::InterstitialRefusal(const std::string& destination) const {
    double now = GetEngine().Time();
    if (now < launchQuietSeconds)
        return Seconds(now) + " into the run; none in the first " + Seconds(launchQuietSeconds) +
               " (AdPacing.launchQuietSeconds)";
    // _lastShown starts at 0, so without _shownAny the start of the run would count as a shown
    // interstitial.
    if (_shownAny && now - _lastShown < minSecondsBetween)
        return Seconds(now - _lastShown) + " since the last one; none within " + Seconds(minSecondsBetween) +
               " (AdPacing.minSecondsBetween)";
    // rfind at position 0 tests the start only: "Level" matches "Level3" but not "MyLevel". An
    // empty prefix would match every destination, so it is passed over.
    for (const std::string& prefix : levelScenePrefixes)
        if (!prefix.empty() && destination.rfind(prefix, 0) == 0)
            return "the way to '" + destination + "' starts or continues a level (AdPacing.levelScenePrefixes)";
    if (_levelsFinished < levelsPerInterstitial)
        return std::to_string(_levelsFinished) + " level(s) finished since the last one; one for every " +
               std::to_string(levelsPerInterstitial) + " (AdPacing.levelsPerInterstitial)";
    return {};
}

std::string AdPacing::RewardedRefusal() const {
    // The press is looked up at the moment of the call, so a start put off until later needs a
    // VideoButtonPress alive at that time.
    if (videosOnlyFromButtons && !VideoButtonPress::Active())
        return "not asked for by a press on a video button (AdPacing.videosOnlyFromButtons)";
    return {};
}

bool AdPacing::AllowsInterstitial(const std::string& destination) {
    if (Instance.Get().Get() == nullptr) {
        // Fail closed: a run without its pacing shows no full-screen ad.
        if (auto* engine = platform::Engine::Current())
            engine->Log().Write("Interstitial skipped: no AdPacing in this run");
        return false;
    }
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
    const double now = pacing->GetEngine().Time();
    // Built before the fields below change, since the line reports the old spacing and count.
    std::string since = pacing->_shownAny ? ", " + Seconds(now - pacing->_lastShown) + " since the last one" : "";
    pacing->GetEngine().Log().Write("Interstitial shown: " + Seconds(now) + " into the run" + since + ", " +
                                    std::to_string(pacing->_levelsFinished) + " level(s) finished since");
    pacing->_shownAny = true;
    pacing->_lastShown = now;
    // Levels beyond the required number aren't carried over: five finished with a limit of two
    // still leave 0.
    pacing->_levelsFinished = 0;
}

// The refusal texts quote some of these names, so a renamed field needs its text changed too.
void AdPacing::Bind(platform::ClassBuilder<AdPacing>& b) {
    b.Field("enabled", &AdPacing::enabled);
    b.Field("launchQuietSeconds", &AdPacing::launchQuietSeconds);
    b.Field("minSecondsBetween", &AdPacing::minSecondsBetween);
    b.Field("levelsPerInterstitial", &AdPacing::levelsPerInterstitial);
    b.Field("levelScenePrefixes", &AdPacing::levelScenePrefixes);
    b.Field("videosOnlyFromButtons", &AdPacing::videosOnlyFromButtons);
    b.Method("LevelFinished", &AdPacing::LevelFinished);
}

PLATFORM_COMPILE_CLASS(AdPacing);
