// Scenes for the shell tests, built in code: a start scene with the persistent mediation
// handler, loader overlay and relays, and a clock that steps exact binary fractions of a
// second so the switch timelines can be checked frame by frame.
#pragma once

#include <string>

#include "mediation/MediationFixture.h"
#include "mediation/VHandler.h"
#include "mediation/VideoAdHandler.h"
#include "platform/engine/Engine.h"
#include "shell/LoadingScreen.h"

namespace shell_test {

class ShellFixture : public kitchen_test::MediationFixture {
protected:
    static constexpr float kDt = 1.0f / 64;  // sums of frame times stay exact

    static void BothRelays(platform::Scene& s) {
        s.CreateObject("VHandler").AddComponent<VHandler>();
        s.CreateObject("VideoAdHandler").AddComponent<VideoAdHandler>();
    }

    // Loads "Start" with the mediation handler, the overlay "Overlay" (cover "Overlay/Cover",
    // hidden) and `more` (by default both relays); all of them survive scene loads.
    void StartGame(bool overlay = true, platform::BuildList::Builder more = BothRelays) {
        StartHandler(false, [overlay, more](platform::Scene& s) {
            if (overlay) {
                auto& root = s.CreateObject("Overlay");
                auto& cover = s.CreateObject("Cover", &root);
                cover.SetActive(false);
                root.AddComponent<LoadingScreen>()->Loader = &cover;
            }
            if (more) more(s);
        });
        Frames(2);  // the first rewarded video and interstitial fill
    }

    // Adds a scene to the build list without loading it.
    void AddScene(
        const std::string& name, platform::BuildList::Builder build = [](platform::Scene&) {}) {
        if (engine.Scenes().IndexOf(name) < 0) engine.Scenes().AddBuilder(name, std::move(build));
    }

    // Steps frames of kDt until `seconds` have passed since `mark`.
    void RunTo(double mark, double seconds) {
        while (engine.Time() < mark + seconds - 1e-9) engine.Step(kDt);
    }

    std::string Active() const { return engine.ActiveScene().Name(); }
    platform::SceneObject* Cover() const { return engine.FindIncludingInactive("Cover"); }
};

}  // namespace shell_test
