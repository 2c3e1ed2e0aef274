// AdPacing: when the game may show an advertisement to a child. The mediation handler asks it
// before every interstitial and every rewarded video; one lives in the first scene and
// survives scene loads. Without one (or with `enabled` off) every show goes ahead as asked.
//
// Interstitials:
//   - none in the first `launchQuietSeconds` of a run (so never at launch);
//   - none within `minSecondsBetween` of the previous one;
//   - none on a switch whose destination starts a level or leads into one (a scene name that
//     begins with one of `levelScenePrefixes`);
//   - at most one for every `levelsPerInterstitial` finished levels: that many must have been
//     finished (LevelFinished) since the last one (or since the run began); 0 leaves it out.
// The defaults suit a child of four: none in the first 5 minutes, 5 minutes apart, one for
// every two finished levels.
// Rewarded videos (`videosOnlyFromButtons`): only while a press on a video button asks for
// one (VideoButtonPress); the switch-with-rewarded-video path never starts one.
//
// A refused show writes one line, "Interstitial skipped: <rule and its value>" or "Rewarded
// video skipped: ...", and nothing else happens; a shown interstitial writes "Interstitial
// shown: ..." with the same figures.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"

class AdPacing : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<AdPacing>& b);

    // The pacing of this run: the latest one created.
    static platform::RunStatic<platform::Ref<AdPacing>> Instance;

    bool enabled = true;
    float launchQuietSeconds = 300;
    float minSecondsBetween = 300;
    int levelsPerInterstitial = 2;
    std::vector<std::string> levelScenePrefixes{"Level", "Decorate_"};
    bool videosOnlyFromButtons = true;

    // Counts a finished level: it allows the next interstitial (LevelComplete calls it).
    void LevelFinished();

    // Why an interstitial on the way to `destination` ("" when the caller does not say) may not
    // be shown now; empty when it may.
    std::string InterstitialRefusal(const std::string& destination) const;
    // Why a rewarded video may not start now; empty when it may.
    std::string RewardedRefusal() const;

    // The handler's questions: true when the show may go ahead; otherwise logs the skip line.
    // With no pacing in the run no interstitial is allowed; a pacing a scene turned off
    // (disabled) allows everything.
    static bool AllowsInterstitial(const std::string& destination = {});
    static bool AllowsRewardedVideo();
    // The handler tells it an interstitial was shown: starts the spacing, spends the finished levels.
    static void InterstitialShown();

    // Marks the time a video button's press asks for a video (the relays hold one while they
    // show); scopes nest.
    class VideoButtonPress {
    public:
        VideoButtonPress() { ++_depth.Get(); }
        ~VideoButtonPress() { --_depth.Get(); }
        VideoButtonPress(const VideoButtonPress&) = delete;
        VideoButtonPress& operator=(const VideoButtonPress&) = delete;
        static bool Active() { return _depth.Get() > 0; }

    private:
        static platform::RunStatic<int> _depth;
    };

    void OnCreate() override;

private:
    static AdPacing* Live();

    int _levelsFinished = 0;  // since the last interstitial
    bool _shownAny = false;
    double _lastShown = 0;  // run time of the last interstitial
};

PLATFORM_EXTERN_CLASS(AdPacing);
